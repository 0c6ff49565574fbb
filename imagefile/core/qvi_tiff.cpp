// TIFF through libtiff. Reading: the first image of the file, in the order its rows
// are stored (the orientation tag is left to the caller, who reads it with the EXIF
// values). Grey, RGB and palette images of 1 to 16 bits and CMYK of 8 or 16 bits in
// strips or tiles, chunky or planar, with any compression libtiff decodes, are read
// here at full depth; JPEG-compressed YCbCr is decoded to RGB by libtiff; every other
// kind (subsampled YCbCr, Lab, LogLuv, ...) goes through libtiff's RGBA interface at
// 8 bits.
// Alpha is composited over white. Writing: RGB at 8 or 16 bits, uncompressed, LZW,
// ZIP or PackBits, with the output ICC profile, XMP packet (tag 700), Photoshop
// resources (tag 34377) and the resolution.
#include "qvi_deflate.h"
#include "qvi_internal.h"
#include "qvi_threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

#include <tiffio.h>

namespace qvi {

namespace {

struct TiffMsg {
    char text[256] = "";
    bool failed = false;
};

int OnTiffError(TIFF *, void *user, const char *module, const char *fmt, va_list ap)
{
    TiffMsg *m = (TiffMsg *)user;
    if (m && !m->failed) {
        char buf[200];
        vsnprintf(buf, sizeof buf, fmt, ap);
        snprintf(m->text, sizeof m->text, "%s%s%s", module ? module : "", module ? ": " : "", buf);
    }
    if (m)
        m->failed = true;
    return 1;
}

int OnTiffWarning(TIFF *, void *, const char *, const char *, va_list) { return 1; }

struct ReadHandle {
    Source *s;
    uint64_t base;
};

tmsize_t ProcRead(thandle_t h, void *buf, tmsize_t n)
{
    ReadHandle *r = (ReadHandle *)h;
    return n <= 0 ? 0 : (tmsize_t)r->s->Read(buf, (size_t)n);
}

tmsize_t ProcNoWrite(thandle_t, void *, tmsize_t) { return -1; }

toff_t ProcSeek(thandle_t h, toff_t off, int whence)
{
    ReadHandle *r = (ReadHandle *)h;
    uint64_t size = r->s->Size() - r->base;
    uint64_t pos = whence == SEEK_SET ? off
                 : whence == SEEK_CUR ? r->s->Tell() - r->base + off
                                      : size + off;
    if (pos > size || !r->s->Seek(r->base + pos))
        return (toff_t)-1;
    return pos;
}

int ProcClose(thandle_t) { return 0; }
toff_t ProcSize(thandle_t h)
{
    ReadHandle *r = (ReadHandle *)h;
    return r->s->Size() - r->base;
}
int ProcMap(thandle_t, void **, toff_t *) { return 0; }
void ProcUnmap(thandle_t, void *, toff_t) {}

TIFFOpenOptions *Options(TiffMsg *msg)
{
    static bool quiet = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)quiet;
    TIFFOpenOptions *o = TIFFOpenOptionsAlloc();
    if (!o)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(o, (tmsize_t)1 << 30);
    TIFFOpenOptionsSetErrorHandlerExtR(o, OnTiffError, msg);
    TIFFOpenOptionsSetWarningHandlerExtR(o, OnTiffWarning, nullptr);
    return o;
}

// An open TIFF over a source (reading), closed with the object.
struct TiffIn {
    ReadHandle h;
    TiffMsg msg;
    TIFF *tif = nullptr;
    bool Open(Source &s)
    {
        h.s = &s;
        h.base = s.Tell();
        TIFFOpenOptions *o = Options(&msg);
        if (!o) {
            SetError("Not enough memory");
            return false;
        }
        tif = TIFFClientOpenExt("image", "rm", (thandle_t)&h, ProcRead, ProcNoWrite, ProcSeek,
                                ProcClose, ProcSize, ProcMap, ProcUnmap, o);
        TIFFOpenOptionsFree(o);
        if (!tif && msg.text[0])
            SetError("TIFF: %s", msg.text);
        else if (!tif)
            SetError("Not a TIFF file");
        return tif != nullptr;
    }
    ~TiffIn()
    {
        if (tif)
            TIFFClose(tif);
    }
    // What failed, with libtiff's reason when it gave one: detailed holds one %s for it.
    void Fail(const char *plain, const char *detailed)
    {
        if (msg.text[0])
            SetError(detailed, msg.text);
        else
            SetErrorMessage(plain);
    }
};

Resolution TiffResolution(TIFF *tif)
{
    Resolution r;
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit != RESUNIT_INCH && unit != RESUNIT_CENTIMETER)
        return r;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) &&
        std::isfinite(x) && std::isfinite(y) && x > 0 && y > 0) {
        double f = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        r.x = x * f;
        r.y = y * f;
    }
    return r;
}

