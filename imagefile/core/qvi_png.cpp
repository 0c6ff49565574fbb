// PNG through libpng: every colour type and depth read as RGB (alpha composited over
// white), 8 or 16 bits per channel; writing RGB at 8 or 16 bits with the output ICC
// profile and the resolution. The metadata (size, pHYs, iCCP, eXIf) comes from a
// walk over the chunks, with their lengths and CRCs checked.
#include "qvi_deflate.h"
#include "qvi_internal.h"
#include "qvi_threads.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cmath>
#include <functional>
#include <memory>

#include <png.h>
#include <zlib.h>

namespace qvi {

// --------------------------------------------------------------- chunk walk
namespace {

// Calls fn(type, data) for each chunk whose type is in `wanted` (CRC checked), until
// fn returns false, IEND, or the end of the data. Stops at IDAT when stopAtIdat.
bool WalkChunks(Source &s, const char *const *wanted, bool stopAtIdat,
                const std::function<bool(const char *, const Bytes &)> &fn)
{
    uint8_t sig[8];
    if (!s.ReadExact(sig, 8) || memcmp(sig, "\x89PNG\r\n\x1a\n", 8) != 0) {
        SetError("Not a PNG file");
        return false;
    }
    Bytes data;
    for (int n = 0; n < 1000000; n++) {
        uint8_t h[8];
        if (!s.ReadExact(h, 8))
            return true;
        uint32_t len = Be32(h);
        char type[5] = {(char)h[4], (char)h[5], (char)h[6], (char)h[7], 0};
        if (len > 0x7fffffffu)
            return true; // not a valid length: stop
        if (!memcmp(type, "IEND", 4) || (stopAtIdat && !memcmp(type, "IDAT", 4)))
            return true;
        bool want = false;
        for (const char *const *w = wanted; *w; w++)
            want = want || !memcmp(type, *w, 4);
        if (want && len <= kMaxMetadataBytes && s.Size() - s.Tell() >= len + 4ull) {
            data.resize(len);
            uint8_t crc[4];
            if ((len && !s.ReadExact(data.data(), len)) || !s.ReadExact(crc, 4))
                return true;
            uLong c = crc32(0, h + 4, 4);
            c = crc32(c, data.data(), (uInt)len);
            if (c != Be32(crc))
                continue; // damaged chunk: ignored
            if (!fn(type, data))
                return true;
        } else if (!s.Seek(s.Tell() + len + 4ull)) {
            return true;
        }
    }
    return true;
}

} // namespace

bool GetPNGDims(Source &s, ImageInfo &info)
{
    static const char *const wanted[] = {"IHDR", "pHYs", nullptr};
    bool haveHeader = false;
    info.res = Resolution();
    bool ok = WalkChunks(s, wanted, true, [&](const char *type, const Bytes &d) {
        if (!memcmp(type, "IHDR", 4)) {
            if (d.size() != 13)
                return false;
            info.width = (int)std::min<uint32_t>(Be32(d.data()), 0x7fffffff);
            info.height = (int)std::min<uint32_t>(Be32(d.data() + 4), 0x7fffffff);
            info.bits = d[8];
            haveHeader = true;
        } else if (d.size() == 9 && d[8] == 1) { // pixels per metre
            uint32_t x = Be32(d.data()), y = Be32(d.data() + 4);
            if (x && y) {
                info.res.x = PixelsPerMetreToDpi(x);
                info.res.y = PixelsPerMetreToDpi(y);
            }
        }
        return true;
    });
    if (ok && !haveHeader)
        SetError("The PNG header is missing or damaged");
    return ok && haveHeader;
}

bool GetPNGProfile(Source &s, Bytes &out)
{
    static const char *const wanted[] = {"iCCP", nullptr};
    bool found = false;
    WalkChunks(s, wanted, true, [&](const char *, const Bytes &d) {
        // profile name (1..79 bytes), zero, method 0, zlib stream
        size_t z = 0;
        while (z < d.size() && z < 80 && d[z])
            z++;
        if (z == 0 || z >= 80 || z + 2 > d.size() || d[z + 1] != 0)
            return false;
        z_stream zs;
        memset(&zs, 0, sizeof zs);
        if (inflateInit(&zs) != Z_OK)
            return false;
        Bytes icc;
        uint8_t buf[1 << 15];
        zs.next_in = (Bytef *)d.data() + z + 2;
        zs.avail_in = (uInt)(d.size() - z - 2);
        int r = Z_OK;
        while (r == Z_OK) {
            zs.next_out = buf;
            zs.avail_out = sizeof buf;
            r = inflate(&zs, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END)
                break;
            icc.insert(icc.end(), buf, buf + (sizeof buf - zs.avail_out));
            if (icc.size() > kMaxMetadataBytes) {
                r = Z_MEM_ERROR;
                break;
            }
            if (r == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
                break; // stream ends without its end mark
        }
        inflateEnd(&zs);
        if (r == Z_STREAM_END && PlausibleICCProfile(icc.data(), icc.size())) {
            out.swap(icc);
            found = true;
        }
        return false; // only the first iCCP counts
    });
    return found;
}

bool GetPNGExifBlock(Source &s, Bytes &out)
{
    static const char *const wanted[] = {"eXIf", nullptr};
    bool found = false;
    WalkChunks(s, wanted, false, [&](const char *, const Bytes &d) {
        out = d;
        found = true;
        return false;
    });
    return found;
}

// ------------------------------------------------------------------ reading
namespace {

struct PngErr {
    jmp_buf jump;
    char message[200];
};

void PngError(png_structp png, png_const_charp msg)
{
    PngErr *e = (PngErr *)png_get_error_ptr(png);
    snprintf(e->message, sizeof e->message, "%s", msg ? msg : "error");
    longjmp(e->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep data, size_t n)
{
    Source *s = (Source *)png_get_io_ptr(png);
    if (!s->ReadExact(data, n))
        png_error(png, "the file is truncated");
}

struct ReadState {
    Source *src;
    int wantBits;
    PixelSink *sink;
    std::vector<uint8_t> *rowA, *rowB, *image; // scratch, owned by the caller
};

void Composite(const uint8_t *in, int channels, bool sixteen, size_t w, uint8_t *rgb8, uint16_t *rgb16)
{
    if (sixteen) {
        for (size_t x = 0; x < w; x++) {
            const uint8_t *p = in + x * channels * 2;
            uint32_t a = channels == 4 ? LoadU16(p + 6) : 65535;
            for (int c = 0; c < 3; c++)
                rgb16[x * 3 + c] = OverWhite16(LoadU16(p + c * 2), a);
        }
    } else {
        for (size_t x = 0; x < w; x++) {
            const uint8_t *p = in + x * channels;
            uint32_t a = channels == 4 ? p[3] : 255;
            for (int c = 0; c < 3; c++)
                rgb8[x * 3 + c] = OverWhite8(p[c], a);
        }
    }
}

bool DecodePng(ReadState &st)
{
    PngErr err;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, PngError, PngWarning);
    if (!png) {
        SetError("Not enough memory for the PNG image");
        return false;
    }
    png_infop info = nullptr;
    if (setjmp(err.jump)) {
        SetError("PNG: %s", err.message);
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    info = png_create_info_struct(png);
    if (!info)
        png_error(png, "out of memory");
    png_set_read_fn(png, st.src, PngRead);
    png_set_user_limits(png, (png_uint_32)kMaxSide, (png_uint_32)kMaxSide);
    png_set_chunk_cache_max(png, 1000);
    png_set_chunk_malloc_max(png, 8u << 20);
    // the pixels need none of the ancillary chunks but transparency: libpng skips
    // them unread (the metadata functions read what they need themselves)
    static const png_byte ignored[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                      "sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ignored, (int)(sizeof ignored / 5));
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!CheckImageSize(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    {
        // deflate packs at most 1032 bytes into one: a file much shorter than its
        // pixels' size is damaged, and fails before any large buffer is made
        uint64_t rowBits = (uint64_t)w * depth * png_get_channels(png, info);
        uint64_t raw = ((rowBits + 7) / 8 + 1) * h;
        if (raw / 1032 > st.src->Size()) {
            SetError("The PNG file is too short for its image size");
            png_destroy_read_struct(&png, &info, nullptr);
            return false;
        }
    }
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    const bool sixteen = st.wantBits == 48;
    if (sixteen && depth < 16)
        png_set_expand_16(png);
    if (!sixteen && depth == 16)
        png_set_scale_16(png);
    if (sixteen)
        png_set_swap(png); // native (little-endian) samples
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if ((channels != 3 && channels != 4) || rowBytes != (size_t)w * channels * (sixteen ? 2 : 1))
        png_error(png, "unexpected row layout");
    if (!st.sink->Init(w, h, st.wantBits)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    st.rowA->resize(rowBytes);
    st.rowB->resize((size_t)w * 3 * (sixteen ? 2 : 1));
    uint8_t *rgb8 = st.rowB->data();
    uint16_t *rgb16 = (uint16_t *)(void *)st.rowB->data();
    if (passes > 1) {
        // interlaced: the passes fill the whole image, which is converted afterwards
        st.image->resize(rowBytes * h);
        for (int p = 0; p < passes; p++) {
            for (png_uint_32 y = 0; y < h; y++)
                png_read_row(png, st.image->data() + rowBytes * y, nullptr);
            ReportProgress(p + 1, passes + 1);
        }
        for (png_uint_32 y = 0; y < h; y++) {
            Composite(st.image->data() + rowBytes * y, channels, sixteen, w, rgb8, rgb16);
            if (sixteen)
                st.sink->PutRow16((int)y, rgb16);
            else
                st.sink->PutRow8((int)y, rgb8);
        }
    } else {
        for (png_uint_32 y = 0; y < h; y++) {
            png_read_row(png, st.rowA->data(), nullptr);
            Composite(st.rowA->data(), channels, sixteen, w, rgb8, rgb16);
            if (sixteen)
                st.sink->PutRow16((int)y, rgb16);
            else
                st.sink->PutRow8((int)y, rgb8);
            if ((y & 63) == 0)
                ReportProgress(y, h);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    ReportProgress(1, 1);
    return true;
}

} // namespace

uint8_t *ReadPNG(Source &s, int *w, int *h, int bitsPerPixel)
{
    if (bitsPerPixel != 24 && bitsPerPixel != 48) {
        SetError("Output depth %d is not supported (24 or 48)", bitsPerPixel);
        return nullptr;
    }
    PixelSink sink;
    std::vector<uint8_t> a, b, image;
    ReadState st{&s, bitsPerPixel, &sink, &a, &b, &image};
    if (!DecodePng(st))
        return nullptr;
    return sink.Detach(w, h);
}

// ------------------------------------------------------------------ writing
namespace {

void PngWrite(png_structp png, png_bytep data, size_t n)
{
    Dest *d = (Dest *)png_get_io_ptr(png);
    if (!d->Write(data, n))
        png_error(png, "cannot write the file");
}

void PngFlush(png_structp) {}

// The PNG row filters on a row of big-endian bytes (bpp bytes per pixel), with the row
// above (null for the first row); type 0 none, 1 sub, 2 up, 3 average, 4 Paeth.
void FilterRow(int type, const uint8_t *cur, const uint8_t *prev, size_t n, int bpp, uint8_t *out)
{
    switch (type) {
    case 0:
        memcpy(out, cur, n);
        break;
    case 1:
        for (size_t i = 0; i < n; i++)
            out[i] = (uint8_t)(cur[i] - (i >= (size_t)bpp ? cur[i - bpp] : 0));
        break;
    case 2:
        for (size_t i = 0; i < n; i++)
            out[i] = (uint8_t)(cur[i] - (prev ? prev[i] : 0));
        break;
    case 3:
        for (size_t i = 0; i < n; i++) {
            int a = i >= (size_t)bpp ? cur[i - bpp] : 0, b = prev ? prev[i] : 0;
            out[i] = (uint8_t)(cur[i] - ((a + b) >> 1));
        }
        break;
    default:
        for (size_t i = 0; i < n; i++) {
            int a = i >= (size_t)bpp ? cur[i - bpp] : 0, b = prev ? prev[i] : 0;
            int c = i >= (size_t)bpp && prev ? prev[i - bpp] : 0;
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            out[i] = (uint8_t)(cur[i] - (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        break;
    }
}

// One row as PNG stores it: the filter byte and the filtered bytes, the filter chosen as
// libpng chooses by default, the one whose bytes taken as signed values have the smallest
// sum of magnitudes. trial holds n bytes.
void FilterBest(const uint8_t *cur, const uint8_t *prev, size_t n, int bpp, uint8_t *out, uint8_t *trial)
{
    uint64_t best = UINT64_MAX;
    for (int type = 0; type < 5; type++) {
        FilterRow(type, cur, prev, n, bpp, trial);
        uint64_t sum = 0;
        for (size_t i = 0; i < n && sum < best; i++)
            sum += trial[i] < 128 ? trial[i] : 256 - trial[i];
        if (sum < best) {
            best = sum;
            out[0] = (uint8_t)type;
            memcpy(out + 1, trial, n);
        }
    }
}

// A caller's row as PNG's bytes: 16-bit samples big-endian.
void StoredRow(const uint8_t *px, size_t n, bool sixteen, uint8_t *out)
{
    if (!sixteen) {
        memcpy(out, px, n);
        return;
    }
    for (size_t i = 0; i < n; i += 2) {
        out[i] = px[i + 1];
        out[i + 1] = px[i];
    }
}

// The image data of rows [y0, y1): filtered rows, compressed as one piece of the stream.
bool CompressRows(const uint8_t *px, size_t stride, size_t n, bool sixteen, int y0, int y1, bool last,
                  DeflatePiece &piece)
{
    const int bpp = sixteen ? 6 : 3;
    std::vector<uint8_t> filtered((size_t)(y1 - y0) * (n + 1)), rowA(n), rowB(n), trial(n);
    uint8_t *prev = rowA.data(), *cur = rowB.data();
    if (y0 > 0)
        StoredRow(px + (size_t)(y0 - 1) * stride, n, sixteen, prev);
    for (int y = y0; y < y1; y++) {
        StoredRow(px + (size_t)y * stride, n, sixteen, cur);
        FilterBest(cur, y > 0 ? prev : nullptr, n, bpp, &filtered[(size_t)(y - y0) * (n + 1)], trial.data());
        std::swap(prev, cur);
    }
    return DeflatePieceOf(filtered.data(), filtered.size(), last, kPngDeflate, piece);
}

// The compressed pieces on their way to the file; kept by the caller, outside the frame
// that libpng's errors jump back to.
struct PngPieces {
    std::vector<DeflatePiece> made;
};

// One chunk as PNG stores it: length, type, data and the CRC of type and data.
bool WriteChunk(Dest &d, const char *type, const uint8_t *data, size_t n)
{
    uint8_t head[8] = {(uint8_t)(n >> 24), (uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n};
    memcpy(head + 4, type, 4);
    uint32_t crc = (uint32_t)crc32(0, head + 4, 4);
    // zlib's crc32 with a null buffer returns its starting value, not the sum so far, so an
    // empty chunk (IEND) keeps the sum of its type alone
    if (n > 0)
        crc = (uint32_t)crc32(crc, data, (uInt)n);
    const uint8_t tail[4] = {(uint8_t)(crc >> 24), (uint8_t)(crc >> 16), (uint8_t)(crc >> 8), (uint8_t)crc};
    return d.Write(head, 8) && (n == 0 || d.Write(data, n)) && d.Write(tail, 4);
}

bool EncodePng(Dest &d, const uint8_t *px, int w, int h, size_t stride, bool sixteen,
               const Resolution *res, const Bytes &icc, PngPieces &kept)
{
    PngErr err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, PngError, PngWarning);
    if (!png) {
        SetError("Not enough memory for the PNG image");
        return false;
    }
    png_infop info = nullptr;
    if (setjmp(err.jump)) {
        SetError("PNG: %s", err.message);
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    info = png_create_info_struct(png);
    if (!info)
        png_error(png, "out of memory");
    png_set_write_fn(png, &d, PngWrite, PngFlush);
    // a profile that libpng finds unfit for RGB data is left out instead of failing
    png_set_benign_errors(png, 1);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, sixteen ? 16 : 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!icc.empty())
        png_set_iCCP(png, info, "ICC Profile", PNG_COMPRESSION_TYPE_BASE, icc.data(), (png_uint_32)icc.size());
    if (res && res->x > 0 && res->y > 0 && res->x < 1e6 && res->y < 1e6)
        png_set_pHYs(png, info, (png_uint_32)std::lround(res->x / 0.0254),
                     (png_uint_32)std::lround(res->y / 0.0254), PNG_RESOLUTION_METER);
    png_write_info(png, info);

    // The image data: pieces of about 1 MB of rows, filtered and compressed on the other
    // processors while this thread writes them in order, one IDAT chunk each; the stream's
    // Adler-32 follows in a chunk of its own. The chunks are written straight to the file
    // (libpng wrote everything before them and writes nothing after), so that a failure
    // returns here instead of jumping out while other threads work.
    const size_t n = (size_t)w * 3 * (sixteen ? 2 : 1);
    const int rowsPerPiece = (int)std::max<size_t>(1, (1u << 20) / (n + 1));
    const int pieces = (h + rowsPerPiece - 1) / rowsPerPiece;
    const int ahead = 4 * CoreCount();
    std::vector<DeflatePiece> &made = kept.made;
    made.assign(ahead, DeflatePiece());
    uint8_t header[2];
    ZlibHeader(header);
    uint32_t adler = 1;
    bool ok = WriteChunk(d, "IDAT", header, 2) &&
              MakeInOrder(
                  pieces, ahead,
                  [&](int p, int) {
                      const int y0 = p * rowsPerPiece, y1 = std::min(h, y0 + rowsPerPiece);
                      return CompressRows(px, stride, n, sixteen, y0, y1, p == pieces - 1, made[p % ahead]);
                  },
                  [&](int p) {
                      DeflatePiece &piece = made[p % ahead];
                      adler = CombinedAdler(adler, piece);
                      bool written = WriteChunk(d, "IDAT", piece.data.data(), piece.data.size());
                      Bytes().swap(piece.data);
                      if ((p & 7) == 0)
                          ReportProgress((uint64_t)p, (uint64_t)pieces);
                      return written;
                  });
    const uint8_t trailer[4] = {(uint8_t)(adler >> 24), (uint8_t)(adler >> 16), (uint8_t)(adler >> 8), (uint8_t)adler};
    ok = ok && WriteChunk(d, "IDAT", trailer, 4) && WriteChunk(d, "IEND", nullptr, 0);
    if (!ok) {
        SetError("The file cannot be written");
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePNG(Dest &d, const void *pixels, int w, int h, int rowBytes, int bitsPerChannel,
              int colourType, const Resolution *res)
{
    struct Consume { ~Consume() { ClearOutputMetadata(); } } consume;
    if (!pixels || (bitsPerChannel != 8 && bitsPerChannel != 16) || colourType != 2) {
        SetError("PNG output needs RGB at 8 or 16 bits per channel");
        return false;
    }
    if (!CheckImageSize((uint64_t)(w > 0 ? w : 0), (uint64_t)(h > 0 ? h : 0)))
        return false;
    const bool sixteen = bitsPerChannel == 16;
    const size_t packed = (size_t)w * 3 * (sixteen ? 2 : 1);
    Bytes icc = OutputICCProfile();
    if (!d.Begin())
        return false;
    PngPieces pieces;
    if (!EncodePng(d, (const uint8_t *)pixels, w, h, CallerStride(rowBytes, packed), sixteen, res,
                   icc, pieces)) {
        d.Abandon();
        return false;
    }
    ReportProgress(1, 1);
    return d.Commit();
}

} // namespace qvi
