// Functions shared between the format files of the core (not part of its interface).
#pragma once

#include "qvi.h"

#include <cstring>

namespace qvi {

// Caller pixels may sit at any address: 16-bit samples are loaded byte-wise.
inline uint16_t LoadU16(const uint8_t *p)
{
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

inline uint32_t LoadU32(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

// A colour of 8 bits with an alpha of 8 bits over white, rounded to nearest.
inline uint8_t OverWhite8(uint32_t v, uint32_t alpha)
{
    return (uint8_t)((v * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

// The same at 16 bits.
inline uint16_t OverWhite16(uint32_t v, uint32_t alpha)
{
    return (uint16_t)(((uint64_t)v * alpha + 65535ull * (65535u - alpha) + 32767u) / 65535u);
}

// Row length in bytes of a caller's image: the given length, or the packed length
// when the given one is shorter (callers that pass 0 or a sample count).
inline size_t CallerStride(int rowBytes, size_t packedRow)
{
    return rowBytes > 0 && (size_t)rowBytes >= packedRow ? (size_t)rowBytes : packedRow;
}

// Embedded profiles by kind, each starting at the source's current position.
bool GetJPGProfile(Source &s, Bytes &out);
bool GetPNGProfile(Source &s, Bytes &out);
bool GetTIFFProfile(Source &s, Bytes &out);
bool GetPSDProfile(Source &s, Bytes &out);

// EXIF blocks (TIFF-structured) by kind.
bool GetJPGExifBlock(Source &s, Bytes &out);
bool GetPNGExifBlock(Source &s, Bytes &out);
// A TIFF file's own directories, read through the source.
bool ParseTiffFileExif(Source &s, ExifData &out);

// The resolution stated by EXIF tags 282, 283 and 296; false when there is none.
bool ExifResolution(const ExifData &e, Resolution &r);

} // namespace qvi