// Whether the file can hold the image it declares, before anything of the image's size is
// allocated: the bytes of its strips or tiles that lie inside the file, times the most
// that the compression can expand them, must reach the image's decoded size.
bool HoldsItsImage(TiffIn &t, uint32_t w, uint32_t h)
{
    TIFF *tif = t.tif;
    uint16_t bps = 1, spp = 1, compression = COMPRESSION_NONE, photo = PHOTOMETRIC_MINISBLACK;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photo);
    double decoded = (double)w * spp * bps / 8 * h; // in double: no overflow
    if (photo == PHOTOMETRIC_YCBCR)
        decoded /= 4; // chroma subsampled at most 4 x 4
    uint64_t expansion;
    switch (compression) {
    case COMPRESSION_NONE: expansion = 1; break;
    case COMPRESSION_PACKBITS: expansion = 64; break; // 2 bytes make at most 128
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: expansion = 1040; break; // deflate's limit is about 1032
    case COMPRESSION_LZW: expansion = 4096; break;
    case COMPRESSION_JPEG: expansion = 1024; break; // at least a bit per 8 x 8 block
    default: expansion = 1 << 16; break; // old JPEG, fax, JBIG, LZMA, ZSTD, ...: generously
    }
    const uint64_t fileSize = t.h.s->Size() - t.h.base;
    const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t held = 0;
    for (uint32_t i = 0; i < count && (double)held * expansion < decoded; i++) {
        uint64_t at = TIFFGetStrileOffset(tif, i), bytes = TIFFGetStrileByteCount(tif, i);
        if (at < fileSize)
            held += std::min(bytes, fileSize - at);
    }
    if ((double)held * expansion < decoded) {
        SetError("The TIFF file is too short for its image size (%llu bytes of image data)",
                 (unsigned long long)held);
        return false;
    }
    return true;
}

// Reads the pixels through libtiff's RGBA interface (8 bits). The whole raster is
// decoded in one call: decoding in bands (row_offset) crashes libtiff on some
// damaged old-style JPEG files.
bool ReadViaRgba(TiffIn &t, uint32_t w, uint32_t h, PixelSink &out)
{
    char emsg[1024] = "";
    if (!TIFFRGBAImageOK(t.tif, emsg)) {
        SetError("TIFF: %s", emsg);
        return false;
    }
    std::vector<uint32_t> raster;
    try {
        raster.resize((size_t)w * h);
    } catch (const std::bad_alloc &) {
        SetError("Not enough memory for the TIFF image");
        return false;
    }
    TIFFRGBAImage img;
    if (!TIFFRGBAImageBegin(&img, t.tif, 1, emsg)) {
        SetError("TIFF: %s", emsg);
        return false;
    }
    img.req_orientation = img.orientation; // rows in stored order
    bool ok = TIFFRGBAImageGet(&img, raster.data(), w, h) != 0;
    TIFFRGBAImageEnd(&img);
    if (!ok) {
        t.Fail("The TIFF image cannot be decoded", "The TIFF image cannot be decoded (%s)");
        return false;
    }
    std::vector<uint8_t> rgb((size_t)w * 3);
    for (uint32_t y = 0; y < h; y++) {
        const uint32_t *p = &raster[(size_t)y * w];
        for (uint32_t x = 0; x < w; x++) {
            uint32_t v = p[x], a = TIFFGetA(v);
            // premultiplied by libtiff: over white adds the uncovered part
            rgb[x * 3] = (uint8_t)std::min<uint32_t>(255, TIFFGetR(v) + 255 - a);
            rgb[x * 3 + 1] = (uint8_t)std::min<uint32_t>(255, TIFFGetG(v) + 255 - a);
            rgb[x * 3 + 2] = (uint8_t)std::min<uint32_t>(255, TIFFGetB(v) + 255 - a);
        }
        out.PutRow8((int)y, rgb.data());
    }
    ReportProgress(h, h);
    return true;
}

struct Layout {
    uint32_t w, h;
    uint16_t bps, spp, photo, planar, extraType;
    int alphaIndex; // sample index of the alpha, -1 for none
    uint16_t *cmap[3];
    bool cmap8;
};

