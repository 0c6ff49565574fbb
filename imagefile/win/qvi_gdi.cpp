// GDI side of the library: drawing RGB rows into a device context and rendering
// Windows and enhanced metafiles into RGB pixels.
#include "imagefile/win/qvi_exports.h"
#include "imagefile/core/qvi.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace qvi;

static int DrawRgb(HDC dc, const void *pixels, int w, int h, int rowBytes, int x, int y)
{
    // Negative sizes are turned into 0 before the cast; otherwise -1 would become a huge unsigned
    // number in the size check.
    if (!dc || !pixels || !CheckImageSize((uint64_t)(w > 0 ? w : 0), (uint64_t)(h > 0 ? h : 0)))
        return 0;
    const size_t packed = (size_t)w * 3;
    // A row size that is missing or too small for w pixels is replaced by the packed size.
    const size_t stride = rowBytes > 0 && (size_t)rowBytes >= packed ? (size_t)rowBytes : packed;
    // DIB rows start on 4-byte boundaries: 5 pixels take 15 bytes and are padded to 16.
    const size_t dibStride = (packed + 3) & ~(size_t)3;
    // Draws in bands of at most 256 rows and about 4 MB, so a large picture never needs a full
    // second copy. At 10000 pixels a row takes 30000 bytes and a band holds 139 rows; very wide
    // rows still get a band of one.
    const int band = (int)std::max<size_t>(1, std::min<size_t>(256, (4u << 20) / dibStride));
    std::vector<uint8_t> bits;
    try {
        bits.resize(dibStride * (size_t)std::min(band, h));
    } catch (...) {
        return 0;
    }
    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof bmi);
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    const uint8_t *src = (const uint8_t *)pixels;
    for (int y0 = 0; y0 < h; y0 += band) {
        int rows = std::min(band, h - y0);
        for (int r = 0; r < rows; r++) {
            const uint8_t *s = src + (size_t)(y0 + r) * stride;
            uint8_t *d = &bits[(size_t)r * dibStride];
            for (int i = 0; i < w; i++) {
                // The source is in RGB order, while a 24-bit DIB stores blue first, so the outer
                // bytes change places.
                d[i * 3] = s[i * 3 + 2];
                d[i * 3 + 1] = s[i * 3 + 1];
                d[i * 3 + 2] = s[i * 3];
            }
        }
        // Set for each band because the last one may be shorter; a negative height makes the first
        // row the top one.
        bmi.bmiHeader.biHeight = -rows; // top-down rows
        if (StretchDIBits(dc, x, y + y0, w, rows, 0, 0, w, rows, bits.data(), &bmi, DIB_RGB_COLORS,
                          SRCCOPY) == 0)
            return 0;
    }
    return 1;
}

namespace {

const uint64_t kMaxMetafileBytes = 256u << 20;

HENHMETAFILE LoadMetafile(const char *path)
{
    Source *s = OpenFileSource(path);
    if (!s)
        return nullptr;
    int kind = GuessFileType(*s);
    uint64_t size = s->Size();
    std::vector<uint8_t> data;
    // The size is tested before the buffer is allocated, so a huge or unrelated file costs no
    // memory.
    bool ok = (kind == KIND_EMF || kind == KIND_WMF) && size <= kMaxMetafileBytes;
    if (ok) {
        data.resize((size_t)size);
        ok = s->ReadExact(data.data(), data.size());
    }
    // The source is released before any of the returns below; from here on only the bytes in
    // memory are used.
    delete s;
    if (!ok) {
        SetError("The file is not a readable metafile");
        return nullptr;
    }
    if (kind == KIND_EMF) {
        // the header states the file's size: it must lie within the bytes read
        if (data.size() < 88 || Le32(&data[48]) > data.size())
            return nullptr;
        return SetEnhMetaFileBits((UINT)data.size(), data.data());
    }
    if (Le32(data.data()) == 0x9AC6CDD7u) {
        // placeable metafile: a 22-byte header with the picture's frame and units per inch
        if (data.size() < 22 + 18)
            return nullptr;
        int16_t left = (int16_t)Le16(&data[6]), top = (int16_t)Le16(&data[8]);
        int16_t right = (int16_t)Le16(&data[10]), bottom = (int16_t)Le16(&data[12]);
        int inch = Le16(&data[14]);
        if (inch <= 0 || right == left || bottom == top)
            return nullptr;
        METAFILEPICT mfp;
        mfp.mm = MM_ANISOTROPIC;
        // 2540 hundredths of a millimetre make an inch: a frame 2880 units wide at 1440 units per
        // inch gives 2880 * 2540 / 1440 = 5080, or 50.8 mm. The absolute value allows for frames
        // with swapped corners.
        mfp.xExt = (LONG)((int64_t)std::abs(right - left) * 2540 / inch); // 0.01 mm
        mfp.yExt = (LONG)((int64_t)std::abs(bottom - top) * 2540 / inch);
        mfp.hMF = nullptr;
        // Windows expects the plain metafile, so the 22-byte placeable header is skipped; its
        // frame reaches Windows through mfp instead.
        return SetWinMetaFileBits((UINT)(data.size() - 22), data.data() + 22, nullptr, &mfp);
    }
    if (data.size() < 18)
        return nullptr;
    return SetWinMetaFileBits((UINT)data.size(), data.data(), nullptr, nullptr);
}

} // namespace

