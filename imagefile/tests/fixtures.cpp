/*
 * Builds picture files byte by byte in memory, each paired with the pixels a correct reader should
 * return. For each format, one function draws pixels from a seeded generator, encodes them with
 * the header and run-length helpers above it, works out the expected image by its own arithmetic,
 * and appends both to a list; AllFixtures joins the lists. The same generator drives the damaged
 * copies, so a failing case can be repeated from its seed. The rest adds segments or chunks to
 * JPEG and PNG data, builds oversized or truncated files, and reads and writes files on disk.
 */
#include "fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace qvfix {

// ------------------------------------------------------------------- images
Bytes Image::Bytes8() const
{
    // Keeps the low byte of each sample, so the result is meaningful for images whose samples stay
    // within 0 to 255.
    Bytes b(px.size());
    for (size_t i = 0; i < px.size(); i++)
        b[i] = (uint8_t)px[i];
    return b;
}

// Copies the samples in the machine's own byte order, two bytes each; on a little-endian machine
// 65534 becomes FE FF.
Bytes Image::Bytes16() const
{
    Bytes b(px.size() * 2);
    memcpy(b.data(), px.data(), b.size());
    return b;
}

// Linear congruential generator modulo 2^32. It advances the caller's state and returns the upper
// 24 bits, because the lowest bits repeat quickly (bit 0 merely alternates). From state 1 the new
// state is 1015568748 and the result is 3967065.
static uint32_t Next(uint32_t &s)
{
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// The seed is a copy, so the same arguments give the same picture. Width and height must be at
// least 1, since the first and last samples are written without a check.
Image Pattern8(int w, int h, uint32_t seed)
{
    Image im;
    im.w = w;
    im.h = h;
    im.px.resize((size_t)w * h * 3);
    for (size_t i = 0; i < im.px.size(); i++)
        im.px[i] = (uint16_t)(Next(seed) & 255);
    // Puts both ends of the range into every pattern, whatever the seed produced.
    im.px[0] = 0;
    im.px[im.px.size() - 1] = 255;
    return im;
}

// Pattern8 supplies the dimensions and worked on its own copy of the seed, so the sequence starts
// again here. Apart from the samples set by hand, each 16-bit sample therefore has the 8-bit
// pattern's sample as its low byte.
Image Pattern16(int w, int h, uint32_t seed)
{
    Image im = Pattern8(w, h, seed);
    im.sixteen = true;
    for (size_t i = 0; i < im.px.size(); i++)
        im.px[i] = (uint16_t)(Next(seed) & 0xFFFF);
    im.px[0] = 0;
    im.px[im.px.size() - 1] = 65535;
    if (im.px.size() > 2)
        im.px[1] = 1; // values that a conversion through 8 bits would lose
    // In a one-pixel image, index 2 is the last sample and must keep its 65535.
    if (im.px.size() > 3)
        im.px[2] = 65534;
    return im;
}

// Red rises from left to right, green from top to bottom and blue along the diagonal. The
// divisions truncate: a width of 4 gives red 0, 85, 170, 255. The max with 1 avoids dividing by
// zero when a side is one pixel long.
Image Gradient8(int w, int h)
{
    Image im;
    im.w = w;
    im.h = h;
    im.px.resize((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint16_t *p = &im.px[((size_t)y * w + x) * 3];
            p[0] = (uint16_t)(x * 255 / std::max(1, w - 1));
            p[1] = (uint16_t)(y * 255 / std::max(1, h - 1));
            // x + y reaches w + h - 2 in the bottom right corner, so blue ends at exactly 255
            // there.
            p[2] = (uint16_t)((x + y) * 255 / std::max(1, w + h - 2));
        }
    return im;
}

// Palette entries are 0xRRGGBB throughout: 0x102030 gives red 16, green 32, blue 48. Each index
// must be below the palette's size and idx must not hold more than w x h entries; neither is
// checked.
static Image FromIndices(int w, int h, const std::vector<int> &idx, const std::vector<uint32_t> &pal)
{
    Image im;
    im.w = w;
    im.h = h;
    im.px.resize((size_t)w * h * 3);
    for (size_t i = 0; i < idx.size(); i++) {
        uint32_t c = pal[idx[i]];
        im.px[i * 3] = (uint16_t)(c >> 16 & 255);
        im.px[i * 3 + 1] = (uint16_t)(c >> 8 & 255);
        im.px[i * 3 + 2] = (uint16_t)(c & 255);
    }
    return im;
}

static std::vector<uint32_t> Palette(int n, uint32_t seed)
{
    std::vector<uint32_t> p(n);
    for (int i = 0; i < n; i++)
        p[i] = Next(seed) & 0xFFFFFF;
    return p;
}

// With runs set, positions whose number modulo 7 is 0 to 3 repeat the index before them and the
// others draw a new one. Positions 0 to 3 are thus equal, 4, 5 and 6 are drawn, and 7 to 10 repeat
// position 6. The count goes on across row ends, and position 0 has nothing to repeat, so it
// draws.
static std::vector<int> Indices(int w, int h, int n, uint32_t seed, bool runs)
{
    std::vector<int> v((size_t)w * h);
    for (size_t i = 0; i < v.size(); i++)
        v[i] = runs && i % 7 < 4 && i > 0 ? v[i - 1] : (int)(Next(seed) % n);
    return v;
}

// Pixels with alpha (B, G, R, A as TGA and BMP store them) and what they read as over
// white: (v x a + 255 x (255 - a)) / 255, rounded to nearest, as the 8-bit path rounds.
// Worked out by hand:
//   (28, 0, 0, 0):        alpha 0 leaves white
//   (162, 127, 106, 147): R (15582 + 27540) / 255 = 169.1 -> 169, G (18669 + 27540) / 255
//                         = 181.2 -> 181, B (23814 + 27540) / 255 = 201.4 -> 201
//   (0, 0, 255, 255):     opaque red
//   (200, 100, 50, 64):   R (3200 + 48705) / 255 = 203.6 -> 204, G (6400 + 48705) / 255
//                         = 216.1 -> 216, B (12800 + 48705) / 255 = 241.2 -> 241
//   (10, 20, 30, 255):    opaque (30, 20, 10)
//   (255, 255, 255, 1):   white stays white
//   (0, 0, 0, 128):       32385 / 255 = 127
//   (90, 60, 30, 200):    R (6000 + 14025) / 255 = 78.5 -> 79, G (12000 + 14025) / 255
//                         = 102.1 -> 102, B (18000 + 14025) / 255 = 125.6 -> 126
static const uint8_t kAlphaPixels[8][4] = {{28, 0, 0, 0},      {162, 127, 106, 147}, {0, 0, 255, 255},
                                           {200, 100, 50, 64}, {10, 20, 30, 255},    {255, 255, 255, 1},
                                           {0, 0, 0, 128},     {90, 60, 30, 200}};
// Rows match kAlphaPixels by position but are in R, G, B order, so a change to one table needs the
// matching change in the other.
static const uint16_t kAlphaOverWhite[8][3] = {{255, 255, 255}, {169, 181, 201}, {255, 0, 0},     {204, 216, 241},
                                               {30, 20, 10},    {255, 255, 255}, {127, 127, 127}, {79, 102, 126}};

// The 8 pixels as a 4 x 2 image, over white or (ignoring their alpha) as stored.
static Image AlphaImage(bool overWhite)
{
    Image im;
    im.w = 4;
    im.h = 2;
    // The stored pixels are B, G, R, A, so 2 - c picks red first; the table over white is already
    // in R, G, B order.
    for (int i = 0; i < 8; i++)
        for (int c = 0; c < 3; c++)
            im.px.push_back(overWhite ? kAlphaOverWhite[i][c] : kAlphaPixels[i][2 - c]);
    return im;
}

// ------------------------------------------------------------------- bytes
static void Put16(Bytes &b, uint32_t v, bool be = false)
{
    // Only the low 16 bits are written. 0x1234 becomes 12 34 in big-endian order and 34 12
    // otherwise; little-endian is the default.
    if (be) {
        b.push_back((uint8_t)(v >> 8));
        b.push_back((uint8_t)v);
    } else {
        b.push_back((uint8_t)v);
        b.push_back((uint8_t)(v >> 8));
    }
}

// Splits the value into two Put16 calls whose order follows the byte order: 0x11223344 is written
// as 44 33 22 11 by default and 11 22 33 44 when be is set.
static void Put32(Bytes &b, uint32_t v, bool be = false)
{
    if (be) {
        Put16(b, v >> 16, true);
        Put16(b, v & 0xFFFF, true);
    } else {
        Put16(b, v & 0xFFFF);
        Put16(b, v >> 16);
    }
}

// Overwrites four bytes already in the buffer, for fields whose value is known only later. The
// buffer must reach at + 4; nothing is checked or grown.
static void Set32(Bytes &b, size_t at, uint32_t v, bool be = false)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (uint8_t)(be ? v >> (24 - 8 * i) : v >> (8 * i));
}

// --------------------------------------------------------------------- BMP
static Bytes BmpFile(int w, int h, int bpp, uint32_t compression, const std::vector<uint32_t> &pal,
                     const Bytes &pixels, uint32_t hdrSize, const uint32_t *masks, int32_t ppm)
{
    Bytes b;
    // The 12-byte header goes with palette entries of three bytes, the longer ones with four.
    size_t palBytes = pal.size() * (hdrSize == 12 ? 3 : 4);
    // Behind a 40-byte header the three masks are 12 extra bytes that push the pixels back; in a
    // longer header they are part of the header. The pixel offset is 14 + 40 + 12 = 66 for the
    // 5-6-5 file, and 14 + 124 = 138 for the V5 files.
    size_t maskBytes = masks && hdrSize == 40 ? 12 : 0;
    uint32_t off = 14 + hdrSize + (uint32_t)maskBytes + (uint32_t)palBytes;
    b.insert(b.end(), {'B', 'M'});
    Put32(b, off + (uint32_t)pixels.size());
    Put32(b, 0);
    Put32(b, off);
    Put32(b, hdrSize);
    if (hdrSize == 12) {
        Put16(b, w);
        Put16(b, h);
        Put16(b, 1);
        Put16(b, bpp);
    } else {
        Put32(b, (uint32_t)w);
        // A negative height marks rows stored from the top down and is written in two's
        // complement: -5 becomes 0xFFFFFFFB.
        Put32(b, (uint32_t)h);
        Put16(b, 1);
        Put16(b, bpp);
        Put32(b, compression);
        Put32(b, (uint32_t)pixels.size());
        Put32(b, (uint32_t)ppm);
        Put32(b, (uint32_t)ppm);
        Put32(b, (uint32_t)pal.size());
        Put32(b, 0);
        if (masks) // three masks, four in a header that has room for the alpha mask
            for (int i = 0; i < (hdrSize >= 56 ? 4 : 3); i++)
                Put32(b, masks[i]);
        // Fills a long header up to its stated size with zeros. With 124 bytes and four masks, 70
        // bytes are written so far and 68 zeros follow. For a 40-byte header the size is already
        // reached.
        while (b.size() < 14 + hdrSize + maskBytes)
            b.push_back(0);
    }
    // Palette entries are stored blue first, with a zero fourth byte except after the 12-byte
    // header.
    for (uint32_t c : pal) {
        b.push_back((uint8_t)c);
        b.push_back((uint8_t)(c >> 8));
        b.push_back((uint8_t)(c >> 16));
        if (hdrSize != 12)
            b.push_back(0);
    }
    // The rows are copied as they come, so the caller must already have padded them to four bytes
    // and put them in file order.
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// For example, the 8-bit row 3 3 3 3 7 9 2 becomes 04 03 (four times 3), 00 03 07 09 02 00 (three
// literal indices and a pad byte), 00 00 (end of line). With 4 bits it is 04 33, 00 03 79 20, 00
// 00.
static Bytes RleEncode(const std::vector<int> &idx, int w, int h, int bpp)
{
    // bottom row first; alternating encoded runs and absolute runs, EOL per row, EOB
    Bytes o;
    for (int y = h - 1; y >= 0; y--) {
        const int *r = &idx[(size_t)y * w];
        int x = 0;
        while (x < w) {
            int run = 1;
            while (x + run < w && run < 255 && r[x + run] == r[x])
                run++;
            // After a zero byte the counts 0, 1 and 2 mean end of line, end of bitmap and delta,
            // so an absolute run needs at least three pixels. Fewer remaining pixels are written
            // as encoded runs, if need be of length 1.
            if (run >= 2 || w - x < 3) {
                o.push_back((uint8_t)run);
                o.push_back(bpp == 8 ? (uint8_t)r[x] : (uint8_t)(r[x] << 4 | r[x]));
                x += run;
            } else {
                int n = std::min(w - x, 5);
                if (n < 3) {
                    o.push_back(1);
                    o.push_back(bpp == 8 ? (uint8_t)r[x] : (uint8_t)(r[x] << 4 | r[x]));
                    x++;
                    continue;
                }
                o.push_back(0);
                o.push_back((uint8_t)n);
                size_t start = o.size();
                if (bpp == 8) {
                    for (int k = 0; k < n; k++)
                        o.push_back((uint8_t)r[x + k]);
                } else {
                    // Two indices share a byte, the left one in the high nibble; an odd count
                    // leaves the last low nibble at zero.
                    for (int k = 0; k < n; k += 2)
                        o.push_back((uint8_t)(r[x + k] << 4 | (k + 1 < n ? r[x + k + 1] : 0)));
                }
                // The data of an absolute run must fill an even number of bytes. Three 8-bit
                // indices take a pad byte, while three 4-bit ones already fill two bytes. The
                // count before them does not include the pad.
                if ((o.size() - start) & 1)
                    o.push_back(0);
                x += n;
            }
        }
        o.push_back(0);
        o.push_back(0);
    }
    // Zero and one end the bitmap; they follow the last row's end-of-line pair.
    o.push_back(0);
    o.push_back(1);
    return o;
}

// The width of 7 is chosen against the four-byte row rule: 24-bit rows have 21 bytes and are
// padded to 24, 16-bit rows 14 to 16, and 8-bit rows 7 to 8. Each block keeps its expected image
// top row first, whatever the row order in the file.
std::vector<Fixture> BmpFixtures()
{
    std::vector<Fixture> out;
    const int W = 7, H = 5;
    {   // 24 bits, bottom-up, 300 dpi
        Image im = Pattern8(W, H, 1);
        // Adding 3 and clearing the two lowest bits rounds up to a multiple of four: 21 becomes
        // 24.
        size_t stride = (W * 3 + 3) & ~3;
        Bytes px(stride * H, 0);
        // H - 1 - y puts the top row last, as a bottom-up file needs, and 2 - c stores blue first.
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                for (int c = 0; c < 3; c++)
                    px[(H - 1 - y) * stride + x * 3 + c] = (uint8_t)im.At(x, y, 2 - c);
        // The resolution field counts pixels per metre: 11811 x 0.0254 = 299.9994, which rounds to
        // 300 dpi.
        out.push_back({"bmp24", 1, BmpFile(W, H, 24, 0, {}, px, 40, nullptr, 11811), im, 24, 300});
    }
    {   // 32 bits with bit fields, top-down
        Image im = Pattern8(W, H, 2);
        // Red, green and blue sit in bytes 1, 2 and 3 instead of the usual 2, 1 and 0, and the
        // byte that no mask covers holds 0x5A. A reader that ignores the masks gets different
        // pixels.
        uint32_t masks[3] = {0x0000FF00, 0x00FF0000, 0xFF000000};
        Bytes px;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                Put32(px, (uint32_t)im.At(x, y, 0) << 8 | (uint32_t)im.At(x, y, 1) << 16 | (uint32_t)im.At(x, y, 2) << 24 | 0x5A);
        out.push_back({"bmp32-bitfields-topdown", 1, BmpFile(W, -H, 32, 3, {}, px, 40, masks, 0), im, 32, 72});
    }
    {   // 16 bits 5-6-5
        Image im;
        im.w = W;
        im.h = H;
        uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
        Bytes px;
        uint32_t seed = 3;
        size_t stride = (W * 2 + 3) & ~3;
        std::vector<uint16_t> vals((size_t)W * H);
        for (auto &v : vals)
            v = (uint16_t)Next(seed);
        im.px.resize((size_t)W * H * 3);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                // Each field is scaled to 0 to 255 and rounded to nearest by adding half the
                // divisor first. A 5-bit 16 gives (4080 + 15) / 31 = 132, and a 6-bit 32 gives
                // (8160 + 31) / 63 = 130.
                uint16_t v = vals[(size_t)y * W + x];
                uint16_t *p = &im.px[((size_t)y * W + x) * 3];
                p[0] = (uint16_t)(((v >> 11) * 255 + 15) / 31);
                p[1] = (uint16_t)((((v >> 5) & 63) * 255 + 31) / 63);
                p[2] = (uint16_t)(((v & 31) * 255 + 15) / 31);
            }
        px.assign(stride * H, 0);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                uint16_t v = vals[(size_t)y * W + x];
                px[(H - 1 - y) * stride + x * 2] = (uint8_t)v;
                px[(H - 1 - y) * stride + x * 2 + 1] = (uint8_t)(v >> 8);
            }
        out.push_back({"bmp16-565", 1, BmpFile(W, H, 16, 3, {}, px, 40, masks, 0), im, 16, 0});
    }
    {   // 8 bits with a 16-entry palette; also RLE8
        auto pal = Palette(16, 4);
        // The three files of this block share one index array and one palette, so the plain,
        // run-length and OS/2 forms must all read as the same image.
        auto idx = Indices(W, H, 16, 5, true);
        Image im = FromIndices(W, H, idx, pal);
        size_t stride = (W + 3) & ~3;
        Bytes px(stride * H, 0);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                px[(H - 1 - y) * stride + x] = (uint8_t)idx[(size_t)y * W + x];
        out.push_back({"bmp8", 1, BmpFile(W, H, 8, 0, pal, px, 40, nullptr, 0), im, 8, 0});
        out.push_back({"bmp8-rle", 1, BmpFile(W, H, 8, 1, pal, RleEncode(idx, W, H, 8), 40, nullptr, 0), im, 8, 0});
        // OS/2 header with a 3-byte palette
        out.push_back({"bmp8-os2", 1, BmpFile(W, H, 8, 0, pal, px, 12, nullptr, 0), im, 8, 0});
    }
    {   // 4 bits, plain and RLE4
        auto pal = Palette(16, 6);
        auto idx = Indices(W, H, 16, 7, true);
        Image im = FromIndices(W, H, idx, pal);
        size_t stride = ((W + 1) / 2 + 3) & ~3;
        Bytes px(stride * H, 0);
        // The even column takes the high nibble and the odd one the low nibble. The bits are
        // combined with OR, which relies on the buffer starting at zero.
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                px[(H - 1 - y) * stride + x / 2] |= (uint8_t)(idx[(size_t)y * W + x] << (x & 1 ? 0 : 4));
        out.push_back({"bmp4", 1, BmpFile(W, H, 4, 0, pal, px, 40, nullptr, 0), im, 4, 0});
        // RLE4 encoded runs here repeat one index (both nibbles equal)
        out.push_back({"bmp4-rle", 1, BmpFile(W, H, 4, 2, pal, RleEncode(idx, W, H, 4), 40, nullptr, 0), im, 4, 0});
    }
    {   // 1 bit
        std::vector<uint32_t> pal = {0x102030, 0xE0D0C0};
        auto idx = Indices(W + 6, H, 2, 8, false);
        // Thirteen pixels leave the second byte partly used, and the two bytes are padded to four.
        // The leftmost pixel is the top bit: x = 12 sets 0x08 in byte 1.
        int w = W + 6;
        Image im = FromIndices(w, H, idx, pal);
        size_t stride = ((w + 7) / 8 + 3) & ~3;
        Bytes px(stride * H, 0);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < w; x++)
                if (idx[(size_t)y * w + x])
                    px[(H - 1 - y) * stride + x / 8] |= (uint8_t)(0x80 >> (x & 7));
        out.push_back({"bmp1", 1, BmpFile(w, H, 1, 0, pal, px, 40, nullptr, 0), im, 1, 0});
    }
    {   // 32 bits with a V5 header and an alpha mask, bottom-up: over white; the same with
        // every alpha 0 (a writer's unused byte): as stored; and without bit fields, where
        // the fourth byte is reserved whatever the header holds
        const uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        Bytes px, unused;
        // The lower row is written first because the height is positive; AlphaImage lists the same
        // pixels from the top.
        for (int y = 1; y >= 0; y--)
            for (int x = 0; x < 4; x++) {
                const uint8_t *p = kAlphaPixels[y * 4 + x];
                px.insert(px.end(), p, p + 4);
                unused.insert(unused.end(), {p[0], p[1], p[2], 0});
            }
        out.push_back({"bmp32-v5-alpha", 1, BmpFile(4, 2, 32, 3, {}, px, 124, masks, 0), AlphaImage(true), 32, 0});
        out.push_back({"bmp32-v5-alpha-unused", 1, BmpFile(4, 2, 32, 3, {}, unused, 124, masks, 0), AlphaImage(false), 32, 0});
        out.push_back({"bmp32-v5-reserved", 1, BmpFile(4, 2, 32, 0, {}, px, 124, masks, 0), AlphaImage(false), 32, 0});
    }
    return out;
}

