// Deflate as the writers use it: with the settings libtiff and libpng use by default, so
// that the files keep their sizes, but in pieces that several processors compress at once.
#pragma once

#include "qvi.h"

#include <zlib.h>

namespace qvi {

struct DeflateSettings {
    int level, strategy;
};
// libtiff's for ZIP strips, libpng's for filtered image data.
constexpr DeflateSettings kTiffDeflate = {Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY};
constexpr DeflateSettings kPngDeflate = {6, Z_FILTERED};

// A whole zlib stream of n bytes (a TIFF strip), appended to out.
bool ZlibCompress(const uint8_t *data, size_t n, DeflateSettings settings, Bytes &out);

// A zlib stream compressed in pieces (PNG's image data): each piece is raw deflate ending on
// a byte boundary, the last one with the final block, and the stream is the zlib header,
// the pieces in order and the Adler-32 of all their bytes.
struct DeflatePiece {
    Bytes data;
    uint32_t adler = 1; // of the piece's uncompressed bytes
    size_t inBytes = 0;
};
bool DeflatePieceOf(const uint8_t *data, size_t n, bool last, DeflateSettings settings, DeflatePiece &out);
// The two bytes that start the stream.
void ZlibHeader(uint8_t out[2]);
// The Adler-32 of the pieces' bytes in order, from the pieces' own.
uint32_t CombinedAdler(uint32_t adlerSoFar, const DeflatePiece &next);

} // namespace qvi