// Converts one row of raw samples (16-bit holders, spp per pixel) into RGB16.
void RowToRgb(const Layout &L, const uint16_t *raw, uint16_t *rgb)
{
    const uint32_t maxv = (1u << L.bps) - 1;
    auto scale = [&](uint32_t v) -> uint32_t { return L.bps == 16 ? v : v * 65535u / maxv; };
    for (uint32_t x = 0; x < L.w; x++) {
        const uint16_t *p = raw + (size_t)x * L.spp;
        uint32_t c[3];
        switch (L.photo) {
        case PHOTOMETRIC_MINISWHITE: c[0] = c[1] = c[2] = 65535 - scale(p[0]); break;
        case PHOTOMETRIC_MINISBLACK: c[0] = c[1] = c[2] = scale(p[0]); break;
        case PHOTOMETRIC_PALETTE: {
            uint32_t i = p[0];
            for (int k = 0; k < 3; k++)
                c[k] = L.cmap8 ? L.cmap[k][i] * 257u : L.cmap[k][i];
            break;
        }
        case PHOTOMETRIC_SEPARATED: // ink amounts: each colour is what cyan, magenta or
            // yellow and black leave, truncated as libtiff's 8-bit conversion does
            if (L.bps == 16) {
                const uint32_t k = 65535u - p[3];
                for (int i = 0; i < 3; i++)
                    c[i] = (uint32_t)((uint64_t)k * (65535u - p[i]) / 65535u);
            } else {
                const uint32_t k = 255u - p[3];
                for (int i = 0; i < 3; i++)
                    c[i] = k * (255u - p[i]) / 255u * 257u;
            }
            break;
        default:
            for (int k = 0; k < 3; k++)
                c[k] = scale(p[k]);
            break;
        }
        if (L.alphaIndex >= 0) {
            uint32_t a = scale(p[L.alphaIndex]);
            for (int k = 0; k < 3; k++) {
                if (L.extraType == EXTRASAMPLE_ASSOCALPHA)
                    c[k] = std::min<uint32_t>(65535, c[k] + 65535 - a);
                else
                    c[k] = OverWhite16(c[k], a);
            }
        }
        rgb[x * 3] = (uint16_t)c[0];
        rgb[x * 3 + 1] = (uint16_t)c[1];
        rgb[x * 3 + 2] = (uint16_t)c[2];
    }
}

// Unpacks n samples of `bits` bits (MSB first below 8) from src into dst.
void Unpack(const uint8_t *src, int bits, size_t first, size_t n, uint16_t *dst, size_t dstStep)
{
    for (size_t i = 0; i < n; i++) {
        size_t k = first + i;
        uint16_t v;
        switch (bits) {
        case 8: v = src[k]; break;
        case 16: v = LoadU16(src + 2 * k); break;
        default: {
            size_t bit = k * bits;
            v = (uint16_t)((src[bit >> 3] >> (8 - bits - (bit & 7))) & ((1 << bits) - 1));
            break;
        }
        }
        dst[i * dstStep] = v;
    }
}

template <typename T>
bool Allocate(std::unique_ptr<T[]> &p, uint64_t n)
{
    if (n > (1ull << 31)) {
        SetError("TIFF strip or tile is too large");
        return false;
    }
    p.reset(new (std::nothrow) T[(size_t)n]); // not zero-filled: every byte is written
    if (!p)
        SetError("Not enough memory for the TIFF image");
    return p != nullptr;
}

