// ZSoft PCX: monochrome, 2 to 16 colours (bit planes or packed pixels with the
// header palette), 256 colours with the palette at the end, and 24-bit RGB planes.
#include "qvi.h"

#include <cstring>

namespace qvi {

// Turns one PCX image, starting at the source's current position, into pixels in the requested
// output depth. The header picks one of five layouts, and the size, line length and amount of data
// are checked before the output is allocated. The palette is then settled, and each row goes
// through two stages: run-length decoding into line, which holds the row's planes one after
// another, then conversion to 8-bit RGB for the sink. Failures return null; data that ends early
// fails the whole image.
uint8_t *ReadPCX(Source &s, int *wOut, int *hOut, int bitsPerPixel)
{
    uint64_t base = s.Tell();
    uint8_t hd[128];
    if (!s.ReadExact(hd, sizeof hd) || hd[0] != 0x0A || hd[2] != 1) {
        SetError("Not a PCX file");
        return nullptr;
    }
    int bpp = hd[3], planes = hd[65];
    uint32_t bpl = Le16(hd + 66);
    int xmin = Le16(hd + 4), ymin = Le16(hd + 6), xmax = Le16(hd + 8), ymax = Le16(hd + 10);
    if (xmax < xmin || ymax < ymin) {
        SetError("The PCX file has no pixels");
        return nullptr;
    }
    // Both corners are inclusive: xmin 0 and xmax 639 give 640 pixels.
    uint64_t w = (uint64_t)(xmax - xmin) + 1, h = (uint64_t)(ymax - ymin) + 1;
    enum { MONO, PLANAR_INDEX, PACKED_INDEX, PAL256, RGB } kind;
    if (bpp == 1 && planes == 1)
        kind = MONO;
    else if (bpp == 1 && planes >= 2 && planes <= 4)
        kind = PLANAR_INDEX;
    else if ((bpp == 2 || bpp == 4) && planes == 1)
        kind = PACKED_INDEX;
    else if (bpp == 8 && planes == 1)
        kind = PAL256;
    else if (bpp == 8 && (planes == 3 || planes == 4))
        kind = RGB;
    else {
        SetError("PCX with %d bits and %d planes is not supported", bpp, planes);
        return nullptr;
    }
    // Guards the pixel loop, which indexes line by x without further checks.
    if ((uint64_t)bpl * 8 < w * bpp || bpl == 0) {
        SetError("The PCX line length %u is too short for %llu pixels", bpl, (unsigned long long)w);
        return nullptr;
    }
    if (!CheckImageSize(w, h))
        return nullptr;
    // a run of at most 63 bytes takes 2: the data must be at least 1/32 of the pixels
    if ((uint64_t)bpl * planes * h / 32 > s.Size() - s.Tell()) {
        SetError("The PCX data is incomplete");
        return nullptr;
    }
    PixelSink out;
    if (!out.Init(w, h, bitsPerPixel))
        return nullptr;

    // Only the first 16 entries come from the header. That is enough for the indexed kinds, since
    // four planes or 4 packed bits give at most 15; PAL256 fills the whole table.
    uint8_t pal[256][3];
    for (int i = 0; i < 16; i++)
        memcpy(pal[i], hd + 16 + i * 3, 3);
    if (kind == MONO) {
        memset(pal[0], 0, 3);
        memset(pal[1], 255, 3);
    } else if (kind == PAL256) {
        for (int i = 0; i < 256; i++)
            memset(pal[i], i, 3); // no palette at the end: grey levels
        uint8_t tail[769];
        uint64_t size = s.Size();
        // The size test keeps the 769 bytes (marker 0x0C, then 256 RGB triples) from overlapping
        // the header.
        if (size >= base + 128 + 769 && s.ReadAt(size - 769, tail, 769) && tail[0] == 0x0C)
            memcpy(pal, tail + 1, 768);
        // Run decoding has to start at the first byte after the header.
        s.Seek(base + 128);
    }

    const int W = out.Width(), H = out.Height();
    size_t lineBytes = (size_t)bpl * planes;
    std::vector<uint8_t> line(lineBytes), rgb((size_t)W * 3);
    uint8_t buf[1 << 14];
    size_t bufLen = 0, bufPos = 0;
    // Lives outside the row loop: a run of 40 with 10 bytes of room left carries 30 into the next
    // row.
    int runLeft = 0;
    uint8_t runVal = 0;
    auto next = [&](uint8_t &v) -> bool {
        if (bufPos == bufLen) {
            bufLen = s.Read(buf, sizeof buf);
            bufPos = 0;
            if (!bufLen)
                return false;
        }
        v = buf[bufPos++];
        return true;
    };
    for (int y = 0; y < H; y++) {
        // runs may cross line boundaries in files from some writers
        for (size_t i = 0; i < lineBytes;) {
            if (runLeft > 0) {
                line[i++] = runVal;
                runLeft--;
                continue;
            }
            uint8_t c;
            if (!next(c)) {
                SetError("The PCX data ends at row %d of %d", y, H);
                return nullptr;
            }
            if ((c & 0xC0) == 0xC0) {
                // The low six bits are the count. A count of 0 still consumes its value byte but
                // stores nothing.
                runLeft = c & 0x3F;
                if (!next(runVal)) {
                    SetError("The PCX data ends at row %d of %d", y, H);
                    return nullptr;
                }
            } else {
                line[i++] = c;
            }
        }
        const uint8_t *p = line.data();
        for (int x = 0; x < W; x++) {
            uint8_t *d = &rgb[(size_t)x * 3];
            switch (kind) {
            case MONO: memcpy(d, pal[(p[x >> 3] >> (7 - (x & 7))) & 1], 3); break;
            case PLANAR_INDEX: {
                // Each plane supplies one bit, plane 0 the lowest: bits 1, 0, 1 from planes 0, 1,
                // 2 make index 5.
                int v = 0;
                for (int pl = 0; pl < planes; pl++)
                    v |= ((p[pl * bpl + (x >> 3)] >> (7 - (x & 7))) & 1) << pl;
                memcpy(d, pal[v], 3);
                break;
            }
            case PACKED_INDEX: {
                // Leftmost pixel sits in the highest bits: at 2 bits, x = 5 reads byte 1 shifted
                // by 4.
                int v = bpp == 2 ? (p[x >> 2] >> (6 - 2 * (x & 3))) & 3 : (p[x >> 1] >> (4 - 4 * (x & 1))) & 15;
                memcpy(d, pal[v], 3);
                break;
            }
            case PAL256: memcpy(d, pal[p[x]], 3); break;
            // A fourth plane is decoded with the row but not used.
            case RGB:
                d[0] = p[x];
                d[1] = p[bpl + x];
                d[2] = p[2 * bpl + x];
                break;
            }
        }
        out.PutRow8(y, rgb.data());
        if ((y & 63) == 0)
            ReportProgress(y, H);
    }
    ReportProgress(H, H);
    return out.Detach(wOut, hOut);
}

} // namespace qvi
