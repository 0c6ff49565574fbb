// Kodak Photo CD image packs: the base image (768 x 512), stored uncompressed as
// PhotoYCC with chroma at half resolution. The higher resolutions of a pack are
// Huffman-coded residuals on top of the base and are not decoded: every resolution
// index gives the base image, turned upright by the pack's orientation.
#include "qvi.h"

#include <cmath>
#include <cstring>

namespace qvi {

static const uint64_t kPcdBaseOffset = 96 * 0x800; // sector 96
static const int kPcdW = 768, kPcdH = 512;

static uint8_t Clamp255(double v)
{
    if (v <= 0)
        return 0;
    if (v >= 255)
        return 255;
    return (uint8_t)std::lround(v);
}

// PhotoYCC to RGB: luma 1.3584 x Y, chroma centred on 156 (C1) and 137 (C2).
void PhotoYccToRgb(uint8_t y, uint8_t c1, uint8_t c2, uint8_t *rgb)
{
    double L = 1.3584 * y;
    double cb = 2.2179 * (c1 - 156.0);
    double cr = 1.8215 * (c2 - 137.0);
    rgb[0] = Clamp255(L + cr);
    rgb[1] = Clamp255(L - 0.194 * cb - 0.509 * cr);
    rgb[2] = Clamp255(L + cb);
}

uint8_t *ReadPCD(Source &s, int *wOut, int *hOut, int bitsPerPixel, int resolution)
{
    (void)resolution;
    uint64_t base = s.Tell();
    uint8_t hd[0x0E03];
    if (!s.ReadExact(hd, sizeof hd) || memcmp(hd + 0x800, "PCD_IPI", 7) != 0) {
        SetError("Not a Photo CD image pack");
        return nullptr;
    }
    int rotate = hd[0x0E02] & 3; // 0 upright, 1 quarter turn anticlockwise, 2 half, 3 clockwise
    const size_t W = kPcdW, H = kPcdH;
    std::vector<uint8_t> ycc(W * H * 3 / 2);
    if (!s.ReadAt(base + kPcdBaseOffset, ycc.data(), ycc.size())) {
        SetError("The Photo CD base image is incomplete");
        return nullptr;
    }
    // rows come in pairs: two luma rows, then one row of C1 and one of C2 at half width
    std::vector<uint8_t> rgb(W * H * 3);
    for (size_t pair = 0; pair < H / 2; pair++) {
        const uint8_t *p = &ycc[pair * W * 3];
        const uint8_t *y0 = p, *y1 = p + W, *c1 = p + 2 * W, *c2 = p + 2 * W + W / 2;
        for (size_t x = 0; x < W; x++) {
            PhotoYccToRgb(y0[x], c1[x / 2], c2[x / 2], &rgb[((pair * 2) * W + x) * 3]);
            PhotoYccToRgb(y1[x], c1[x / 2], c2[x / 2], &rgb[((pair * 2 + 1) * W + x) * 3]);
        }
    }
    bool quarter = rotate == 1 || rotate == 3;
    PixelSink out;
    if (!out.Init(quarter ? H : W, quarter ? W : H, bitsPerPixel))
        return nullptr;
    if (rotate == 0) {
        for (size_t y = 0; y < H; y++)
            out.PutRow8((int)y, &rgb[y * W * 3]);
    } else {
        int turn = rotate == 3 ? 0 : rotate == 2 ? 1 : 2;
        std::vector<uint8_t> turned(rgb.size());
        size_t dstRow = (quarter ? H : W) * 3;
        QuickRotate(rgb.data(), (int)W, (int)H, (int)(W * 3), turned.data(), (int)dstRow, turn, 3);
        for (int y = 0; y < out.Height(); y++)
            out.PutRow8(y, &turned[(size_t)y * dstRow]);
    }
    ReportProgress(1, 1);
    return out.Detach(wOut, hOut);
}

} // namespace qvi