// --------------------------------------------------------------------- PCX
static void PcxEncode(const uint8_t *line, size_t n, Bytes &o)
{
    // For example, 05 C8 07 07 becomes 05 C1 C8 C2 07. The count has six bits, hence the limit of
    // 63. A single byte from 0xC0 up has to be written as a run of one, or a reader would take it
    // for a count.
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 63 && line[i + run] == line[i])
            run++;
        if (run > 1 || line[i] >= 0xC0) {
            o.push_back((uint8_t)(0xC0 | run));
            o.push_back(line[i]);
        } else {
            o.push_back(line[i]);
        }
        i += run;
    }
}

// The header stores the last column and row instead of the size, so a width of 9 is written as 8.
// bpl is the number of bytes one plane takes in a line, padding included. At most 16 colours are
// copied; files with more carry them at the end.
static Bytes PcxHeader(int w, int h, int bpp, int planes, int bpl, const std::vector<uint32_t> &pal16)
{
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = (uint8_t)bpp;
    b[8] = (uint8_t)(w - 1);
    b[9] = (uint8_t)((w - 1) >> 8);
    b[10] = (uint8_t)(h - 1);
    b[11] = (uint8_t)((h - 1) >> 8);
    b[12] = 72;
    b[14] = 72;
    for (size_t i = 0; i < pal16.size() && i < 16; i++) {
        b[16 + i * 3] = (uint8_t)(pal16[i] >> 16);
        b[17 + i * 3] = (uint8_t)(pal16[i] >> 8);
        b[18 + i * 3] = (uint8_t)pal16[i];
    }
    b[65] = (uint8_t)planes;
    b[66] = (uint8_t)bpl;
    b[67] = (uint8_t)(bpl >> 8);
    b[68] = 1;
    return b;
}