// Strips of grey or RGB samples of 8 or 16 bits, decoded on all processors, each with a
// TIFF of its own over another source on the same file. A strip whose samples are what the
// caller asked for is decoded straight into its rows. 1 when read, 0 when it failed, -1
// when the file is not of this kind (or has a single strip): another way reads it then.
int ReadStripsOnCores(TiffIn &t, const Layout &L, PixelSink &out)
{
    TIFF *tif = t.tif;
    const bool rgb = L.photo == PHOTOMETRIC_RGB;
    if (TIFFIsTiled(tif) || L.planar != PLANARCONFIG_CONTIG || L.alphaIndex >= 0 || (L.bps != 8 && L.bps != 16) ||
        L.spp != (rgb ? 3 : 1) || (!rgb && L.photo != PHOTOMETRIC_MINISBLACK))
        return -1;
    uint32_t rps = L.h;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
    if (rps == 0 || rps > L.h)
        rps = L.h;
    const uint32_t strips = (L.h + rps - 1) / rps;
    const int parts = (int)std::min<uint32_t>((uint32_t)CoreCount(), strips);
    if (parts < 2 || TIFFNumberOfStrips(tif) < strips)
        return -1;
    const size_t lineBytes = (size_t)L.w * L.spp * (L.bps / 8);
    const bool straight = rgb && (L.bps == 16) == out.Is16();
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    const bool uncompressed = compression == COMPRESSION_NONE;
    std::atomic<uint32_t> next{0}, done{0};
    std::atomic<bool> failed{false};
    // why a part failed (the reason is set on the calling thread, whose it is): its kind
    // and libtiff's text
    enum { FINE, NOT_OPENED, NO_MEMORY, NOT_DECODED };
    std::vector<int> why(parts, FINE);
    std::vector<std::string> details(parts);
    RunOnCores(parts, [&](int part) {
        // part 0 reads through the caller's TIFF, the others through their own
        std::unique_ptr<Source> own;
        TiffIn mine;
        TIFF *in = tif;
        if (part > 0) {
            own.reset(t.h.s->Clone());
            if (!own || !own->Seek(t.h.base) || !mine.Open(*own)) {
                why[part] = NOT_OPENED;
                failed = true;
                return;
            }
            in = mine.tif;
        }
        std::vector<uint16_t> scratch, row;
        try {
            if (!straight) {
                scratch.resize((rps * lineBytes + 1) / 2);
                row.resize((size_t)L.w * 3);
            }
        } catch (const std::bad_alloc &) {
            why[part] = NO_MEMORY;
            failed = true;
            return;
        }
        for (uint32_t strip; !failed && (strip = next++) < strips;) {
            const uint32_t y0 = strip * rps, rows = std::min(rps, L.h - y0);
            const tmsize_t need = (tmsize_t)(rows * lineBytes);
            uint8_t *into = straight ? out.Row((int)y0) : (uint8_t *)scratch.data();
            // Under Wine a file read into memory that was never touched is slow when several
            // threads do it at once (and the block is fresh from the allocator): its pages
            // are touched here first, which runs in parallel at full speed.
            if (straight && uncompressed)
                for (tmsize_t at = 0; at < need; at += 4096)
                    into[at] = 0;
            if (TIFFReadEncodedStrip(in, strip, into, need) < need || (part ? mine.msg : t.msg).failed) {
                const TiffMsg &m = part ? mine.msg : t.msg;
                why[part] = NOT_DECODED;
                details[part] = m.text;
                failed = true;
                return;
            }
            for (uint32_t r = 0; !straight && r < rows; r++) {
                const uint8_t *src = into + r * lineBytes;
                if (L.bps == 8) {
                    const uint8_t *p = src;
                    uint8_t *rgb8 = (uint8_t *)row.data();
                    if (!rgb)
                        for (uint32_t x = 0; x < L.w; x++)
                            rgb8[3 * x] = rgb8[3 * x + 1] = rgb8[3 * x + 2] = p[x];
                    out.PutRow8((int)(y0 + r), rgb ? p : rgb8);
                } else {
                    const uint16_t *p = (const uint16_t *)src; // lines of whole 16-bit samples
                    if (!rgb)
                        for (uint32_t x = 0; x < L.w; x++)
                            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = p[x];
                    out.PutRow16((int)(y0 + r), rgb ? p : row.data());
                }
            }
            done++;
            if (part == 0)
                ReportProgress(done, strips);
        }
    });
    if (failed) {
        for (int part = 0; part < parts; part++) {
            if (why[part] == NOT_OPENED)
                SetError("The file cannot be opened");
            else if (why[part] == NO_MEMORY)
                SetError("Not enough memory for the TIFF image");
            else if (why[part] == NOT_DECODED && details[part].empty())
                SetError("A TIFF strip cannot be decoded");
            else if (why[part] == NOT_DECODED)
                SetError("A TIFF strip cannot be decoded (%s)", details[part].c_str());
            if (why[part] != FINE)
                break;
        }
        return 0;
    }
    ReportProgress(strips, strips);
    return 1;
}

// Chunky strips: row by row, with one row of memory however tall the strips are.
bool ReadScanlines(TiffIn &t, const Layout &L, PixelSink &out)
{
    const tmsize_t lineBytes = TIFFScanlineSize(t.tif);
    const uint64_t need = ((uint64_t)L.w * L.spp * L.bps + 7) / 8;
    if (lineBytes <= 0 || (uint64_t)lineBytes < need) {
        t.Fail("The TIFF row size is not as expected", "The TIFF row size is not as expected (%s)");
        return false;
    }
    std::unique_ptr<uint8_t[]> line;
    std::unique_ptr<uint16_t[]> raw, rgb;
    if (!Allocate(line, (uint64_t)lineBytes) || !Allocate(raw, (uint64_t)L.w * L.spp) ||
        !Allocate(rgb, (uint64_t)L.w * 3))
        return false;
    for (uint32_t y = 0; y < L.h; y++) {
        if (TIFFReadScanline(t.tif, line.get(), y, 0) != 1) {
            t.Fail("A TIFF row cannot be decoded", "A TIFF row cannot be decoded (%s)");
            return false;
        }
        Unpack(line.get(), L.bps, 0, (size_t)L.w * L.spp, raw.get(), 1);
        RowToRgb(L, raw.get(), rgb.get());
        out.PutRow16((int)y, rgb.get());
        if ((y & 63) == 0)
            ReportProgress(y, L.h);
    }
    ReportProgress(L.h, L.h);
    return true;
}

