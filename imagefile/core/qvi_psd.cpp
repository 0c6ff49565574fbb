// Photoshop documents: the flattened composite image that follows the layers, in
// RGB, grey, duotone, indexed, CMYK and bitmap modes at 1, 8 or 16 bits, raw or
// PackBits-compressed; the ICC profile and resolution from the image resources.
// Writing: RGB composite, 8 bits PackBits-compressed, 16 bits raw, with the output
// ICC profile as image resource 1039.
#include "qvi_internal.h"

#include <cstring>
#include <memory>
#include <new>

namespace qvi {

namespace {

enum {
    PSD_BITMAP = 0, PSD_GREY = 1, PSD_INDEXED = 2, PSD_RGB = 3, PSD_CMYK = 4, PSD_MULTICHANNEL = 7,
    PSD_DUOTONE = 8, PSD_LAB = 9
};
// Applies in both directions: the parser refuses larger sides and the writer will not produce
// them. It also keeps the writer's packed row lengths within 16 bits.
const uint32_t kPsdMaxSide = 30000;

// Result of ParseHeader. The offsets are absolute positions in the source: colourAt and resAt
// point at the data behind the length fields, and imageAt at the two-byte compression code. They
// are 64-bit, so adding 32-bit lengths from the file cannot wrap.
struct PsdHeader {
    uint64_t base = 0;
    int channels = 0, depth = 0, mode = 0;
    uint32_t w = 0, h = 0;
    uint64_t colourAt = 0;
    uint32_t colourLen = 0;
    uint64_t resAt = 0;
    uint32_t resLen = 0;
    uint64_t imageAt = 0;
};

// Reads the fixed header, then hops over the colour, resource and layer sections by their length
// fields, recording where the first two and the image data lie. Depth and colour mode are stored
// unchecked; ReadPSD tests them, so GetPSDDims can also describe files that ReadPSD refuses.
bool ParseHeader(Source &s, PsdHeader &p)
{
    p.base = s.Tell();
    uint8_t h[26];
    if (!s.ReadExact(h, sizeof h) || memcmp(h, "8BPS", 4) != 0) {
        SetError("Not a PSD file");
        return false;
    }
    if (Be16(h + 4) != 1) {
        if (Be16(h + 4) == 2)
            SetError("PSD large-document format is not supported");
        else
            SetError("PSD version %d is not supported", Be16(h + 4));
        return false;
    }
    p.channels = Be16(h + 12);
    p.h = Be32(h + 14);
    p.w = Be32(h + 18);
    p.depth = Be16(h + 22);
    p.mode = Be16(h + 24);
    if (p.channels < 1 || p.channels > 56) {
        SetError("PSD with %d channels is not valid", p.channels);
        return false;
    }
    if (p.w == 0 || p.h == 0 || p.w > kPsdMaxSide || p.h > kPsdMaxSide) {
        SetError("The PSD size %u x %u is not valid", p.w, p.h);
        return false;
    }
    uint8_t len[4];
    // Taken before the length is read, hence the 4. In a file starting at 0 with three empty
    // sections, colourAt is 30, resAt is 34 and imageAt is 38.
    p.colourAt = s.Tell() + 4;
    if (!s.ReadExact(len, 4))
        goto truncated;
    p.colourLen = Be32(len);
    if (!s.Seek(p.colourAt + p.colourLen) || !s.ReadExact(len, 4))
        goto truncated;
    p.resAt = p.colourAt + p.colourLen + 4;
    p.resLen = Be32(len);
    if (!s.Seek(p.resAt + p.resLen) || !s.ReadExact(len, 4))
        goto truncated;
    // The last length read is that of the layer section, which is skipped whole. The sum may land
    // exactly at the end of the file and still pass here; ReadPSD then fails when it reads the
    // compression code.
    p.imageAt = p.resAt + p.resLen + 4 + Be32(len);
    if (p.imageAt > s.Size())
        goto truncated;
    return true;
truncated:
    SetError("The PSD file is incomplete");
    return false;
}

// Finds image resource id; out gets its data.
bool FindResource(Source &s, const PsdHeader &p, uint16_t id, Bytes &out)
{
    // Walks the resource blocks in file order and takes the first with a matching id. False covers
    // absent, malformed and oversized alike, so callers treat the resource as optional. After a
    // failed read, out may already have been resized.
    uint64_t at = p.resAt, end = p.resAt + p.resLen;
    // 12 bytes is the smallest block: signature 4, id 2, empty padded name 2, data size 4.
    while (at + 12 <= end) {
        uint8_t hd[8];
        if (!s.ReadAt(at, hd, 7))
            return false;
        // memcmp gives 0 on a match, so this is true when none of the five signatures fits. The
        // walk cannot resynchronise after that and gives up.
        if (memcmp(hd, "8BIM", 4) && memcmp(hd, "MeSa", 4) && memcmp(hd, "AgHg", 4) &&
            memcmp(hd, "PHUT", 4) && memcmp(hd, "DCSR", 4))
            return false;
        uint16_t rid = Be16(hd + 4);
        // Length byte plus name, rounded up to even: a name of 0 characters takes 2 bytes, 3 take
        // 4, and 4 take 6.
        uint64_t nameLen = (1u + hd[6] + 1u) & ~1u;
        uint8_t sz[4];
        if (at + 6 + nameLen + 4 > end || !s.ReadAt(at + 6 + nameLen, sz, 4))
            return false;
        uint32_t size = Be32(sz);
        uint64_t dataAt = at + 6 + nameLen + 4;
        if (dataAt + size > end)
            return false;
        if (rid == id) {
            if (size > kMaxMetadataBytes)
                return false;
            out.resize(size);
            // An empty resource counts as found and leaves out empty, so callers have to check the
            // size before using the data.
            return size == 0 || s.ReadAt(dataAt, out.data(), size);
        }
        // Data is padded to even length although the size field holds the unpadded count: 5 bytes
        // of data advance by 6.
        at = dataAt + ((size + 1ull) & ~1ull);
    }
    return false;
}

// PackBits: n+1 literal bytes for n in 0..127, a run of 1-n copies for n in -127..-1.
bool UnpackBits(const uint8_t *src, size_t n, uint8_t *dst, size_t want)
{
    // Succeeds when exactly want bytes come out. Both bounds are tested before each copy, so a
    // damaged row cannot read or write outside its buffers. Input left over once the row is full
    // is ignored.
    size_t i = 0, o = 0;
    while (o < want && i < n) {
        int8_t c = (int8_t)src[i++];
        if (c >= 0) {
            size_t k = (size_t)c + 1;
            if (i + k > n || o + k > want)
                return false;
            memcpy(dst + o, src + i, k);
            i += k;
            // The header byte -128 falls through both branches: it produces nothing and takes no
            // operand.
            o += k;
        } else if (c != -128) {
            size_t k = (size_t)(1 - c);
            if (i >= n || o + k > want)
                return false;
            memset(dst + o, src[i++], k);
            o += k;
        }
    }
    return o == want;
}

// Replaces the contents of out with the packed row. Two or more equal bytes become a run, the rest
// literals: A A A B C packs to FE A 01 B C, where FE is 1-3 as a signed byte.
void PackBits(const uint8_t *src, size_t n, std::vector<uint8_t> &out)
{
    out.clear();
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        // The cap of 128 makes the lowest header byte -127, so the no-operation value -128 is
        // never written.
        while (i + run < n && run < 128 && src[i + run] == src[i])
            run++;
        if (run >= 2) {
            out.push_back((uint8_t)(int8_t)(1 - (int)run));
            out.push_back(src[i]);
            i += run;
            continue;
        }
        size_t start = i, lit = 0;
        while (i < n && lit < 128) {
            // Stops the literal where a pair begins, leaving it to the run branch. The first pass
            // cannot stop here, since a pair at i would have been taken as a run, so lit is at
            // least 1 and the header below cannot underflow.
            if (i + 1 < n && src[i] == src[i + 1])
                break;
            i++;
            lit++;
        }
        out.push_back((uint8_t)(lit - 1));
        out.insert(out.end(), src + start, src + start + lit);
    }
}

} // namespace

