// Windows and OS/2 bitmaps: 1, 4 and 8 bits with a palette (also RLE4 and RLE8),
// 16 and 32 bits with default or explicit bit fields, and 24 bits. Bit fields with an
// alpha mask (V4 and V5 headers, or BI_ALPHABITFIELDS) are composited over white.
#include "qvi_internal.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace qvi {

namespace {

struct BmpHeader {
    uint64_t base = 0;     // position of "BM"
    uint32_t offBits = 0;  // pixel data, from base
    uint32_t hdrSize = 0;
    int64_t width = 0, height = 0; // height < 0: top-down rows
    int bpp = 0;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    int32_t xppm = 0, yppm = 0;
    uint32_t masks[4] = {0, 0, 0, 0};
    bool hasMasks = false;
    uint64_t paletteAt = 0;
    int paletteEntrySize = 4;
};

bool ReadHeader(Source &s, BmpHeader &b)
{
    b.base = s.Tell();
    uint8_t h[14 + 124 + 12];
    memset(h, 0, sizeof h);
    if (!s.ReadExact(h, 18) || h[0] != 'B' || h[1] != 'M') {
        SetError("Not a BMP file");
        return false;
    }
    b.offBits = Le32(h + 10);
    b.hdrSize = Le32(h + 14);
    uint32_t hs = b.hdrSize;
    if (hs != 12 && hs != 16 && hs != 40 && hs != 52 && hs != 56 && hs != 64 && hs != 108 &&
        hs != 124) {
        SetError("BMP header of unknown size %u", hs);
        return false;
    }
    // the header and, with a 40-byte header, the bit fields after it (three masks for
    // BI_BITFIELDS, four for BI_ALPHABITFIELDS)
    size_t want = hs - 4 + (hs == 40 ? 16 : 0);
    size_t got = s.Read(h + 18, want);
    if (got < hs - 4) {
        SetError("The BMP header is incomplete");
        return false;
    }
    const uint8_t *p = h + 14;
    if (hs == 12) {
        b.width = Le16(p + 4);
        b.height = (int16_t)Le16(p + 6);
        b.bpp = Le16(p + 10);
        b.paletteEntrySize = 3;
        if (b.height < 0)
            b.height = Le16(p + 6); // OS/2 sizes are unsigned
    } else {
        b.width = (int32_t)Le32(p + 4);
        b.height = (int32_t)Le32(p + 8);
        b.bpp = Le16(p + 14);
        if (hs >= 20)
            b.compression = Le32(p + 16);
        if (hs >= 32) {
            b.xppm = (int32_t)Le32(p + 24);
            b.yppm = (int32_t)Le32(p + 28);
        }
        if (hs >= 36)
            b.clrUsed = Le32(p + 32);
        if (hs == 16 || hs == 64)
            b.compression = hs == 64 ? b.compression : 0;
        if (hs == 64 && b.compression > 2) {
            SetError("OS/2 bitmap compression %u is not supported", b.compression);
            return false;
        }
        if (b.compression == 3 || b.compression == 6) {
            if (hs >= 52 || (hs == 40 && got >= (b.compression == 6 ? 52u : 48u))) {
                b.masks[0] = Le32(p + 40);
                b.masks[1] = Le32(p + 44);
                b.masks[2] = Le32(p + 48);
                if (hs >= 56 || b.compression == 6)
                    b.masks[3] = Le32(p + 52);
                b.hasMasks = true;
            } else {
                SetError("The BMP bit fields are missing");
                return false;
            }
        }
    }
    b.paletteAt = b.base + 14 + hs + (hs == 40 && b.hasMasks ? (b.compression == 6 ? 16 : 12) : 0);
    if (b.width <= 0 || b.height == 0 || b.height == INT32_MIN) {
        SetError("The BMP file has no pixels");
        return false;
    }
    return true;
}

void FillInfo(const BmpHeader &b, ImageInfo &info)
{
    info.width = (int)b.width;
    info.height = (int)(b.height < 0 ? -b.height : b.height);
    info.bits = b.bpp;
    info.res.x = b.xppm > 0 ? PixelsPerMetreToDpi((uint32_t)b.xppm) : 72.0;
    info.res.y = b.yppm > 0 ? PixelsPerMetreToDpi((uint32_t)b.yppm) : 72.0;
}

struct Field {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    uint8_t Get(uint32_t v) const
    {
        if (!max)
            return 0;
        return (uint8_t)((((v & mask) >> shift) * 255u + max / 2) / max);
    }
    void Set(uint32_t m)
    {
        mask = m;
        shift = 0;
        max = 0;
        if (!m)
            return;
        while (!((m >> shift) & 1))
            shift++;
        uint32_t v = m >> shift;
        int bits = 0;
        while (v & 1) {
            bits++;
            v >>= 1;
        }
        if (bits > 16) { // keep the top 16 bits so that the arithmetic stays in 32 bits
            shift += bits - 16;
            bits = 16;
        }
        mask = ((1u << bits) - 1) << shift;
        max = (1u << bits) - 1;
    }
};

// The run-length stream of an RLE8 or RLE4 bitmap (rows from the bottom up). Every
// position a pixel is written to is checked against the row and the image: a run that
// goes past the row's end is cut there, and an escape that moves past the row's end or
// beyond the last row ends the image as damaged. Without a row (row null) the stream is
// only checked, so that a file that cannot hold its image fails before the image is
// allocated. With one, row(y) gives the w palette indices of row y from the bottom (all
// 0 at first) and done(y) is called once a row is complete, for every row in order.
template <typename RowFn, typename DoneFn>
bool DecodeRle(const uint8_t *src, size_t n, int bpp, uint32_t w, uint32_t h, RowFn row, DoneFn done)
{
    size_t i = 0;
    uint32_t x = 0, y = 0; // x <= w and y <= h throughout
    uint8_t *line = h ? row(0) : nullptr;
    auto nextRow = [&](uint32_t to) {
        while (y < to) {
            done(y);
            y++;
            line = y < h ? row(y) : nullptr;
        }
        x = 0;
    };
    auto endsEarly = [&] {
        SetError("The BMP run-length data is damaged (it ends early at row %u of %u)", y + 1, h);
        return false;
    };
    while (y < h) {
        if (n - i < 2)
            return endsEarly();
        const uint8_t a = src[i], c = src[i + 1];
        i += 2;
        if (a > 0) { // a pixels of one index (RLE4: two alternating)
            const uint32_t k = std::min<uint32_t>(a, w - x);
            if (line)
                for (uint32_t j = 0; j < k; j++)
                    line[x + j] = bpp == 8 ? c : (j & 1) ? (c & 15) : (c >> 4);
            x += k;
        } else if (c == 0) { // end of row
            nextRow(y + 1);
        } else if (c == 1) { // end of image: the rest stays at index 0
            break;
        } else if (c == 2) { // delta: right and up
            if (n - i < 2)
                return endsEarly();
            const uint32_t dx = src[i], dy = src[i + 1];
            i += 2;
            if (dx > w - x || dy >= h - y) {
                SetError("The BMP run-length data is damaged (it moves past the image at row %u of %u)", y + 1, h);
                return false;
            }
            const uint32_t toX = x + dx; // the column is kept across the rows moved
            if (dy)
                nextRow(y + dy);
            x = toX;
        } else { // c indices stored as they are, padded to a 16-bit boundary
            const size_t bytes = bpp == 8 ? c : (c + 1u) / 2;
            if (n - i < bytes)
                return endsEarly();
            const uint32_t k = std::min<uint32_t>(c, w - x);
            if (line)
                for (uint32_t j = 0; j < k; j++)
                    line[x + j] = bpp == 8 ? src[i + j] : (j & 1) ? (src[i + j / 2] & 15) : (src[i + j / 2] >> 4);
            x += k;
            i += std::min(n - i, (bytes + 1) & ~(size_t)1);
        }
    }
    nextRow(h); // rows not reached stay at index 0
    return true;
}

} // namespace