static void *ReadMetafile(const char *path, int *wOut, int *hOut, int maxW, int maxH, COLORREF background,
                          int keepAspect)
{
    if (wOut)
        *wOut = 0;
    if (hOut)
        *hOut = 0;
    if (!CheckImageSize((uint64_t)(maxW > 0 ? maxW : 0), (uint64_t)(maxH > 0 ? maxH : 0)))
        return nullptr;
    HENHMETAFILE emf = LoadMetafile(path);
    if (!emf) {
        if (!LastError()[0])
            SetError("The file is not a readable metafile");
        return nullptr;
    }
    int w = maxW, h = maxH;
    ENHMETAHEADER hdr;
    // Without keepAspect, or if the header cannot be read, the picture is stretched to the full
    // maxW x maxH.
    if (keepAspect && GetEnhMetaFileHeader(emf, sizeof hdr, &hdr)) {
        double fw = hdr.rclFrame.right - hdr.rclFrame.left, fh = hdr.rclFrame.bottom - hdr.rclFrame.top;
        // The frame is the preferred measure of the picture's shape; the bounds serve only when
        // the frame is empty.
        if (fw <= 0 || fh <= 0) {
            fw = hdr.rclBounds.right - hdr.rclBounds.left;
            fh = hdr.rclBounds.bottom - hdr.rclBounds.top;
        }
        if (fw > 0 && fh > 0) {
            // Cross-multiplying compares the two aspect ratios without dividing. A 200 x 100 frame
            // in a 300 x 300 box gives 60000 > 30000, so the width stays 300 and the height
            // becomes 150. The lower limit of 1 keeps very thin pictures from vanishing.
            if (fw * maxH > fh * maxW)
                h = std::max(1, (int)(maxW * fh / fw + 0.5));
            else
                w = std::max(1, (int)(maxH * fw / fh + 0.5));
        }
    }
    void *result = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof bmi);
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bmp = dc ? CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bmp && bits) {
        HGDIOBJ old = SelectObject(dc, bmp);
        RECT rc = {0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(background);
        // A metafile paints only where its records draw, so the background has to be laid down
        // first.
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        PlayEnhMetaFile(dc, emf, &rc);
        // GDI may hold drawing calls back in a batch; they must be finished before the bitmap's
        // memory is read directly.
        GdiFlush();
        const size_t dibStride = ((size_t)w * 3 + 3) & ~(size_t)3;
        // The result is tightly packed RGB without the DIB's row padding, and it passes to the
        // caller.
        uint8_t *out = (uint8_t *)AllocPixels((size_t)w * h * 3);
        if (out) {
            for (int y = 0; y < h; y++) {
                const uint8_t *s = (const uint8_t *)bits + (size_t)y * dibStride;
                uint8_t *d = out + (size_t)y * w * 3;
                for (int x = 0; x < w; x++) {
                    d[x * 3] = s[x * 3 + 2];
                    d[x * 3 + 1] = s[x * 3 + 1];
                    d[x * 3 + 2] = s[x * 3];
                }
            }
            result = out;
            if (wOut)
                *wOut = w;
            if (hOut)
                *hOut = h;
        }
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(dc, old);
    }
    if (bmp)
        DeleteObject(bmp);
    if (dc)
        DeleteDC(dc);
    DeleteEnhMetaFile(emf);
    ReportProgress(1, 1);
    return result;
}

// The entry points: no C++ exception may cross into the caller; each starts without a
// reason of failure.
QVI_EXPORT int _is5_DrawRGB(HDC dc, const void *pixels, int w, int h, int rowBytes, int x, int y, int)
{
    ClearError();
    try {
        return DrawRgb(dc, pixels, w, h, rowBytes, x, y);
    } catch (...) {
        return 0;
    }
}

QVI_EXPORT void *_is5_ReadMetafileToRGB(const char *path, int *w, int *h, int maxW, int maxH, COLORREF background,
                                        int keepAspect)
{
    ClearError();
    try {
        return ReadMetafile(path, w, h, maxW, maxH, background, keepAspect);
    } catch (...) {
        SetError("Not enough memory");
        // The size is reset together with the null result, in case it was already stored when the
        // exception came.
        if (w)
            *w = 0;
        if (h)
            *h = 0;
        return nullptr;
    }
}