// Fills in the size and bits without touching pixel data. The bits count all channels in the file,
// including extras such as alpha that ReadPSD leaves out.
bool GetPSDDims(Source &s, ImageInfo &info)
{
    PsdHeader p;
    if (!ParseHeader(s, p))
        return false;
    info.width = (int)p.w;
    info.height = (int)p.h;
    info.bits = p.depth * p.channels;
    Bytes r;
    if (FindResource(s, p, 1005, r) && r.size() >= 16) {
        // Resolutions are 16.16 fixed point, horizontal at offset 0 and vertical at 8: 0x00480000
        // / 65536 gives 72. A zero leaves the value already in info.
        double x = Be32(r.data()) / 65536.0, y = Be32(r.data() + 8) / 65536.0;
        if (x > 0)
            info.res.x = x;
        if (y > 0)
            info.res.y = y;
    }
    return true;
}

// Works on a local buffer and swaps at the end, so out is untouched when the profile is absent or
// implausible.
bool GetPSDProfile(Source &s, Bytes &out)
{
    PsdHeader p;
    if (!ParseHeader(s, p))
        return false;
    Bytes icc;
    if (!FindResource(s, p, 1039, icc) || !PlausibleICCProfile(icc.data(), icc.size()))
        return false;
    out.swap(icc);
    return true;
}