std::vector<Fixture> PcxFixtures()
{
    std::vector<Fixture> out;
    // Nine pixels are padded to an even 10 bytes per plane line, so a reader that uses the width
    // instead of the stored line length drifts out of step.
    const int W = 9, H = 4, bpl = 10;
    {   // 24 bits in three planes
        Image im = Pattern8(W, H, 11);
        // The value 200 is 0xC8, which itself looks like a run marker; five of them are packed as
        // C5 C8.
        for (int x = 0; x < 5; x++) // a run to compress
            for (int c = 0; c < 3; c++)
                im.px[((size_t)1 * W + x) * 3 + c] = 200;
        Bytes f = PcxHeader(W, H, 8, 3, bpl, {});
        Bytes line(bpl * 3);
        // The planes of a row lie one after another in a single 30-byte buffer that is encoded in
        // one go, so a run may continue from the end of one plane into the next.
        for (int y = 0; y < H; y++) {
            std::fill(line.begin(), line.end(), 0);
            for (int c = 0; c < 3; c++)
                for (int x = 0; x < W; x++)
                    line[c * bpl + x] = (uint8_t)im.At(x, y, c);
            PcxEncode(line.data(), line.size(), f);
        }
        out.push_back({"pcx24", 5, f, im});
    }
    {   // 256 colours, palette at the end
        auto pal = Palette(256, 12);
        auto idx = Indices(W, H, 256, 13, true);
        Image im = FromIndices(W, H, idx, pal);
        Bytes f = PcxHeader(W, H, 8, 1, bpl, {});
        Bytes line(bpl);
        for (int y = 0; y < H; y++) {
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < W; x++)
                line[x] = (uint8_t)idx[(size_t)y * W + x];
            PcxEncode(line.data(), line.size(), f);
        }
        // The marker byte 0x0C and 256 x 3 palette bytes form the last 769 bytes of the file, so
        // the palette can be found by counting back from the end.
        f.push_back(0x0C);
        for (uint32_t c : pal) {
            f.push_back((uint8_t)(c >> 16));
            f.push_back((uint8_t)(c >> 8));
            f.push_back((uint8_t)c);
        }
        out.push_back({"pcx8", 5, f, im});
    }
    {   // monochrome
        auto idx = Indices(W, H, 2, 14, false);
        Image im = FromIndices(W, H, idx, {0x000000, 0xFFFFFF});
        Bytes f = PcxHeader(W, H, 1, 1, 2, {});
        for (int y = 0; y < H; y++) {
            // Nine pixels need two bytes, and the ninth is the top bit of the second. The seven
            // bits after it stay zero.
            uint8_t line[2] = {0, 0};
            for (int x = 0; x < W; x++)
                if (idx[(size_t)y * W + x])
                    line[x / 8] |= (uint8_t)(0x80 >> (x & 7));
            PcxEncode(line, 2, f);
        }
        out.push_back({"pcx1", 5, f, im});
    }
    {   // 16 colours in four bit planes
        auto pal = Palette(16, 15);
        auto idx = Indices(W, H, 16, 16, false);
        Image im = FromIndices(W, H, idx, pal);
        Bytes f = PcxHeader(W, H, 1, 4, 2, pal);
        for (int y = 0; y < H; y++) {
            // Two bytes for each of four planes; plane p takes bit p of the index. Index 5 (binary
            // 0101) sets its pixel's bit in planes 0 and 2.
            uint8_t line[8] = {0};
            for (int x = 0; x < W; x++)
                for (int p = 0; p < 4; p++)
                    if (idx[(size_t)y * W + x] >> p & 1)
                        line[p * 2 + x / 8] |= (uint8_t)(0x80 >> (x & 7));
            PcxEncode(line, 8, f);
        }
        out.push_back({"pcx4-planes", 5, f, im});
    }
    return out;
}

// --------------------------------------------------------------------- TGA
static Bytes TgaHeader(int type, int cmLen, int cmBits, int w, int h, int depth, int desc)
{
    // Eighteen header bytes are followed by the three id bytes that the first byte announces; a
    // reader has to skip them to reach the map or the pixels. In the descriptor, the low four bits
    // count alpha bits, 0x10 means right to left and 0x20 top to bottom.
    Bytes b;
    b.push_back(3); // id length
    b.push_back(cmLen ? 1 : 0);
    b.push_back((uint8_t)type);
    Put16(b, 0);
    Put16(b, (uint32_t)cmLen);
    b.push_back((uint8_t)cmBits);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, (uint32_t)w);
    Put16(b, (uint32_t)h);
    b.push_back((uint8_t)depth);
    b.push_back((uint8_t)desc);
    b.insert(b.end(), {'q', 'v', 'i'});
    return b;
}

