// Truevision TGA: colour-mapped, true-colour (15, 16, 24, 32 bits) and grey images,
// uncompressed or run-length encoded, in any of the four row and column orders. Where
// the descriptor gives 8 alpha bits (32-bit colour, 16-bit grey) the pixels are
// composited over white.
#include "qvi_internal.h"

#include <cstring>

namespace qvi {

namespace {

void Decode16(uint16_t v, uint8_t *d)
{
    int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    d[0] = (uint8_t)((r * 255 + 15) / 31);
    d[1] = (uint8_t)((g * 255 + 15) / 31);
    d[2] = (uint8_t)((b * 255 + 15) / 31);
}

} // namespace

uint8_t *ReadTGA(Source &s, int *wOut, int *hOut, int bitsPerPixel)
{
    uint8_t hd[18];
    if (!s.ReadExact(hd, sizeof hd)) {
        SetError("Not a TGA file");
        return nullptr;
    }
    int idLen = hd[0], cmType = hd[1], type = hd[2];
    int cmFirst = Le16(hd + 3), cmLen = Le16(hd + 5), cmBits = hd[7];
    int w = Le16(hd + 12), h = Le16(hd + 14), depth = hd[16], desc = hd[17];
    bool rle = type >= 9;
    int base = rle ? type - 8 : type;
    if (cmType > 1 || (base != 1 && base != 2 && base != 3)) {
        SetError("TGA image type %d is not supported", type);
        return nullptr;
    }
    if (base == 1 && (cmType != 1 || cmLen == 0 || (depth != 8 && depth != 16))) {
        SetError("The TGA colour map is missing or invalid");
        return nullptr;
    }
    if (base == 2 && depth != 15 && depth != 16 && depth != 24 && depth != 32) {
        SetError("TGA colour depth %d is not supported", depth);
        return nullptr;
    }
    if (base == 3 && depth != 8 && depth != 16) {
        SetError("TGA grey depth %d is not supported", depth);
        return nullptr;
    }
    if (cmType == 1 && cmBits != 15 && cmBits != 16 && cmBits != 24 && cmBits != 32) {
        SetError("TGA colour map depth %d is not supported", cmBits);
        return nullptr;
    }
    {
        // raw pixels must all be there; a run packet covers at most 128 pixels
        uint64_t pixels = (uint64_t)w * h, pb = (depth + 7) / 8;
        uint64_t least = rle ? pixels / 128 * (1 + pb) : pixels * pb;
        if (least > s.Size() - s.Tell()) {
            SetError("The TGA data is incomplete");
            return nullptr;
        }
    }
    PixelSink out;
    if (!out.Init((uint64_t)w, (uint64_t)h, bitsPerPixel))
        return nullptr;
    if (!s.Seek(s.Tell() + idLen)) {
        SetError("The TGA file is incomplete");
        return nullptr;
    }
    // colour map (read even for true-colour images that carry one, to skip it)
    std::vector<uint8_t> map;
    if (cmType == 1) {
        int eb = (cmBits + 7) / 8;
        std::vector<uint8_t> raw((size_t)cmLen * eb);
        if (!s.ReadExact(raw.data(), raw.size())) {
            SetError("The TGA colour map is incomplete");
            return nullptr;
        }
        map.resize((size_t)cmLen * 3);
        for (int i = 0; i < cmLen; i++) {
            const uint8_t *e = &raw[(size_t)i * eb];
            uint8_t *d = &map[(size_t)i * 3];
            if (eb == 2)
                Decode16(Le16(e), d);
            else {
                d[0] = e[2];
                d[1] = e[1];
                d[2] = e[0];
            }
        }
    }
    const int pb = (depth + 7) / 8;
    const bool topDown = (desc & 0x20) != 0, rightToLeft = (desc & 0x10) != 0;
    // 8 alpha bits: the fourth byte of 32-bit colour, the second of 16-bit grey
    const int alphaBits = desc & 0x0F;
    const int alphaAt = alphaBits == 8 && base == 2 && pb == 4 ? 3 : alphaBits == 8 && base == 3 && pb == 2 ? 1 : -1;
    const uint64_t dataAt = s.Tell();

    // decodes the pixel stream into colours, pixel by pixel in file order; with alpha, over
    // white. sawAlpha tells whether any pixel had an alpha above 0.
    std::vector<uint8_t> row((size_t)w * 3);
    uint8_t buf[1 << 14];
    auto decode = [&](bool withAlpha, bool &sawAlpha) -> bool {
        size_t bufLen = 0, bufPos = 0;
        auto next = [&](uint8_t *p, int n) -> bool {
            for (int i = 0; i < n; i++) {
                if (bufPos == bufLen) {
                    bufLen = s.Read(buf, sizeof buf);
                    bufPos = 0;
                    if (!bufLen)
                        return false;
                }
                p[i] = buf[bufPos++];
            }
            return true;
        };
        auto colour = [&](const uint8_t *p, uint8_t *d) {
            switch (base) {
            case 1: {
                int i = (pb == 1 ? p[0] : Le16(p)) - cmFirst;
                if (i >= 0 && i < cmLen)
                    memcpy(d, &map[(size_t)i * 3], 3);
                else
                    memset(d, 0, 3);
                break;
            }
            case 2:
                if (pb == 2)
                    Decode16(Le16(p), d);
                else {
                    d[0] = p[2];
                    d[1] = p[1];
                    d[2] = p[0];
                }
                break;
            default: memset(d, p[0], 3); break; // grey (16 bits: grey and alpha)
            }
            if (withAlpha) {
                const uint8_t alpha = p[alphaAt];
                sawAlpha = sawAlpha || alpha != 0;
                for (int k = 0; k < 3; k++)
                    d[k] = OverWhite8(d[k], alpha);
            }
        };
        int runLeft = 0;
        bool runRepeat = false;
        uint8_t px[4] = {0, 0, 0, 0};
        for (int r = 0; r < h; r++) {
            for (int c = 0; c < w; c++) {
                if (rle && runLeft == 0) {
                    uint8_t ph;
                    if (!next(&ph, 1)) {
                        SetError("The TGA data is incomplete");
                        return false;
                    }
                    runRepeat = (ph & 0x80) != 0;
                    runLeft = (ph & 0x7F) + 1;
                    if (runRepeat && !next(px, pb)) {
                        SetError("The TGA data is incomplete");
                        return false;
                    }
                }
                if (!rle || !runRepeat) {
                    if (!next(px, pb)) {
                        SetError("The TGA data ends at row %d of %d", r, h);
                        return false;
                    }
                }
                if (rle)
                    runLeft--;
                int x = rightToLeft ? w - 1 - c : c;
                colour(px, &row[(size_t)x * 3]);
            }
            out.PutRow8(topDown ? r : h - 1 - r, row.data());
            if ((r & 63) == 0)
                ReportProgress(r, h);
        }
        return true;
    };
    bool sawAlpha = false;
    if (!decode(alphaAt >= 0, sawAlpha))
        return nullptr;
    // an alpha of 0 everywhere is a writer's unused byte, not a picture that is all
    // transparent: the colours are read again as they are
    if (alphaAt >= 0 && !sawAlpha && !(s.Seek(dataAt) && decode(false, sawAlpha)))
        return nullptr;
    ReportProgress(h, h);
    return out.Detach(wOut, hOut);
}

} // namespace qvi