// Validates mode, depth, channel count and data size first, then loads the needed channels as
// separate planes, and finally interleaves them row by row into the sink as three-component
// pixels. Returns null with an error set through SetError when one of its own checks fails.
uint8_t *ReadPSD(Source &s, int *wOut, int *hOut, int bitsPerPixel)
{
    PsdHeader p;
    if (!ParseHeader(s, p))
        return nullptr;
    int need;
    switch (p.mode) {
    case PSD_RGB: need = 3; break;
    case PSD_CMYK: need = 4; break;
    case PSD_GREY: case PSD_DUOTONE: case PSD_INDEXED: case PSD_BITMAP: need = 1; break;
    default:
        if (p.mode == PSD_LAB)
            SetError("Lab PSD is not supported");
        else if (p.mode == PSD_MULTICHANNEL)
            SetError("Multichannel PSD is not supported");
        else
            SetError("PSD colour mode %d is not supported", p.mode);
        return nullptr;
    }
    bool depthOk = p.mode == PSD_BITMAP ? p.depth == 1
                 : p.mode == PSD_INDEXED ? p.depth == 8
                                         : (p.depth == 8 || p.depth == 16);
    if (!depthOk) {
        SetError("%d-bit PSD in this colour mode is not supported", p.depth);
        return nullptr;
    }
    // Extra channels are accepted. They are stored after the colour channels, so reading the first
    // need planes is enough.
    if (p.channels < need) {
        SetError("The PSD file has %d channels where its colour mode needs %d", p.channels, need);
        return nullptr;
    }
    uint8_t pal[768];
    if (p.mode == PSD_INDEXED) {
        if (p.colourLen < 768 || !s.ReadAt(p.colourAt, pal, 768)) {
            SetError("The PSD palette is missing");
            return nullptr;
        }
    }
    PixelSink out;
    if (!out.Init(p.w, p.h, bitsPerPixel))
        return nullptr;
    const size_t W = p.w, H = p.h;
    // Bitmap rows are padded to whole bytes: a width of 10 takes 2 bytes.
    const size_t rowBytes = p.depth == 1 ? (W + 7) / 8 : W * (p.depth / 8);
    uint8_t cm[2];
    // The Tell and the sequential reads below continue from just past these two bytes, so other
    // positioned reads, such as the palette, have to come before this one.
    if (!s.ReadAt(p.imageAt, cm, 2)) {
        SetError("The PSD image data is missing");
        return nullptr;
    }
    int compression = Be16(cm);
    if (compression != 0 && compression != 1) {
        SetError("PSD image compression %d is not supported", compression);
        return nullptr;
    }
    // the channels needed, plane after plane; the sizes are checked against the file
    // before the planes are allocated
    const uint64_t planeBytes = (uint64_t)rowBytes * H;
    const uint64_t left = s.Size() - s.Tell();
    std::vector<uint8_t> table;
    if (compression == 0) {
        if (planeBytes * need > left) {
            SetError("The PSD image data is incomplete");
            return nullptr;
        }
    } else {
        uint64_t rows = (uint64_t)H * p.channels; // the table covers every channel
        if (rows * 2 > left) {
            SetError("The PSD row table is incomplete");
            return nullptr;
        }
        // Two bytes per row for all channels, read in full even when some channels are unused,
        // because the packed data begins after the complete table.
        table.resize((size_t)rows * 2);
        if (!s.ReadExact(table.data(), table.size())) {
            SetError("The PSD row table is incomplete");
            return nullptr;
        }
        uint64_t packedTotal = 0;
        for (size_t i = 0; i < (size_t)H * need; i++) {
            uint32_t n = Be16(&table[i * 2]);
            // PackBits makes at most 128 bytes of every 2
            if ((uint64_t)rowBytes > 64ull * (n + 1)) {
                SetError("PSD row %u is too short for the image width", (unsigned)i);
                return nullptr;
            }
            packedTotal += n;
        }
        if (packedTotal > left - rows * 2) {
            SetError("The PSD image data is incomplete");
            return nullptr;
        }
    }
    std::unique_ptr<uint8_t[]> planes(new (std::nothrow) uint8_t[(size_t)(planeBytes * need)]);
    if (!planes) {
        SetError("Not enough memory for the PSD image");
        return nullptr;
    }
    if (compression == 0) {
        // Progress is counted in need + 1 steps, keeping the last one for the interleaving.
        for (int c = 0; c < need; c++) {
            if (!s.ReadExact(&planes[planeBytes * c], (size_t)planeBytes)) {
                SetError("The PSD image data is incomplete");
                return nullptr;
            }
            ReportProgress(c + 1, need + 1);
        }
    } else {
        std::vector<uint8_t> packed;
        for (int c = 0; c < need; c++) {
            for (size_t y = 0; y < H; y++) {
                size_t n = Be16(&table[(c * H + y) * 2]);
                packed.resize(n);
                if (!s.ReadExact(packed.data(), n)) {
                    SetError("The PSD image data is incomplete");
                    return nullptr;
                }
                if (!UnpackBits(packed.data(), n, &planes[rowBytes * (H * c + y)], rowBytes)) {
                    SetError("PSD row %u of channel %d is damaged", (unsigned)y, c);
                    return nullptr;
                }
            }
            ReportProgress(c + 1, need + 1);
        }
    }
    // interleave
    std::vector<uint16_t> row16(W * 3);
    std::vector<uint8_t> row8(W * 3);
    for (size_t y = 0; y < H; y++) {
        const uint8_t *pl[4];
        for (int c = 0; c < need; c++)
            pl[c] = &planes[rowBytes * (H * c + y)];
        if (p.depth == 16) {
            for (size_t x = 0; x < W; x++) {
                uint32_t v[4];
                for (int c = 0; c < need; c++)
                    v[c] = Be16(pl[c] + x * 2);
                uint16_t *d = &row16[x * 3];
                if (p.mode == PSD_RGB) {
                    d[0] = (uint16_t)v[0]; d[1] = (uint16_t)v[1]; d[2] = (uint16_t)v[2];
                } else if (p.mode == PSD_CMYK) { // stored inverted: 65535 is no ink
                    for (int c = 0; c < 3; c++)
                        d[c] = (uint16_t)((v[c] * v[3] + 32767) / 65535);
                } else {
                    d[0] = d[1] = d[2] = (uint16_t)v[0];
                }
            }
            out.PutRow16((int)y, row16.data());
        } else {
            for (size_t x = 0; x < W; x++) {
                uint8_t *d = &row8[x * 3];
                switch (p.mode) {
                case PSD_RGB: d[0] = pl[0][x]; d[1] = pl[1][x]; d[2] = pl[2][x]; break;
                case PSD_CMYK:
                    for (int c = 0; c < 3; c++)
                        d[c] = (uint8_t)((pl[c][x] * pl[3][x] + 127) / 255);
                    break;
                case PSD_INDEXED:
                    // The palette is planar: 256 reds, then 256 greens, then 256 blues.
                    d[0] = pal[pl[0][x]]; d[1] = pal[256 + pl[0][x]]; d[2] = pal[512 + pl[0][x]];
                    break;
                // The leftmost pixel is the highest bit and a set bit is black. Pixel 10 is in
                // byte 1, shifted right by 5.
                case PSD_BITMAP: memset(d, ((pl[0][x >> 3] >> (7 - (x & 7))) & 1) ? 0 : 255, 3); break;
                default: memset(d, pl[0][x], 3); break;
                }
            }
            out.PutRow8((int)y, row8.data());
        }
    }
    ReportProgress(1, 1);
    return out.Detach(wOut, hOut);
}