// Tiles, or strips of separate planes: band by band (a tile row or a strip).
bool ReadBands(TiffIn &t, const Layout &L, PixelSink &out)
{
    TIFF *tif = t.tif;
    const bool tiled = TIFFIsTiled(tif) != 0;
    const bool separate = L.planar == PLANARCONFIG_SEPARATE;
    const uint32_t planes = separate ? L.spp : 1;
    const uint32_t spu = separate ? 1 : L.spp; // samples per pixel in one unit
    uint32_t uw = L.w, uh;                     // unit width and height
    if (tiled) {
        uint32_t tw = 0, th = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &th);
        if (!tw || !th) {
            SetError("The TIFF tile size is missing");
            return false;
        }
        uw = tw;
        uh = th;
    } else {
        uint32_t rps = L.h;
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
        uh = rps == 0 || rps > L.h ? L.h : rps;
    }
    const uint64_t unitRowBytes = ((uint64_t)uw * spu * L.bps + 7) / 8;
    const uint64_t unitBytes = unitRowBytes * uh;
    const tmsize_t libUnit = tiled ? TIFFTileSize(tif) : TIFFStripSize(tif);
    if (libUnit <= 0 || (uint64_t)libUnit < unitBytes) {
        t.Fail("The TIFF strip or tile size is not as expected", "The TIFF strip or tile size is not as expected (%s)");
        return false;
    }
    // one band of raw samples: uh rows of the whole width, spp samples per pixel
    std::unique_ptr<uint8_t[]> unit;
    std::unique_ptr<uint16_t[]> band, rgb;
    if (!Allocate(unit, (uint64_t)libUnit) || !Allocate(band, (uint64_t)L.w * L.spp * uh) ||
        !Allocate(rgb, (uint64_t)L.w * 3))
        return false;
    const uint32_t across = tiled ? (L.w + uw - 1) / uw : 1;
    const uint32_t bands = (L.h + uh - 1) / uh;
    for (uint32_t b = 0; b < bands; b++) {
        const uint32_t y0 = b * uh, rows = std::min(uh, L.h - y0);
        for (uint32_t p = 0; p < planes; p++) {
            for (uint32_t tx = 0; tx < across; tx++) {
                tmsize_t got;
                if (tiled) {
                    uint32_t idx = TIFFComputeTile(tif, tx * uw, y0, 0, (uint16_t)p);
                    got = TIFFReadEncodedTile(tif, idx, unit.get(), libUnit);
                } else {
                    uint32_t idx = TIFFComputeStrip(tif, y0, (uint16_t)p);
                    got = TIFFReadEncodedStrip(tif, idx, unit.get(), libUnit);
                }
                uint64_t need = unitRowBytes * (tiled ? uh : rows);
                if (got < 0 || (uint64_t)got < need) {
                    if (tiled)
                        t.Fail("A TIFF tile cannot be decoded", "A TIFF tile cannot be decoded (%s)");
                    else
                        t.Fail("A TIFF strip cannot be decoded", "A TIFF strip cannot be decoded (%s)");
                    return false;
                }
                const uint32_t x0 = tx * uw, cols = std::min(uw, L.w - x0);
                for (uint32_t r = 0; r < rows; r++) {
                    const uint8_t *src = unit.get() + unitRowBytes * r;
                    uint16_t *dst = band.get() + ((size_t)r * L.w + x0) * L.spp;
                    if (separate)
                        Unpack(src, L.bps, 0, cols, dst + p, L.spp);
                    else
                        Unpack(src, L.bps, 0, (size_t)cols * L.spp, dst, 1);
                }
            }
        }
        for (uint32_t r = 0; r < rows; r++) {
            RowToRgb(L, band.get() + (size_t)r * L.w * L.spp, rgb.get());
            out.PutRow16((int)(y0 + r), rgb.get());
        }
        ReportProgress(y0 + rows, L.h);
    }
    return true;
}

} // namespace