// TGA rows have no padding, so the blocks append pixels directly in the order that the descriptor
// states. Colours are stored blue first.
std::vector<Fixture> TgaFixtures()
{
    std::vector<Fixture> out;
    const int W = 6, H = 4;
    {   // true colour, bottom-up
        Image im = Pattern8(W, H, 21);
        Bytes f = TgaHeader(2, 0, 0, W, H, 24, 0);
        for (int y = H - 1; y >= 0; y--)
            for (int x = 0; x < W; x++)
                for (int c = 2; c >= 0; c--)
                    f.push_back((uint8_t)im.At(x, y, c));
        out.push_back({"tga24", 14, f, im});
    }
    {   // run-length 32 bits, top-down
        Image im = Pattern8(W, H, 22);
        for (int x = 0; x < W; x++) // a row of one colour becomes one run packet
            for (int c = 0; c < 3; c++)
                im.px[((size_t)2 * W + x) * 3 + c] = im.At(0, 2, c);
        Bytes f = TgaHeader(10, 0, 0, W, H, 32, 0x28);
        for (int y = 0; y < H; y++) {
            // A packet's byte holds the pixel count less one, and the top bit marks a run. This
            // row is 85 and one pixel; the other rows are 05 and six literal pixels.
            if (y == 2) {
                f.push_back((uint8_t)(0x80 | (W - 1)));
                f.insert(f.end(), {(uint8_t)im.At(0, y, 2), (uint8_t)im.At(0, y, 1), (uint8_t)im.At(0, y, 0), 255});
                continue;
            }
            f.push_back((uint8_t)(W - 1));
            for (int x = 0; x < W; x++)
                f.insert(f.end(), {(uint8_t)im.At(x, y, 2), (uint8_t)im.At(x, y, 1), (uint8_t)im.At(x, y, 0), 128});
        }
        // its 8 alpha bits: 255 in the run, 128 elsewhere, where a colour reads over white
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W && y != 2; x++)
                for (int c = 0; c < 3; c++) {
                    // The file was filled from these samples above, so they may be replaced by the
                    // expected result only now. A stored 200 gives (25600 + 32385 + 127) / 255 =
                    // 227. Row 2 is left alone because its alpha is 255.
                    uint16_t &v = im.px[((size_t)y * W + x) * 3 + c];
                    v = (uint16_t)((v * 128 + 255 * 127 + 127) / 255);
                }
        out.push_back({"tga32-rle-topdown", 14, f, im});
    }
    {   // 32 bits with 8 alpha bits: top-down, bottom-up, run-length; and every alpha 0
        Bytes top = TgaHeader(2, 0, 0, 4, 2, 32, 0x28), bottom = TgaHeader(2, 0, 0, 4, 2, 32, 0x08);
        Bytes unused = TgaHeader(2, 0, 0, 4, 2, 32, 0x28);
        for (int i = 0; i < 8; i++) {
            top.insert(top.end(), kAlphaPixels[i], kAlphaPixels[i] + 4);
            // Swaps the two rows for the bottom-up file: i = 0 takes pixel 4, and i = 5 takes
            // pixel 1.
            const uint8_t *p = kAlphaPixels[(1 - i / 4) * 4 + i % 4];
            bottom.insert(bottom.end(), p, p + 4);
            unused.insert(unused.end(), {kAlphaPixels[i][0], kAlphaPixels[i][1], kAlphaPixels[i][2], 0});
        }
        out.push_back({"tga32-alpha-topdown", 14, top, AlphaImage(true)});
        out.push_back({"tga32-alpha-bottomup", 14, bottom, AlphaImage(true)});
        out.push_back({"tga32-alpha-unused", 14, unused, AlphaImage(false)});
        // run-length: the two rows as raw packets of 3 and 1, then a third row that is one
        // run of (162, 127, 106, 147)
        Bytes rle = TgaHeader(10, 0, 0, 4, 3, 32, 0x28);
        // The byte 2 announces three literal pixels and the byte 0 a single one, so each row of
        // four is split over two packets.
        for (int row = 0; row < 2; row++) {
            rle.push_back(2);
            for (int i = 0; i < 3; i++)
                rle.insert(rle.end(), kAlphaPixels[row * 4 + i], kAlphaPixels[row * 4 + i] + 4);
            rle.push_back(0);
            rle.insert(rle.end(), kAlphaPixels[row * 4 + 3], kAlphaPixels[row * 4 + 3] + 4);
        }
        rle.push_back(0x80 | 3);
        rle.insert(rle.end(), kAlphaPixels[1], kAlphaPixels[1] + 4);
        Image im = AlphaImage(true);
        // The height has to grow together with the four pixels appended below, as AlphaImage
        // returns two rows.
        im.h = 3;
        for (int x = 0; x < 4; x++)
            im.px.insert(im.px.end(), kAlphaOverWhite[1], kAlphaOverWhite[1] + 3);
        out.push_back({"tga32-alpha-rle", 14, rle, im});
    }
    {   // 16-bit grey and alpha: (100, 0) white; (100, 255) 100; (100, 128):
        // (12800 + 32385) / 255 = 177.2 -> 177; (0, 51): 52020 / 255 = 204
        Bytes f = TgaHeader(3, 0, 0, 4, 1, 16, 0x28);
        f.insert(f.end(), {100, 0, 100, 255, 100, 128, 0, 51});
        Image im;
        im.w = 4;
        im.h = 1;
        for (uint16_t g : {255, 100, 177, 204})
            im.px.insert(im.px.end(), {g, g, g});
        out.push_back({"tga16-grey-alpha", 14, f, im});
    }
    {   // colour-mapped with a 24-bit map
        auto pal = Palette(20, 23);
        // Indices stay below 20, the length of the stored map.
        auto idx = Indices(W, H, 20, 24, false);
        Image im = FromIndices(W, H, idx, pal);
        Bytes f = TgaHeader(1, 20, 24, W, H, 8, 0x20);
        for (uint32_t c : pal)
            f.insert(f.end(), {(uint8_t)c, (uint8_t)(c >> 8), (uint8_t)(c >> 16)});
        for (int i : idx)
            f.push_back((uint8_t)i);
        out.push_back({"tga8-mapped", 14, f, im});
    }
    {   // grey, right to left, top-down
        Image im = Pattern8(W, H, 25);
        // The file keeps one byte per pixel, taken from red, so green and blue have to equal it in
        // the expected image.
        for (size_t i = 0; i < im.px.size(); i += 3)
            im.px[i + 1] = im.px[i + 2] = im.px[i];
        // 0x30 combines top to bottom with right to left, which is why each row is written from
        // its last column to its first.
        Bytes f = TgaHeader(3, 0, 0, W, H, 8, 0x30);
        for (int y = 0; y < H; y++)
            for (int x = W - 1; x >= 0; x--)
                f.push_back((uint8_t)im.At(x, y, 0));
        out.push_back({"tga-grey-rtl", 14, f, im});
    }
    {   // 15/16 bits
        Image im;
        im.w = W;
        im.h = H;
        im.px.resize((size_t)W * H * 3);
        Bytes f = TgaHeader(2, 0, 0, W, H, 16, 0x20);
        uint32_t seed = 26;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                // The top bit is kept at zero because the descriptor declares no alpha bits. Each
                // 5-bit field is then scaled with rounding: 1 gives (255 + 15) / 31 = 8, and 31
                // gives 255.
                uint16_t v = (uint16_t)(Next(seed) & 0x7FFF);
                Put16(f, v);
                uint16_t *p = &im.px[((size_t)y * W + x) * 3];
                p[0] = (uint16_t)((((v >> 10) & 31) * 255 + 15) / 31);
                p[1] = (uint16_t)((((v >> 5) & 31) * 255 + 15) / 31);
                p[2] = (uint16_t)(((v & 31) * 255 + 15) / 31);
            }
        out.push_back({"tga16", 14, f, im});
    }
    return out;
}

// --------------------------------------------------------------------- PSD
static void PackBitsLiteral(const uint8_t *p, size_t n, Bytes &o)
{
    // runs for repeats, literals otherwise
    size_t i = 0;
    // For example, 5 5 5 5 9 becomes FD 05 00 09. Three or more equal bytes are a run, stored as
    // 257 less the length. With runs of at most 128 that byte stays at 129 or above and misses
    // 128, which PackBits reserves as a no-op. One or two equal bytes go out as a literal packet.
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 128 && p[i + run] == p[i])
            run++;
        if (run >= 3) {
            o.push_back((uint8_t)(257 - run));
            o.push_back(p[i]);
            i += run;
        } else {
            size_t k = std::min<size_t>(run, n - i);
            o.push_back((uint8_t)(k - 1));
            o.insert(o.end(), p + i, p + i + k);
            i += k;
        }
    }
}