bool GetBMPDims(Source &s, ImageInfo &info)
{
    BmpHeader b;
    if (!ReadHeader(s, b))
        return false;
    FillInfo(b, info);
    return true;
}

uint8_t *ReadBMP(Source &s, int *wOut, int *hOut, int bitsPerPixel)
{
    BmpHeader b;
    if (!ReadHeader(s, b))
        return nullptr;
    bool topDown = b.height < 0;
    int64_t h64 = topDown ? -b.height : b.height;
    if (!CheckImageSize((uint64_t)b.width, (uint64_t)h64))
        return nullptr;
    const int bpp = b.bpp;
    const uint32_t comp = b.compression;
    if (comp != 1 && comp != 2 && bpp > 0 && bpp <= 32) {
        // uncompressed rows must all be in the file
        uint64_t stride = ((uint64_t)b.width * bpp + 31) / 32 * 4;
        if (b.base + b.offBits > s.Size() || stride * h64 > s.Size() - b.base - b.offBits) {
            SetError("The BMP pixel data is incomplete");
            return nullptr;
        }
    }
    const int w = (int)b.width, h = (int)h64;

    bool paletted = bpp == 1 || bpp == 4 || bpp == 8;
    bool ok = (paletted && (comp == 0 || (comp == 1 && bpp == 8) || (comp == 2 && bpp == 4))) ||
              (bpp == 24 && comp == 0) ||
              ((bpp == 16 || bpp == 32) && (comp == 0 || comp == 3 || comp == 6));
    if (!ok) {
        SetError("BMP with %d bits per pixel and compression %u is not supported", bpp, comp);
        return nullptr;
    }
    if ((comp == 1 || comp == 2) && topDown) {
        SetError("A top-down run-length BMP is not valid");
        return nullptr;
    }

    uint8_t pal[256][3];
    memset(pal, 0, sizeof pal);
    if (paletted) {
        uint32_t count = b.clrUsed ? b.clrUsed : (1u << bpp);
        if (count > 256)
            count = 256;
        uint64_t room = b.offBits > 0 && b.base + b.offBits > b.paletteAt ? b.base + b.offBits - b.paletteAt : 0;
        if ((uint64_t)count * b.paletteEntrySize > room)
            count = (uint32_t)(room / b.paletteEntrySize);
        if (count == 0) {
            SetError("The BMP palette is missing");
            return nullptr;
        }
        uint8_t raw[256 * 4];
        if (!s.ReadAt(b.paletteAt, raw, (size_t)count * b.paletteEntrySize)) {
            SetError("The BMP palette is incomplete");
            return nullptr;
        }
        for (uint32_t i = 0; i < count; i++) {
            const uint8_t *e = raw + i * b.paletteEntrySize;
            pal[i][0] = e[2];
            pal[i][1] = e[1];
            pal[i][2] = e[0];
        }
    }

    if (!s.Seek(b.base + b.offBits)) {
        SetError("The BMP pixel data is missing");
        return nullptr;
    }
    std::vector<uint8_t> rgb((size_t)w * 3);
    PixelSink out;

    if (comp == 1 || comp == 2) {
        uint64_t avail = s.Size() - s.Tell();
        if (avail > (1ull << 30)) {
            SetError("The BMP run-length data is too large");
            return nullptr;
        }
        std::vector<uint8_t> src((size_t)avail);
        if (!s.ReadExact(src.data(), src.size())) {
            SetError("The BMP data cannot be read");
            return nullptr;
        }
        // the stream is checked whole before the image is allocated
        auto noRow = [](uint32_t) -> uint8_t * { return nullptr; };
        auto noDone = [](uint32_t) {};
        if (!DecodeRle(src.data(), src.size(), bpp, w, h, noRow, noDone))
            return nullptr;
        if (!out.Init((uint64_t)w, (uint64_t)h, bitsPerPixel))
            return nullptr;
        std::vector<uint8_t> idx((size_t)w, 0);
        auto row = [&](uint32_t) { return idx.data(); };
        auto done = [&](uint32_t y) {
            for (int x = 0; x < w; x++)
                memcpy(&rgb[x * 3], pal[idx[x]], 3);
            out.PutRow8(h - 1 - (int)y, rgb.data());
            memset(idx.data(), 0, idx.size());
            if ((y & 63) == 0)
                ReportProgress(y, h);
        };
        DecodeRle(src.data(), src.size(), bpp, w, h, row, done);
        ReportProgress(h, h);
        return out.Detach(wOut, hOut);
    }

    if (!out.Init((uint64_t)w, (uint64_t)h, bitsPerPixel))
        return nullptr;

    Field f[4];
    if (bpp == 16 || bpp == 32) {
        if (b.hasMasks) {
            for (int c = 0; c < 4; c++)
                f[c].Set(b.masks[c]);
        } else if (bpp == 16) {
            f[0].Set(0x7C00);
            f[1].Set(0x03E0);
            f[2].Set(0x001F);
        } else { // the fourth byte is reserved
            f[0].Set(0xFF0000);
            f[1].Set(0x00FF00);
            f[2].Set(0x0000FF);
        }
    }
    // rows in file order; with an alpha mask, over white. sawAlpha tells whether any pixel
    // had an alpha above 0.
    const uint64_t dataAt = s.Tell();
    size_t stride = (size_t)(((uint64_t)w * bpp + 31) / 32 * 4);
    std::vector<uint8_t> line(stride);
    auto decode = [&](bool withAlpha, bool &sawAlpha) -> bool {
        for (int r = 0; r < h; r++) {
            if (!s.ReadExact(line.data(), stride)) {
                SetError("The BMP pixel data ends at row %d of %d", r, h);
                return false;
            }
            const uint8_t *p = line.data();
            for (int x = 0; x < w; x++) {
                uint8_t *d = &rgb[x * 3];
                switch (bpp) {
                case 1: memcpy(d, pal[(p[x >> 3] >> (7 - (x & 7))) & 1], 3); break;
                case 4: memcpy(d, pal[(x & 1) ? (p[x >> 1] & 15) : (p[x >> 1] >> 4)], 3); break;
                case 8: memcpy(d, pal[p[x]], 3); break;
                case 24: d[0] = p[x * 3 + 2]; d[1] = p[x * 3 + 1]; d[2] = p[x * 3]; break;
                case 16:
                case 32: {
                    uint32_t v = bpp == 16 ? Le16(p + x * 2) : Le32(p + x * 4);
                    d[0] = f[0].Get(v); d[1] = f[1].Get(v); d[2] = f[2].Get(v);
                    if (withAlpha) {
                        const uint8_t alpha = f[3].Get(v);
                        sawAlpha = sawAlpha || alpha != 0;
                        for (int k = 0; k < 3; k++)
                            d[k] = OverWhite8(d[k], alpha);
                    }
                    break;
                }
                }
            }
            out.PutRow8(topDown ? r : h - 1 - r, rgb.data());
            if ((r & 63) == 0)
                ReportProgress(r, h);
        }
        return true;
    };
    const bool alpha = (bpp == 16 || bpp == 32) && b.hasMasks && b.masks[3] != 0;
    bool sawAlpha = false;
    if (!decode(alpha, sawAlpha))
        return nullptr;
    // an alpha of 0 everywhere is a writer's unused mask, not a picture that is all
    // transparent: the colours are read again as they are
    if (alpha && !sawAlpha && !(s.Seek(dataAt) && decode(false, sawAlpha)))
        return nullptr;
    ReportProgress(h, h);
    return out.Detach(wOut, hOut);
}

} // namespace qvi