bool GetTIFFDims(Source &s, ImageInfo &info)
{
    TiffIn t;
    if (!t.Open(s))
        return false;
    uint32_t w = 0, h = 0;
    uint16_t bps = 1, spp = 1;
    TIFFGetField(t.tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t.tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(t.tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t.tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    info.width = (int)std::min<uint32_t>(w, 0x7fffffff);
    info.height = (int)std::min<uint32_t>(h, 0x7fffffff);
    info.bits = bps * spp;
    info.res = TiffResolution(t.tif);
    return true;
}

uint8_t *ReadTIFF(Source &s, int *wOut, int *hOut, int bitsPerPixel)
{
    TiffIn t;
    if (!t.Open(s))
        return nullptr;
    TIFF *tif = t.tif;
    Layout L{};
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &L.w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &L.h);
    uint16_t compression = COMPRESSION_NONE, format = SAMPLEFORMAT_UINT;
    L.bps = 1;
    L.spp = 1;
    L.planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &L.bps);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &L.spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &L.planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    if (format == SAMPLEFORMAT_IEEEFP) { // outside what the programs process
        SetError("%d-bit floating-point TIFF is not supported", (int)L.bps);
        return nullptr;
    }
    PixelSink out;
    if (!CheckImageSize(L.w, L.h) || !HoldsItsImage(t, L.w, L.h) || !out.Init(L.w, L.h, bitsPerPixel))
        return nullptr;
    bool havePhoto = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &L.photo) != 0;
    if (!havePhoto)
        L.photo = L.spp >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    if (L.photo == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG) {
        // libtiff's JPEG codec converts to RGB itself
        TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        L.photo = PHOTOMETRIC_RGB;
    }
    uint16_t extraCount = 0, *extra = nullptr;
    TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    uint16_t inkSet = INKSET_CMYK;
    TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkSet);
    const bool cmyk = L.photo == PHOTOMETRIC_SEPARATED && inkSet == INKSET_CMYK;
    int colour = L.photo == PHOTOMETRIC_RGB ? 3 : cmyk ? 4 : 1;
    L.alphaIndex = -1;
    if (extraCount && extra && L.spp > colour &&
        (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA)) {
        L.alphaIndex = colour;
        L.extraType = extra[0];
    }
    bool direct = format == SAMPLEFORMAT_UINT && L.spp >= colour && L.spp <= 16 &&
                  (L.bps == 1 || L.bps == 2 || L.bps == 4 || L.bps == 8 || L.bps == 16) &&
                  (L.planar == PLANARCONFIG_CONTIG || L.planar == PLANARCONFIG_SEPARATE) &&
                  (L.photo == PHOTOMETRIC_MINISWHITE || L.photo == PHOTOMETRIC_MINISBLACK ||
                   L.photo == PHOTOMETRIC_RGB || L.photo == PHOTOMETRIC_PALETTE ||
                   (cmyk && (L.bps == 8 || L.bps == 16)));
    if (direct && L.photo == PHOTOMETRIC_PALETTE) {
        if (L.bps > 8 || !TIFFGetField(tif, TIFFTAG_COLORMAP, &L.cmap[0], &L.cmap[1], &L.cmap[2])) {
            direct = false;
        } else {
            // old writers store 8-bit values in the 16-bit colour map
            L.cmap8 = true;
            for (uint32_t i = 0; i < (1u << L.bps); i++)
                for (int k = 0; k < 3; k++)
                    if (L.cmap[k][i] > 255)
                        L.cmap8 = false;
        }
    }
    int onCores = direct ? ReadStripsOnCores(t, L, out) : -1;
    bool ok = onCores >= 0 ? onCores == 1
            : !direct ? ReadViaRgba(t, L.w, L.h, out)
            : (TIFFIsTiled(tif) || L.planar == PLANARCONFIG_SEPARATE) ? ReadBands(t, L, out)
                                                                     : ReadScanlines(t, L, out);
    if (!ok)
        return nullptr;
    return out.Detach(wOut, hOut);
}

// ------------------------------------------------------------------ writing
namespace {

tmsize_t DestRead(thandle_t h, void *buf, tmsize_t n) { return (tmsize_t)((Dest *)h)->Read(buf, (size_t)n); }
tmsize_t DestWrite(thandle_t h, void *buf, tmsize_t n)
{
    return ((Dest *)h)->Write(buf, (size_t)n) ? n : -1;
}
toff_t DestSeek(thandle_t h, toff_t off, int whence)
{
    Dest *d = (Dest *)h;
    uint64_t pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? d->Tell() + off : d->Size() + off;
    return d->Seek(pos) ? pos : (toff_t)-1;
}
toff_t DestSize(thandle_t h) { return ((Dest *)h)->Size(); }

// A TIFF file in memory: libtiff's own coder makes a strip there (LZW, PackBits) and the
// compressed bytes are taken out of it.
struct MemoryFile {
    Bytes data;
    uint64_t pos = 0;
};
tmsize_t MemRead(thandle_t h, void *buf, tmsize_t n)
{
    MemoryFile *m = (MemoryFile *)h;
    size_t k = m->pos >= m->data.size() ? 0 : std::min<size_t>((size_t)n, m->data.size() - (size_t)m->pos);
    memcpy(buf, m->data.data() + m->pos, k);
    m->pos += k;
    return (tmsize_t)k;
}
tmsize_t MemWrite(thandle_t h, void *buf, tmsize_t n)
{
    MemoryFile *m = (MemoryFile *)h;
    try {
        if (m->pos + (size_t)n > m->data.size())
            m->data.resize((size_t)m->pos + (size_t)n);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    memcpy(m->data.data() + m->pos, buf, (size_t)n);
    m->pos += (size_t)n;
    return n;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence)
{
    MemoryFile *m = (MemoryFile *)h;
    m->pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? m->pos + off : m->data.size() + off;
    return m->pos;
}
toff_t MemSize(thandle_t h) { return ((MemoryFile *)h)->data.size(); }

// What the strips of one image have in common.
struct StripLayout {
    int w, h, rowsPerStrip, compression;
    bool sixteen;
    size_t packed; // bytes of a row
    bool Predicted() const
    {
        return compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE ||
               compression == COMPRESSION_DEFLATE;
    }
};

void SetImageFields(TIFF *tif, const StripLayout &L, uint32_t height)
{
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)L.w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, L.sixteen ? 16 : 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, L.compression);
    if (L.Predicted())
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, (uint32_t)std::min(L.rowsPerStrip, (int)height));
}