// Writes the sections in the order the format fixes: a 26-byte header, colour data, resources,
// layers, and then the compression code with the planes. Everything is big-endian. Each plane must
// hold h full rows, because the rows are addressed by offset without a check.
static Bytes PsdFile(int w, int h, int channels, int depth, int mode, const Bytes &colourData,
                     const std::vector<std::pair<uint16_t, Bytes>> &resources,
                     const std::vector<Bytes> &planes, bool rle)
{
    Bytes b = {'8', 'B', 'P', 'S'};
    Put16(b, 1, true);
    b.insert(b.end(), 6, 0);
    Put16(b, (uint32_t)channels, true);
    Put32(b, (uint32_t)h, true);
    Put32(b, (uint32_t)w, true);
    Put16(b, (uint32_t)depth, true);
    Put16(b, (uint32_t)mode, true);
    Put32(b, (uint32_t)colourData.size(), true);
    b.insert(b.end(), colourData.begin(), colourData.end());
    Bytes res;
    for (auto &r : resources) {
        res.insert(res.end(), {'8', 'B', 'I', 'M'});
        Put16(res, r.first, true);
        res.insert(res.end(), {3, 'a', 'b', 'c'}); // a name, padded to an even length
        Put32(res, (uint32_t)r.second.size(), true);
        res.insert(res.end(), r.second.begin(), r.second.end());
        // The pad byte keeps the next resource on an even offset but is not counted in the length
        // written before the data.
        if (r.second.size() & 1)
            res.push_back(0);
    }
    // The section starts with its total length, so the resources are collected in a buffer of
    // their own first.
    Put32(b, (uint32_t)res.size(), true);
    b.insert(b.end(), res.begin(), res.end());
    Bytes layers = {0, 0, 0, 0, 0, 0, 0, 0}; // something to skip
    Put32(b, (uint32_t)layers.size(), true);
    b.insert(b.end(), layers.begin(), layers.end());
    Put16(b, rle ? 1 : 0, true);
    // One-bit rows are rounded up to whole bytes, so 11 pixels take 2; the other depths come out
    // whole.
    size_t rowBytes = depth == 1 ? (w + 7) / 8 : (size_t)w * depth / 8;
    if (!rle) {
        for (auto &p : planes)
            b.insert(b.end(), p.begin(), p.end());
        return b;
    }
    // The packed length of every row of every plane comes before any packed data, so the two are
    // collected apart. Three planes of three rows make nine entries, or 18 bytes.
    Bytes table, data;
    for (auto &p : planes)
        for (int y = 0; y < h; y++) {
            Bytes row;
            PackBitsLiteral(&p[y * rowBytes], rowBytes, row);
            Put16(table, (uint32_t)row.size(), true);
            data.insert(data.end(), row.begin(), row.end());
        }
    b.insert(b.end(), table.begin(), table.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

static Bytes Plane8(const Image &im, int c)
{
    Bytes p((size_t)im.w * im.h);
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++)
            p[(size_t)y * im.w + x] = (uint8_t)im.At(x, y, c);
    return p;
}

std::vector<Fixture> PsdFixtures()
{
    std::vector<Fixture> out;
    const int W = 5, H = 3;
    // A resolution resource: both directions are 16.16 fixed-point numbers, so 300 dpi is 300
    // shifted left by 16. The ones after them select units, with 1 standing for pixels per inch.
    Bytes resInfo;
    Put32(resInfo, 300u << 16, true);
    Put16(resInfo, 1, true);
    Put16(resInfo, 1, true);
    Put32(resInfo, 300u << 16, true);
    Put16(resInfo, 1, true);
    Put16(resInfo, 1, true);
    {
        Image im = Pattern8(W, H, 31);
        // Five equal red bytes in the top row pack into FC 4D, so the file holds a run as well as
        // literals.
        for (int x = 0; x < W; x++)
            im.px[(size_t)x * 3] = 77; // a run in the red plane
        // The profile has 301 bytes, an odd length, so this file also contains a resource that
        // needs its pad byte.
        out.push_back({"psd-rgb8-rle", 10,
                       PsdFile(W, H, 3, 8, 3, {}, {{1005, resInfo}, {1039, FakeProfile(301, 1)}},
                               {Plane8(im, 0), Plane8(im, 1), Plane8(im, 2)}, true),
                       im, 24, 300});
    }
    {
        Image im = Pattern16(W, H, 32);
        std::vector<Bytes> planes(3);
        for (int c = 0; c < 3; c++)
            for (int y = 0; y < H; y++)
                for (int x = 0; x < W; x++)
                    Put16(planes[c], im.At(x, y, c), true);
        out.push_back({"psd-rgb16-raw", 10, PsdFile(W, H, 3, 16, 3, {}, {}, planes, false), im, 48, 72});
        // with an alpha channel after the colours: ignored
        Bytes alpha((size_t)W * H * 2, 0x11);
        // Added only after the raw file above has been built, so that one keeps three planes and
        // the packed one gets four.
        planes.push_back(alpha);
        out.push_back({"psd-rgba16-rle", 10, PsdFile(W, H, 4, 16, 3, {}, {}, planes, true), im, 64, 72});
    }
    {
        Image im = Pattern8(W, H, 33);
        for (size_t i = 0; i < im.px.size(); i += 3)
            im.px[i + 1] = im.px[i + 2] = im.px[i];
        out.push_back({"psd-grey8", 10, PsdFile(W, H, 1, 8, 1, {}, {}, {Plane8(im, 0)}, false), im});
    }
    {
        auto pal = Palette(256, 34);
        auto idx = Indices(W, H, 256, 35, false);
        Image im = FromIndices(W, H, idx, pal);
        // The colour table is stored by component: 256 reds, then 256 greens, then 256 blues.
        Bytes cd(768);
        for (int i = 0; i < 256; i++) {
            cd[i] = (uint8_t)(pal[i] >> 16);
            cd[256 + i] = (uint8_t)(pal[i] >> 8);
            cd[512 + i] = (uint8_t)pal[i];
        }
        Bytes plane(idx.begin(), idx.end());
        out.push_back({"psd-indexed", 10, PsdFile(W, H, 1, 8, 2, cd, {}, {plane}, true), im});
    }
    {   // CMYK, stored inverted (255 = no ink)
        Image ink = Pattern8(W, H, 36);
        Bytes k((size_t)W * H);
        uint32_t seed = 37;
        for (auto &v : k)
            v = (uint8_t)Next(seed);
        Image im;
        im.w = W;
        im.h = H;
        im.px.resize(ink.px.size());
        // As the stored values are inverted, a colour is the product of its plane and the black
        // plane, scaled back and rounded: 200 and 128 give (25600 + 127) / 255 = 100.
        for (size_t i = 0; i < (size_t)W * H; i++)
            for (int c = 0; c < 3; c++)
                im.px[i * 3 + c] = (uint16_t)((ink.px[i * 3 + c] * k[i] + 127) / 255);
        out.push_back({"psd-cmyk8-rle", 10,
                       PsdFile(W, H, 4, 8, 4, {}, {}, {Plane8(ink, 0), Plane8(ink, 1), Plane8(ink, 2), k}, true), im});
    }
    {   // bitmap: 1 is black
        auto idx = Indices(W + 6, H, 2, 38, false);
        int w = W + 6;
        Image im = FromIndices(w, H, idx, {0xFFFFFF, 0x000000});
        // Eleven pixels take two bytes per row, with no padding beyond the whole byte.
        Bytes plane((size_t)((w + 7) / 8) * H, 0);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < w; x++)
                if (idx[(size_t)y * w + x])
                    plane[(size_t)y * ((w + 7) / 8) + x / 8] |= (uint8_t)(0x80 >> (x & 7));
        out.push_back({"psd-bitmap", 10, PsdFile(w, H, 1, 1, 0, {}, {}, {plane}, false), im});
    }
    return out;
}

// --------------------------------------------------------------------- PCD
std::vector<Fixture> PcdFixtures()
{
    std::vector<Fixture> out;
    const int W = 768, H = 512;
    for (int rotate : {0, 3}) {
        // The picture starts 96 x 2048 = 196,608 bytes in. Full-size brightness and two
        // quarter-size colour planes add 768 x 512 x 3 / 2 = 589,824 bytes.
        Bytes f(96 * 0x800 + W * H * 3 / 2, 0);
        memcpy(&f[0x800], "PCD_IPI", 7);
        f[0x0E02] = (uint8_t)rotate;
        uint32_t seed = 41;
        std::vector<uint8_t> Y((size_t)W * H);
        // A ramp across the row plus 0 to 15 of noise. From column 723 on the sum can pass 255 and
        // wraps to a small number; the expected image is computed from the wrapped value, so both
        // still agree.
        for (size_t i = 0; i < Y.size(); i++)
            Y[i] = (uint8_t)((i % W) / 3 + (Next(seed) & 15));
        // Each pair of rows takes 2304 bytes: two brightness rows of 768, then 384 bytes for each
        // of the two colour components, which are halved in both directions.
        for (int pair = 0; pair < H / 2; pair++) {
            uint8_t *p = &f[96 * 0x800 + (size_t)pair * W * 3];
            memcpy(p, &Y[(size_t)pair * 2 * W], W);
            memcpy(p + W, &Y[(size_t)(pair * 2 + 1) * W], W);
            memset(p + 2 * W, 156, W / 2); // neutral chroma
            memset(p + 2 * W + W / 2, 137, W / 2);
        }
        Image im;
        bool quarter = rotate == 3;
        // The turned image is 512 wide and 768 high. Its width must be set before the loop below,
        // which uses it to place pixels: (0, 0) lands at (511, 0).
        im.w = quarter ? H : W;
        im.h = quarter ? W : H;
        im.px.resize((size_t)W * H * 3);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                // With neutral colour, red, green and blue are all 1.3584 times the brightness,
                // rounded and limited to 255: 100 gives 136, and anything from 188 up gives 255.
                double v = 1.3584 * Y[(size_t)y * W + x];
                uint16_t g = (uint16_t)(v >= 255 ? 255 : std::lround(v));
                // a quarter turn clockwise: (x, y) -> (H-1-y, x)
                int dx = quarter ? H - 1 - y : x, dy = quarter ? x : y;
                for (int c = 0; c < 3; c++)
                    im.px[((size_t)dy * im.w + dx) * 3 + c] = g;
            }
        out.push_back({rotate ? "pcd-turned" : "pcd", 16, f, im});
    }
    return out;
}

