#include "qvi_deflate.h"

#include <cstring>

namespace qvi {

namespace {

// Runs deflate over the whole input with the given flush at its end.
bool Run(z_stream &z, const uint8_t *data, size_t n, int flush, Bytes &out)
{
    size_t start = out.size();
    out.resize(start + deflateBound(&z, (uLong)n) + 16);
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = (uInt)n;
    z.next_out = out.data() + start;
    z.avail_out = (uInt)(out.size() - start);
    int r = deflate(&z, flush);
    bool ok = flush == Z_FINISH ? r == Z_STREAM_END : r == Z_OK && z.avail_in == 0;
    out.resize(ok ? out.size() - z.avail_out : start);
    deflateEnd(&z);
    if (!ok)
        SetError("The image data cannot be compressed");
    return ok;
}

} // namespace

bool ZlibCompress(const uint8_t *data, size_t n, DeflateSettings settings, Bytes &out)
{
    z_stream z;
    memset(&z, 0, sizeof z);
    if (n > 0x7fffffff || deflateInit2(&z, settings.level, Z_DEFLATED, 15, 8, settings.strategy) != Z_OK) {
        SetError("The image data cannot be compressed");
        return false;
    }
    return Run(z, data, n, Z_FINISH, out);
}

bool DeflatePieceOf(const uint8_t *data, size_t n, bool last, DeflateSettings settings, DeflatePiece &out)
{
    z_stream z;
    memset(&z, 0, sizeof z);
    out.data.clear();
    out.inBytes = n;
    out.adler = (uint32_t)adler32(1, data, (uInt)n);
    if (n > 0x7fffffff || deflateInit2(&z, settings.level, Z_DEFLATED, -15, 8, settings.strategy) != Z_OK) {
        SetError("The image data cannot be compressed");
        return false;
    }
    // a full flush ends on a byte boundary and leaves no match reaching into the next piece
    return Run(z, data, n, last ? Z_FINISH : Z_FULL_FLUSH, out.data);
}

void ZlibHeader(uint8_t out[2])
{
    // deflate with a 32 KB window at the default level, as zlib writes it (a multiple of 31)
    out[0] = 0x78;
    out[1] = 0x9c;
}

uint32_t CombinedAdler(uint32_t adlerSoFar, const DeflatePiece &next)
{
    return (uint32_t)adler32_combine(adlerSoFar, next.adler, (z_off_t)next.inBytes);
}

} // namespace qvi