// TIFF's horizontal predictor in place: each sample becomes its difference from the same
// channel of the pixel before it, in the samples' own width (byte order of this machine,
// which is the file's).
void PredictRows(uint8_t *rows, int count, const StripLayout &L)
{
    for (int r = 0; r < count; r++) {
        uint8_t *row = rows + (size_t)r * L.packed;
        if (L.sixteen) {
            for (size_t i = (size_t)L.w * 3 - 1; i >= 3; i--) {
                uint16_t a = LoadU16(row + 2 * i), b = LoadU16(row + 2 * (i - 3));
                uint16_t d = (uint16_t)(a - b);
                memcpy(row + 2 * i, &d, 2);
            }
        } else {
            for (size_t i = L.packed - 1; i >= 3; i--)
                row[i] = (uint8_t)(row[i] - row[i - 3]);
        }
    }
}

// Strip s as it goes into the file: the rows as they are, deflated by zlib after the
// predictor, or coded by libtiff's own coder in a one-strip TIFF in memory.
// The reason a strip could not be compressed: libtiff's, or the library's own.
void SetTiffWriteError(const TiffMsg &msg)
{
    if (msg.text[0])
        SetError("TIFF: %s", msg.text);
    else
        SetError("A TIFF strip cannot be compressed");
}

bool EncodeStrip(const uint8_t *px, size_t stride, const StripLayout &L, int s, Bytes &scratch, Bytes &out)
{
    const int y0 = s * L.rowsPerStrip, rows = std::min(L.rowsPerStrip, L.h - y0);
    // the buffers keep their memory from strip to strip
    Bytes &rowsCopy = L.compression == COMPRESSION_NONE ? out : scratch;
    rowsCopy.resize((size_t)rows * L.packed);
    for (int r = 0; r < rows; r++)
        memcpy(rowsCopy.data() + (size_t)r * L.packed, px + (size_t)(y0 + r) * stride, L.packed);
    if (L.compression == COMPRESSION_NONE)
        return true;
    out.clear();
    if (L.compression == COMPRESSION_ADOBE_DEFLATE || L.compression == COMPRESSION_DEFLATE) {
        PredictRows(scratch.data(), rows, L);
        return ZlibCompress(scratch.data(), scratch.size(), kTiffDeflate, out);
    }
    MemoryFile mem;
    TiffMsg msg;
    TIFFOpenOptions *o = Options(&msg);
    TIFF *tif = o ? TIFFClientOpenExt("strip", "w", (thandle_t)&mem, MemRead, MemWrite, MemSeek, ProcClose,
                                      MemSize, ProcMap, ProcUnmap, o)
                  : nullptr;
    if (o)
        TIFFOpenOptionsFree(o);
    if (!tif) {
        SetTiffWriteError(msg);
        return false;
    }
    SetImageFields(tif, L, (uint32_t)rows);
    // the coder's predictor works in place on the rows it is given: they are a copy
    bool ok = TIFFWriteEncodedStrip(tif, 0, scratch.data(), (tmsize_t)scratch.size()) >= 0 && !msg.failed;
    uint64_t at = ok ? TIFFGetStrileOffset(tif, 0) : 0, n = ok ? TIFFGetStrileByteCount(tif, 0) : 0;
    ok = ok && at + n <= mem.data.size();
    if (ok)
        out.assign(mem.data.begin() + (size_t)at, mem.data.begin() + (size_t)(at + n));
    else
        SetTiffWriteError(msg);
    TIFFCleanup(tif);
    return ok;
}

// The strips, compressed on the other processors while this thread writes them raw, in
// order. Kept by the caller: libtiff's strips of an image and each worker's row copy.
struct StripBuffers {
    std::vector<Bytes> strips, scratch;
};