// -------------------------------------------------------------------- TIFF
static TiffTag Tag(uint16_t tag, uint16_t type, std::vector<uint32_t> vals, bool be)
{
    TiffTag t{tag, type, (uint32_t)vals.size(), {}};
    for (uint32_t v : vals) {
        if (type == 3)
            Put16(t.value, v, be);
        else
            Put32(t.value, v, be);
    }
    return t;
}

// Numerator and denominator make one value of eight bytes, too long for the entry itself, so
// WriteIfd stores it behind the directory.
static TiffTag Rational(uint16_t tag, uint32_t num, uint32_t den, bool be)
{
    TiffTag t{tag, 5, 1, {}};
    Put32(t.value, num, be);
    Put32(t.value, den, be);
    return t;
}

// The count includes the closing zero, so a two-letter string has count 3.
static TiffTag Ascii(uint16_t tag, const std::string &s)
{
    TiffTag t{tag, 2, (uint32_t)s.size() + 1, Bytes(s.begin(), s.end())};
    t.value.push_back(0);
    return t;
}

// Writes one IFD at the end of b (word aligned) with its large values after it;
// returns the IFD's offset. Offsets of the next IFD: 0.
static uint32_t WriteIfd(Bytes &b, std::vector<TiffTag> tags, bool be)
{
    // TIFF wants directory entries in ascending tag order. The list is a copy, so callers can add
    // tags in whatever order suits them.
    std::sort(tags.begin(), tags.end(), [](const TiffTag &a, const TiffTag &c) { return a.tag < c.tag; });
    if (b.size() & 1)
        b.push_back(0);
    uint32_t at = (uint32_t)b.size();
    // Large values start after the count (2 bytes), the entries (12 each) and the next offset (4).
    // A directory of 10 entries at offset 8 has its values from 134 on.
    size_t valuesAt = at + 2 + 12 * tags.size() + 4;
    Bytes values;
    Put16(b, (uint32_t)tags.size(), be);
    for (auto &t : tags) {
        Put16(b, t.tag, be);
        Put16(b, t.type, be);
        Put32(b, t.count, be);
        // Up to four bytes sit in the entry itself, at its start and filled up with zeros. The
        // value already has its byte order, so a big-endian short 3 reads 00 03 00 00.
        if (t.value.size() <= 4) {
            Bytes v = t.value;
            v.resize(4, 0);
            b.insert(b.end(), v.begin(), v.end());
        } else {
            Put32(b, (uint32_t)(valuesAt + values.size()), be);
            values.insert(values.end(), t.value.begin(), t.value.end());
            // Keeps the next large value on an even offset, provided the area starts on one, which
            // the alignment above ensures.
            if (values.size() & 1)
                values.push_back(0);
        }
    }
    Put32(b, 0, be);
    b.insert(b.end(), values.begin(), values.end());
    return at;
}

// Layout: an 8-byte header, the data, the Exif directory if there is one, and the main directory.
// The data must stay directly behind the header, because TiffRaw computes its strip offsets from
// 8.
static Bytes TiffLayout(bool be, std::vector<TiffTag> ifd0, const std::vector<TiffTag> &exif, const Bytes &data)
{
    Bytes b;
    if (be)
        b.insert(b.end(), {'M', 'M', 0, 42});
    else
        b.insert(b.end(), {'I', 'I', 42, 0});
    Put32(b, 0, be);
    b.insert(b.end(), data.begin(), data.end());
    // The Exif directory has to be written before the main one, which stores its offset in tag
    // 34665.
    if (!exif.empty()) {
        uint32_t exifAt = WriteIfd(b, exif, be);
        ifd0.push_back(Tag(34665, 4, {exifAt}, be));
    }
    uint32_t at = WriteIfd(b, ifd0, be);
    // Replaces the zero written in the header, now that the main directory's position is known.
    Set32(b, 4, at, be);
    return b;
}

// The result starts at the TIFF header, without the "Exif" prefix that a JPEG segment puts before
// it.
Bytes ExifBlock(bool be, int orientation, const std::string &make, const std::string &model, int iso,
                int colourSpace)
{
    std::vector<TiffTag> ifd0 = {Ascii(271, make), Ascii(272, model), Tag(274, 3, {(uint32_t)orientation}, be),
                                 Rational(282, 72, 1, be), Rational(283, 72, 1, be), Tag(296, 3, {2}, be)};
    std::vector<TiffTag> exif = {Tag(34855, 3, {(uint32_t)iso}, be), Tag(40961, 3, {(uint32_t)colourSpace}, be)};
    return TiffLayout(be, ifd0, exif, {});
}

// General TIFF: samples in file order (contig rows, or planes one after another).
static Bytes TiffRaw(int w, int h, int bps, int spp, int photometric, bool planar, int rps, bool be,
                     const Bytes &samples, std::vector<TiffTag> extra, const std::vector<TiffTag> &exif)
{
    // A row is rounded up to whole bytes: 11 one-bit pixels take 2. Planar rows hold one
    // component, contiguous rows all of them.
    size_t rowBytes = ((size_t)w * (planar ? 1 : spp) * bps + 7) / 8;
    int planes = planar ? spp : 1;
    // Rounds up, so five rows in strips of two make three strips, the last with one row. For 7 RGB
    // pixels of 8 bits the offsets are 8, 50 and 92 and the sizes 42, 42 and 21. rps must be at
    // least 1.
    int strips = (h + rps - 1) / rps;
    std::vector<uint32_t> offsets, counts;
    for (int p = 0; p < planes; p++)
        for (int s = 0; s < strips; s++) {
            int rows = std::min(rps, h - s * rps);
            // Offsets and sizes come from the stated dimensions and not from the length of
            // samples, so a caller that passes too few bytes gets a file whose strips reach past
            // its end.
            offsets.push_back(8 + (uint32_t)((size_t)p * rowBytes * h + (size_t)s * rps * rowBytes));
            counts.push_back((uint32_t)(rows * rowBytes));
        }
    std::vector<uint32_t> bits(spp, (uint32_t)bps);
    // The tags from here on are appended to the caller's, so extra must not contain them as well.
    extra.push_back(Tag(256, 4, {(uint32_t)w}, be));
    extra.push_back(Tag(257, 4, {(uint32_t)h}, be));
    extra.push_back(Tag(258, 3, bits, be));
    extra.push_back(Tag(259, 3, {1}, be));
    extra.push_back(Tag(262, 3, {(uint32_t)photometric}, be));
    extra.push_back(Tag(273, 4, offsets, be));
    extra.push_back(Tag(277, 3, {(uint32_t)spp}, be));
    extra.push_back(Tag(278, 4, {(uint32_t)rps}, be));
    extra.push_back(Tag(279, 4, counts, be));
    extra.push_back(Tag(284, 3, {planar ? 2u : 1u}, be));
    return TiffLayout(be, extra, exif, samples);
}

// Tags in extra must have been made with the same byte order as be, since their values are copied
// as they are. An exifIso of zero or less leaves the Exif directory out.
Bytes MakeTiff(const Image &img, bool be, int rps, const std::vector<TiffTag> &extra, int exifIso, bool planar)
{
    Bytes samples;
    int bps = img.sixteen ? 16 : 8;
    // For planar files the image is walked three times, keeping one component each time; for
    // contiguous files one pass writes all three side by side.
    for (int p = 0; p < (planar ? 3 : 1); p++)
        for (int y = 0; y < img.h; y++)
            for (int x = 0; x < img.w; x++)
                for (int c = 0; c < 3; c++) {
                    if (planar && c != p)
                        continue;
                    uint16_t v = img.At(x, y, c);
                    if (bps == 16)
                        Put16(samples, v, be);
                    else
                        samples.push_back((uint8_t)v);
                }
    std::vector<TiffTag> exif;
    if (exifIso > 0)
        exif = {Tag(34855, 3, {(uint32_t)exifIso}, be), Tag(40961, 3, {1}, be)};
    return TiffRaw(img.w, img.h, bps, 3, 2, planar, rps, be, samples, extra, exif);
}