// Builds all the sections before the pixels in memory, writes them at once, then streams the
// channels plane by plane. Once Begin has succeeded, the function ends in either Abandon or
// Commit.
bool WritePSD(Dest &d, const void *pixels, int w, int h, int bitsPerPixel, int rowBytes)
{
    // The destructor runs on every return, including refused input, so metadata does not carry
    // over to a later write. It also runs after the last use of the profile reference taken below.
    struct Consume { ~Consume() { ClearOutputMetadata(); } } consume; // one write only
    if (!pixels || (bitsPerPixel != 24 && bitsPerPixel != 48)) {
        SetError("PSD output needs 24 or 48 bits per pixel");
        return false;
    }
    // Negative sizes become 0 here, before the unsigned casts that would turn them into huge
    // values.
    if (!CheckImageSize((uint64_t)(w > 0 ? w : 0), (uint64_t)(h > 0 ? h : 0)))
        return false;
    if ((uint32_t)w > kPsdMaxSide || (uint32_t)h > kPsdMaxSide) {
        SetError("PSD files hold at most %u x %u pixels", kPsdMaxSide, kPsdMaxSide);
        return false;
    }
    const int bytes = bitsPerPixel / 24;
    const size_t W = w, H = h, packedRow = W * 3 * bytes;
    size_t stride = CallerStride(rowBytes, packedRow);
    if (!d.Begin())
        return false;
    std::vector<uint8_t> buf;
    auto put16 = [&](uint16_t v) { buf.push_back((uint8_t)(v >> 8)); buf.push_back((uint8_t)v); };
    auto put32 = [&](uint32_t v) { put16((uint16_t)(v >> 16)); put16((uint16_t)v); };
    buf.insert(buf.end(), {'8', 'B', 'P', 'S'});
    put16(1);
    buf.insert(buf.end(), 6, 0);
    put16(3);
    put32((uint32_t)h);
    put32((uint32_t)w);
    put16((uint16_t)(8 * bytes));
    put16(PSD_RGB);
    put32(0); // colour mode data
    const Bytes &icc = OutputICCProfile();
    if (!icc.empty()) {
        uint32_t padded = (uint32_t)((icc.size() + 1) & ~(size_t)1);
        // Length of the whole block including padding, while the size field further down keeps the
        // unpadded count. A 3145-byte profile gives 3146 padded and 3158 here.
        put32(4 + 2 + 2 + 4 + padded);
        buf.insert(buf.end(), {'8', 'B', 'I', 'M'});
        put16(1039);
        put16(0); // empty name, padded
        put32((uint32_t)icc.size());
        buf.insert(buf.end(), icc.begin(), icc.end());
        if (icc.size() & 1)
            buf.push_back(0);
    } else {
        put32(0);
    }
    put32(0); // no layers
    put16(bytes == 1 ? 1 : 0);
    bool ok = d.Write(buf.data(), buf.size());
    const uint8_t *px = (const uint8_t *)pixels;
    if (ok && bytes == 1) {
        // row table first (filled in afterwards), then each channel's packed rows
        uint64_t tableAt = d.Tell();
        std::vector<uint8_t> table(3 * H * 2, 0), plane(W), packed;
        ok = d.Write(table.data(), table.size());
        for (int c = 0; c < 3 && ok; c++) {
            for (size_t y = 0; y < H && ok; y++) {
                const uint8_t *src = px + y * stride;
                for (size_t x = 0; x < W; x++)
                    plane[x] = src[x * 3 + c];
                PackBits(plane.data(), W, packed);
                // 16 bits suffice: the worst pattern, a single byte followed by a pair, turns 3
                // bytes into 4, so 30000 pixels pack to at most 40000 bytes.
                table[(c * H + y) * 2] = (uint8_t)(packed.size() >> 8);
                table[(c * H + y) * 2 + 1] = (uint8_t)packed.size();
                ok = d.Write(packed.data(), packed.size());
                if ((y & 255) == 0)
                    ReportProgress(c * H + y, 3 * H);
            }
        }
        uint64_t end = d.Tell();
        // Goes back to fill in the row lengths, now that they are known, then returns to the end
        // of the data before Commit.
        ok = ok && d.Seek(tableAt) && d.Write(table.data(), table.size()) && d.Seek(end);
    } else if (ok) {
        std::vector<uint8_t> plane(W * 2);
        for (int c = 0; c < 3 && ok; c++) {
            for (size_t y = 0; y < H && ok; y++) {
                const uint8_t *src = px + y * stride;
                for (size_t x = 0; x < W; x++) {
                    // Samples are written high byte first, as the 16-bit branch of ReadPSD
                    // expects. This branch has no row table because the compression code above is
                    // 0.
                    uint16_t v = LoadU16(src + (x * 3 + c) * 2);
                    plane[x * 2] = (uint8_t)(v >> 8);
                    plane[x * 2 + 1] = (uint8_t)v;
                }
                ok = d.Write(plane.data(), plane.size());
                if ((y & 255) == 0)
                    ReportProgress(c * H + y, 3 * H);
            }
        }
    }
    if (!ok) {
        SetError("The file cannot be written");
        d.Abandon();
        return false;
    }
    ReportProgress(1, 1);
    return d.Commit();
}

} // namespace qvi