bool WriteStrips(TIFF *tif, TiffMsg &msg, const uint8_t *px, size_t stride, const StripLayout &L,
                 StripBuffers &b)
{
    const int strips = (L.h + L.rowsPerStrip - 1) / L.rowsPerStrip;
    const int ahead = 4 * CoreCount();
    b.strips.assign(ahead, Bytes());
    b.scratch.assign(CoreCount(), Bytes());
    // uncompressed strips are only copied: the calling thread does that itself
    return MakeInOrder(
        strips, L.compression == COMPRESSION_NONE ? 0 : ahead,
        [&](int s, int worker) { return EncodeStrip(px, stride, L, s, b.scratch[worker], b.strips[s % ahead]); },
        [&](int s) {
            Bytes &strip = b.strips[s % ahead];
            bool ok = TIFFWriteRawStrip(tif, (uint32_t)s, strip.data(), (tmsize_t)strip.size()) >= 0 && !msg.failed;
            if ((s & 15) == 0)
                ReportProgress((uint64_t)s, (uint64_t)strips);
            return ok;
        });
}

} // namespace

bool WriteTIFF(Dest &d, const void *pixels, int w, int h, int bitsPerPixel, int rowBytes,
               int compression, const Resolution *res)
{
    struct Consume { ~Consume() { ClearOutputMetadata(); } } consume;
    if (!pixels || (bitsPerPixel != 24 && bitsPerPixel != 48)) {
        SetError("TIFF output needs 24 or 48 bits per pixel");
        return false;
    }
    if (!CheckImageSize((uint64_t)(w > 0 ? w : 0), (uint64_t)(h > 0 ? h : 0)))
        return false;
    if (compression != COMPRESSION_NONE && compression != COMPRESSION_LZW &&
        compression != COMPRESSION_ADOBE_DEFLATE && compression != COMPRESSION_DEFLATE &&
        compression != COMPRESSION_PACKBITS) {
        SetError("TIFF compression %d is not supported for writing", compression);
        return false;
    }
    if (!TIFFIsCODECConfigured((uint16_t)compression)) {
        SetError("TIFF compression %d is not available", compression);
        return false;
    }
    const bool sixteen = bitsPerPixel == 48;
    const size_t packed = (size_t)w * 3 * (sixteen ? 2 : 1);
    const size_t stride = CallerStride(rowBytes, packed);
    if (!d.Begin())
        return false;
    TiffMsg msg;
    TIFFOpenOptions *o = Options(&msg);
    TIFF *tif = o ? TIFFClientOpenExt(d.Path().c_str(), "w", (thandle_t)&d, DestRead, DestWrite, DestSeek,
                                      ProcClose, DestSize, ProcMap, ProcUnmap, o)
                  : nullptr;
    if (o)
        TIFFOpenOptionsFree(o);
    if (!tif) {
        if (msg.text[0])
            SetError("TIFF: %s", msg.text);
        else
            SetError("The TIFF file cannot be started");
        d.Abandon();
        return false;
    }
    // strips of about 256 KB
    StripLayout L;
    L.w = w;
    L.h = h;
    L.compression = compression;
    L.sixteen = sixteen;
    L.packed = packed;
    L.rowsPerStrip = (int)std::max<size_t>(1, std::min<size_t>((size_t)h, (256u << 10) / packed));
    SetImageFields(tif, L, (uint32_t)h);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    Resolution r = res && res->x > 0 && res->y > 0 && std::isfinite(res->x) && std::isfinite(res->y)
                       ? *res : Resolution();
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, (float)r.x);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, (float)r.y);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    const Bytes &icc = OutputICCProfile();
    if (!icc.empty())
        TIFFSetField(tif, TIFFTAG_ICCPROFILE, (uint32_t)icc.size(), icc.data());
    if (const Bytes *xmp = OutputTIFFTag(700))
        TIFFSetField(tif, TIFFTAG_XMLPACKET, (uint32_t)xmp->size(), xmp->data());
    if (const Bytes *ps = OutputTIFFTag(34377))
        TIFFSetField(tif, TIFFTAG_PHOTOSHOP, (uint32_t)ps->size(), ps->data());

    // The strips are compressed on all processors and written raw, in order.
    StripBuffers buffers;
    bool ok = !msg.failed && WriteStrips(tif, msg, (const uint8_t *)pixels, stride, L, buffers);
    ok = ok && TIFFFlush(tif) == 1 && !msg.failed;
    TIFFClose(tif);
    ok = ok && !msg.failed;
    if (!ok) {
        if (msg.text[0])
            SetError("TIFF: %s", msg.text);
        else
            SetError("The file cannot be written");
        d.Abandon();
        return false;
    }
    ReportProgress(h, h);
    return d.Commit();
}

} // namespace qvi