// Needs at least 80 bytes, because the fixed header fields are written without a check. The same
// length and seed give the same bytes, so a test can rebuild the profile to compare it.
Bytes FakeProfile(size_t n, uint8_t seed)
{
    Bytes p(n);
    uint32_t s = seed;
    for (auto &v : p)
        v = (uint8_t)Next(s);
    // a header that PNG writers accept for RGB data: version 2.1, monitor class, RGB
    // data, XYZ connection space, perceptual intent, D50 white, an empty tag table
    Set32(p, 0, (uint32_t)n, true);
    Set32(p, 8, 0x02100000, true);
    memcpy(&p[12], "mntrRGB XYZ ", 12);
    memcpy(&p[36], "acsp", 4);
    Set32(p, 64, 0, true);
    // The white point is stored as 16.16 fixed-point numbers: 0xF6D6 / 65536 = 0.9642, then 1.0,
    // then 0xD32D / 65536 = 0.8249.
    Set32(p, 68, 0x0000F6D6, true);
    Set32(p, 72, 0x00010000, true);
    Set32(p, 76, 0x0000D32D, true);
    // The tag count occupies bytes 128 to 131, so a shorter profile goes without it.
    if (n >= 132)
        Set32(p, 128, 0, true);
    return p;
}

std::vector<Fixture> TiffFixtures()
{
    std::vector<Fixture> out;
    {   // CMYK at 16 bits, as libtiff converts 8-bit CMYK: each colour is
        // (65535 - K) x (65535 - ink) / 65535, truncated:
        //   (0, 0, 0, 0) white; (65535, 0, 0, 0) cyan (0, 65535, 65535); K 65535 black;
        //   (1000, 20000, 40000, 5000): K' 60535, R 60535 x 64535 / 65535 = 59611.3 -> 59611,
        //   G 60535 x 45535 / 65535 = 42060.9 -> 42060, B 60535 x 25535 / 65535 = 23586.8 -> 23586
        const uint16_t inks[4][4] = {{0, 0, 0, 0}, {65535, 0, 0, 0}, {0, 0, 0, 65535}, {1000, 20000, 40000, 5000}};
        Image im;
        im.w = 2;
        im.h = 2;
        im.sixteen = true;
        im.px = {65535, 65535, 65535, 0, 65535, 65535, 0, 0, 0, 59611, 42060, 23586};
        // Both byte orders carry the same numbers and share one expected image, so a reader that
        // forgets to swap fails on one of them.
        for (bool be : {false, true}) {
            Bytes samples;
            for (auto &p : inks)
                for (uint16_t v : p)
                    Put16(samples, v, be);
            out.push_back({be ? "tiff-cmyk16-be" : "tiff-cmyk16-le", 6,
                           TiffRaw(2, 2, 16, 4, 5, false, 1, be, samples, {}, {}), im, 64, 0});
        }
    }
    const int W = 7, H = 5;
    {
        Image im = Pattern8(W, H, 51);
        out.push_back({"tiff-rgb8-le-strips", 6,
                       MakeTiff(im, false, 2, {Rational(282, 300, 1, false), Rational(283, 300, 1, false),
                                               Tag(296, 3, {2}, false)}),
                       im, 24, 300});
    }
    {
        Image im = Pattern16(W, H, 52);
        out.push_back({"tiff-rgb16-be", 6, MakeTiff(im, true, H, {}), im, 48, 72});
    }
    {
        Image im = Pattern8(W, H, 53);
        // With three rows per strip, each of the three planes has two strips, one of three rows
        // and one of two, making six offsets.
        out.push_back({"tiff-rgb8-planar", 6, MakeTiff(im, false, 3, {}, 0, true), im, 24});
    }
    {
        Image im = Pattern16(W, H, 54);
        Bytes s;
        for (size_t i = 0; i < im.px.size(); i += 3) {
            im.px[i + 1] = im.px[i + 2] = im.px[i];
            Put16(s, im.px[i]);
        }
        out.push_back({"tiff-grey16", 6, TiffRaw(W, H, 16, 1, 1, false, 2, false, s, {}, {}), im, 16});
    }
    {   // 1-bit, 0 is white
        int w = 11;
        auto idx = Indices(w, H, 2, 55, false);
        // Photometric 0 means that a zero bit is white, so white comes first in this palette.
        Image im = FromIndices(w, H, idx, {0xFFFFFF, 0x000000});
        size_t rb = (w + 7) / 8;
        Bytes s(rb * H, 0);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < w; x++)
                if (idx[(size_t)y * w + x])
                    s[y * rb + x / 8] |= (uint8_t)(0x80 >> (x & 7));
        out.push_back({"tiff-miniswhite1", 6, TiffRaw(w, H, 1, 1, 0, false, H, true, s, {}, {}), im, 1});
    }
    {   // 4-bit palette with a 16-bit colour map
        auto pal = Palette(16, 56);
        auto idx = Indices(W, H, 16, 57, false);
        Image im = FromIndices(W, H, idx, pal);
        // Multiplying by 257 repeats the byte, 0xAB to 0xABAB, and takes 255 to exactly 65535. The
        // colour map below is widened the same way, so the two match.
        for (auto &v : im.px)
            v = (uint16_t)(v * 257);
        im.sixteen = true;
        size_t rb = (W + 1) / 2;
        Bytes s(rb * H, 0);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                s[y * rb + x / 2] |= (uint8_t)(idx[(size_t)y * W + x] << (x & 1 ? 0 : 4));
        TiffTag cmap{320, 3, 48, {}};
        // The map is stored by component: 16 reds, then 16 greens, then 16 blues, 48 values in
        // all.
        for (int c = 0; c < 3; c++)
            for (int i = 0; i < 16; i++)
                Put16(cmap.value, (pal[i] >> (16 - 8 * c) & 255) * 257, false);
        out.push_back({"tiff-palette4", 6, TiffRaw(W, H, 4, 1, 3, false, 2, false, s, {cmap}, {}), im, 4});
    }
    {   // RGBA with unassociated alpha, composited over white
        Image src = Pattern8(W, H, 58);
        Image im = src;
        Bytes s;
        uint32_t seed = 59;
        for (size_t i = 0; i < (size_t)W * H; i++) {
            uint8_t a = (uint8_t)Next(seed);
            // The first two pixels cover the fully transparent and the fully opaque case whatever
            // the seed gives. The value is drawn before it is replaced, so the later pixels do not
            // shift.
            if (i == 0)
                a = 0;
            if (i == 1)
                a = 255;
            for (int c = 0; c < 3; c++)
                s.push_back((uint8_t)src.px[i * 3 + c]);
            s.push_back(a);
        }
        // composited at 16 bits: out = (c a + 65535 (65535 - a)) / 65535
        im.sixteen = true;
        for (size_t i = 0; i < (size_t)W * H; i++)
            for (int c = 0; c < 3; c++) {
                // Colour and alpha are widened to 16 bits before blending. Black at alpha 128 has
                // a = 32896, which leaves 65535 - 32896 = 32639 of white.
                uint32_t a = s[i * 4 + 3] * 257u, v = s[i * 4 + c] * 257u;
                im.px[i * 3 + c] = (uint16_t)(((uint64_t)v * a + 65535ull * (65535 - a) + 32767) / 65535);
            }
        // Tag 338 with value 2 declares the fourth sample as unassociated alpha, meaning the
        // colours are not multiplied by it.
        out.push_back({"tiff-rgba8-unassoc", 6,
                       TiffRaw(W, H, 8, 4, 2, false, H, false, s, {Tag(338, 3, {2}, false)}, {}), im, 32});
    }
    return out;
}

std::vector<Fixture> AllFixtures()
{
    std::vector<Fixture> all;
    // A new format has to be added to this list to be included; the order here is the order of the
    // result.
    for (auto make : {BmpFixtures, PcxFixtures, TgaFixtures, PsdFixtures, PcdFixtures, TiffFixtures}) {
        auto v = make();
        all.insert(all.end(), v.begin(), v.end());
    }
    return all;
}

// ------------------------------------------------------------- JPEG, PNG
Bytes InsertJpegSegments(const Bytes &jpeg, const std::vector<Segment> &segs)
{
    // New segments go right after the two-byte start marker, or after a leading APP0 segment,
    // which JFIF expects to come first. Its length counts from offset 4, so a length of 16 puts
    // them at 20. The data must reach that far; this is not checked.
    size_t at = 2;
    if (jpeg.size() > 6 && jpeg[2] == 0xFF && jpeg[3] == 0xE0)
        at = 4 + ((size_t)jpeg[4] << 8 | jpeg[5]);
    Bytes ins;
    for (auto &s : segs) {
        ins.push_back(0xFF);
        ins.push_back(s.code);
        // The length counts its own two bytes, so a segment can hold at most 65,533 bytes of data.
        Put16(ins, (uint32_t)s.data.size() + 2, true);
        ins.insert(ins.end(), s.data.begin(), s.data.end());
    }
    Bytes out(jpeg.begin(), jpeg.begin() + at);
    out.insert(out.end(), ins.begin(), ins.end());
    out.insert(out.end(), jpeg.begin() + at, jpeg.end());
    return out;
}

// Collects the APP0 to APP15 and comment segments without their marker and length. The walk ends
// at the start of scan, the end of image or a length that does not fit, and returns what it has
// found so far.
std::vector<Segment> JpegSegments(const Bytes &j)
{
    std::vector<Segment> out;
    size_t i = 2;
    while (i + 4 <= j.size() && j[i] == 0xFF) {
        uint8_t code = j[i + 1];
        if (code == 0xDA || code == 0xD9)
            break;
        size_t len = (size_t)j[i + 2] << 8 | j[i + 3];
        // A length below 2 cannot even cover its own field, and stepping by it would lose the
        // marker positions.
        if (i + 2 + len > j.size() || len < 2)
            break;
        if ((code >= 0xE0 && code <= 0xEF) || code == 0xFE)
            out.push_back({code, Bytes(j.begin() + i + 4, j.begin() + i + 2 + len)});
        i += 2 + len;
    }
    return out;
}

