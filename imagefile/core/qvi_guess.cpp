// The file-type guess: by the signature at the source's current position, which it
// leaves unchanged. TGA has no signature and is tried last, by a plausible header.
#include "qvi.h"

#include <cstring>

namespace qvi {

// The source's first 0x808 bytes are read once and held against one format after another. The
// first match wins, so the order of the tests counts: fixed signatures mostly come first, the
// looser PCX field checks later, and LooksLikeTGA gets just what the others declined. When nothing
// fits, Unknown sets the error text and supplies the return value in one step.
static bool LooksLikeTGA(const uint8_t *h, size_t n, uint64_t fileSize)
{
    if (n < 18)
        return false;
    uint8_t idLen = h[0], cmType = h[1], type = h[2];
    uint16_t cmLen = Le16(h + 5);
    uint8_t cmBits = h[7];
    uint16_t w = Le16(h + 12), hgt = Le16(h + 14);
    uint8_t depth = h[16], desc = h[17];
    if (cmType > 1 || w == 0 || hgt == 0 || (desc & 0xC0) != 0)
        return false;
    bool mapped = type == 1 || type == 9;
    bool truecolour = type == 2 || type == 10;
    bool grey = type == 3 || type == 11;
    if (!mapped && !truecolour && !grey)
        return false;
    if (mapped) {
        if (cmType != 1 || cmLen == 0 || (depth != 8 && depth != 16))
            return false;
    }
    // A truecolour or grey file may carry a colour map as well, so its entry size is checked for
    // every type before the sum below uses it.
    if (cmType == 1 && cmBits != 15 && cmBits != 16 && cmBits != 24 && cmBits != 32)
        return false;
    if (truecolour && depth != 15 && depth != 16 && depth != 24 && depth != 32)
        return false;
    if (grey && depth != 8 && depth != 16)
        return false;
    // The parts before the pixels must leave at least one byte: no id and 256 map entries of 24
    // bits give 18 + 256 * 3 = 786, so 787 bytes pass. Entries of 15 bits round up to 2 bytes.
    uint64_t header = 18ull + idLen + (cmType ? (uint64_t)cmLen * ((cmBits + 7) / 8) : 0);
    return fileSize > header;
}

static int Unknown()
{
    SetError("The file is not in an image format the program reads");
    return KIND_UNKNOWN;
}

int GuessFileType(Source &s)
{
    uint64_t start = s.Tell();
    uint8_t h[0x808];
    memset(h, 0, sizeof h);
    size_t n = s.Read(h, sizeof h);
    s.Seek(start);
    uint64_t size = s.Size() - start;
    // The tests without a length check of their own look at four bytes.
    if (n < 4)
        return Unknown();
    // Two letters are weak evidence, so the header size at offset 14 must also be a known one.
    if (h[0] == 'B' && h[1] == 'M' && n >= 18) {
        uint32_t hdr = Le32(h + 14);
        if (hdr == 12 || hdr == 16 || hdr == 40 || hdr == 52 || hdr == 56 || hdr == 64 ||
            hdr == 108 || hdr == 124)
            return KIND_BMP;
    }
    if (h[0] == 0xFF && h[1] == 0xD8 && h[2] == 0xFF)
        return KIND_JPEG;
    if (n >= 8 && !memcmp(h, "\x89PNG\r\n\x1a\n", 8))
        return KIND_PNG;
    if ((!memcmp(h, "II*\0", 4) || !memcmp(h, "MM\0*", 4) || !memcmp(h, "II+\0", 4) ||
         !memcmp(h, "MM\0+", 4)))
        return KIND_TIFF;
    if (!memcmp(h, "8BPS", 4))
        return KIND_PSD;
    if (n >= 0x807 && !memcmp(h + 0x800, "PCD_IPI", 7))
        return KIND_PCD;
    if (n >= 44 && Le32(h) == 1 && !memcmp(h + 40, " EMF", 4))
        return KIND_EMF;
    if (Le32(h) == 0x9AC6CDD7u)
        return KIND_WMF; // placeable metafile
    if (n >= 18 && (Le16(h) == 1 || Le16(h) == 2) && Le16(h + 2) == 9 &&
        (Le16(h + 4) == 0x0100 || Le16(h + 4) == 0x0300))
        return KIND_WMF;
    if (n >= 128 && h[0] == 0x0A && h[1] <= 5 && h[2] == 1 &&
        (h[3] == 1 || h[3] == 2 || h[3] == 4 || h[3] == 8) && h[65] >= 1 && h[65] <= 4 &&
        Le16(h + 66) > 0 && Le16(h + 8) >= Le16(h + 4) && Le16(h + 10) >= Le16(h + 6))
        return KIND_PCX;
    if (LooksLikeTGA(h, n, size))
        return KIND_TGA;
    return Unknown();
}

} // namespace qvi