// Pass an earlier result as crc to continue over further data; both inversions cancel out between
// calls. Starting from 0, the digits 123456789 give 0xCBF43926.
uint32_t Crc32(const uint8_t *p, size_t n, uint32_t crc)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; i++)
        crc = table[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

Bytes InsertPngChunk(const Bytes &png, const char *type, const Bytes &data)
{
    // Signature 8, length and type 8, header data 13 and checksum 4 make 33. The input must be at
    // least that long and start with its IHDR chunk, which PNG requires to come first.
    size_t at = 8 + 8 + 13 + 4; // after IHDR
    Bytes c;
    Put32(c, (uint32_t)data.size(), true);
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, so it starts four bytes in.
    Put32(c, Crc32(c.data() + 4, c.size() - 4), true);
    Bytes out(png.begin(), png.begin() + at);
    out.insert(out.end(), c.begin(), c.end());
    out.insert(out.end(), png.begin() + at, png.end());
    return out;
}

// Returns the data of the first chunk of that type without checking its checksum. A missing chunk
// and one without data both give an empty result.
Bytes PngChunk(const Bytes &png, const char *type)
{
    size_t i = 8;
    while (i + 12 <= png.size()) {
        // Length, type and checksum take 12 bytes around the data; the next chunk starts 12 + len
        // further on.
        size_t len = (size_t)png[i] << 24 | (size_t)png[i + 1] << 16 | (size_t)png[i + 2] << 8 | png[i + 3];
        if (i + 12 + len > png.size())
            break;
        if (!memcmp(&png[i + 4], type, 4))
            return Bytes(png.begin() + i + 8, png.begin() + i + 8 + len);
        i += 12 + len;
    }
    return {};
}

// ------------------------------------------------------------ hostile files
Bytes RleBmp(int w, int h, const Bytes &stream)
{
    // The stream is stored unchanged, so it may be malformed on purpose. With four colours it
    // starts at 14 + 40 + 16 = 70.
    std::vector<uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    return BmpFile(w, h, 8, 1, pal, stream, 40, nullptr, 0);
}

Bytes RleDeltaOverflowBmp(size_t deltas)
{
    // each delta moves 255 columns right and no row up: 8.4 million of them carry a
    // 32-bit column past 2^31; then one pixel and the end of the image
    Bytes stream;
    stream.reserve(deltas * 4 + 4);
    for (size_t i = 0; i < deltas; i++)
        stream.insert(stream.end(), {0, 2, 0xFF, 0});
    // 01 03 is one pixel of index 3, and 00 01 ends the bitmap.
    stream.insert(stream.end(), {1, 3, 0, 1});
    return RleBmp(16, 16, stream);
}

Bytes ShortRleBmp()
{
    // 8288 x 29293 pixels declared (242 million), then 78 bytes of runs without an end:
    // 148 bytes in all
    Bytes stream;
    // Thirty-nine runs of 255 give 9,945 pixels, little more than one row of 8,288.
    for (int i = 0; i < 39; i++)
        stream.insert(stream.end(), {0xFF, (uint8_t)(i & 3)});
    return RleBmp(8288, 29293, stream);
}

Bytes ShortCmykTiff()
{
    // 16384 x 16384 CMYK in one uncompressed strip that states its full size (1 GiB),
    // with 1,000 bytes of it in the file
    Bytes samples(1000, 0x40);
    // TiffRaw derives the strip size from the dimensions, which is how the file can promise far
    // more than the 1,000 bytes passed in.
    Bytes t = TiffRaw(16384, 16384, 8, 4, 5, false, 16384, false, samples, {}, {});
    return t;
}

Bytes ExifAmplification(int entries, uint32_t valueBytes, bool twoTags, int directories)
{
    // a TIFF structure (little-endian): `directories` IFDs chained by their next
    // offsets, each of `entries` ASCII entries that all point at one value of
    // valueBytes bytes; the tags are all Make, or Make and Model in turn
    Bytes b = {'I', 'I', 42, 0, 8, 0, 0, 0};
    // Each directory has a 2-byte count, 12 bytes per entry and a 4-byte next offset. With one
    // directory of 100 entries and a value of 1,000 bytes, the file has 2,214 bytes but refers to
    // 100,000. The count field limits entries to 65,535.
    const uint32_t ifdBytes = 2 + 12u * (uint32_t)entries + 4;
    const uint32_t valueAt = 8 + ifdBytes * (uint32_t)directories;
    for (int d = 0; d < directories; d++) {
        Put16(b, (uint32_t)entries);
        for (int e = 0; e < entries; e++) {
            Put16(b, twoTags && (e & 1) ? 272 : 271);
            Put16(b, 2);
            Put32(b, valueBytes);
            // Every entry points to the same offset. valueBytes has to be above 4, as shorter
            // values are read from the entry itself.
            Put32(b, valueAt);
        }
        // The last directory stores 0, which ends the chain.
        Put32(b, d + 1 < directories ? 8 + ifdBytes * (uint32_t)(d + 1) : 0);
    }
    // Appends the shared value as a string of A; its last byte then becomes the closing zero.
    b.resize(valueAt + valueBytes, 'A');
    b.back() = 0;
    return b;
}

// ----------------------------------------------------- files that are refused
Bytes FloatTiff()
{
    // 2 x 1 RGB of 32-bit floating-point samples (SampleFormat 3)
    Bytes samples(2 * 3 * 4, 0);
    // The SampleFormat tag alone tells these 32-bit samples from integers.
    return TiffRaw(2, 1, 32, 3, 2, false, 1, false, samples, {Tag(339, 3, {3, 3, 3}, false)}, {});
}

Bytes PsbFile()
{
    // Relies on the 8-bit RGB file being first in PsdFixtures. The version is big-endian at offset
    // 4, so byte 5 is its low half.
    Bytes p = PsdFixtures()[0].file;
    p[5] = 2; // version 2: the large-document format
    return p;
}

Bytes LabPsd()
{
    Bytes p = PsdFixtures()[0].file;
    // The colour mode is the last header field, at offset 24, with its low byte at 25.
    p[25] = 9; // colour mode 9: Lab
    return p;
}

// ------------------------------------------------------------ damaged copies
std::vector<Bytes> Truncations(const Bytes &f)
{
    // The set sorts the lengths and drops duplicates, and only those below the file's size are
    // used, so each result is a true prefix. A 10-byte file is cut at 0, 1, 2, 3, 4, 5, 7, 8 and
    // 9; an empty file gives no copies.
    std::set<size_t> cuts = {0, 1, 2, 3, 4, 8, 12, 16, 18, 20, 26, 32, 54, 64, 100, 128, 256, 512, 2048, 2100};
    size_t n = f.size();
    for (size_t k : {n / 8, n / 4, n / 2, 3 * n / 4, n > 64 ? n - 64 : 0, n > 16 ? n - 16 : 0, n > 2 ? n - 2 : 0,
                     n > 1 ? n - 1 : 0})
        cuts.insert(k);
    std::vector<Bytes> out;
    for (size_t c : cuts)
        if (c < n)
            out.emplace_back(f.begin(), f.begin() + c);
    return out;
}

// Equal arguments give equal damage, and the length stays the same. changes is an upper limit: a
// position may be hit twice, or get the value it already had.
Bytes Mutate(const Bytes &f, uint32_t seed, int changes)
{
    Bytes m = f;
    if (m.empty())
        return m;
    for (int i = 0; i < changes; i++) {
        size_t at = Next(seed) % m.size();
        // most damage lands in the header, where the sizes and offsets are
        if (i % 2 == 0 && m.size() > 64)
            at %= 64;
        // The two lowest bits choose the kind of damage: a quarter become 0xFF, a quarter 0x00 and
        // the rest a byte taken from higher bits of the same number.
        uint32_t r = Next(seed);
        m[at] = (r & 3) == 0 ? 0xFF : (r & 3) == 1 ? 0x00 : (uint8_t)(r >> 8);
    }
    return m;
}

// ---------------------------------------------------------------- corpus
std::vector<std::string> CorpusFiles(const std::string &root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    // Failures go into ec instead of being thrown here, so a root that does not exist gives an
    // empty list.
    fs::recursive_directory_iterator it(fs::path(root), fs::directory_options::follow_directory_symlink, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        auto size = it->file_size(ec);
        // Skips files above 16 MiB and those whose size cannot be read. The following increment
        // resets ec, so one such file does not end the walk.
        if (ec || size > (16u << 20))
            continue;
        out.push_back(it->path().string());
    }
    // Directory order is unspecified, so sorting keeps the order of runs the same.
    std::sort(out.begin(), out.end());
    return out;
}

Bytes ReadFileBytes(const std::string &path)
{
    // A file that cannot be opened gives an empty result, the same as an empty file.
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string &path, const Bytes &data)
{
    // Existing content is replaced. If the file cannot be opened, the stream stays in its failed
    // state through the write and the result is false.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write((const char *)data.data(), (std::streamsize)data.size());
    return (bool)f;
}

} // namespace qvfix
