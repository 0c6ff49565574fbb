// libFuzzer entry of one reader of the image-file core, chosen when it is built
// (QV_FUZZ_READER, one of the FUZZ_* values below): the input is read as that kind at
// both depths, together with the dimension and metadata functions of the kind. Built
// with AddressSanitizer and UBSan by run_fuzz.sh; a crash, a sanitizer report, a leak
// or an input that takes too long fails the run.
#include "core/qvi.h"
#include "core/qvi_internal.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace qvi;

#define FUZZ_BMP 1
#define FUZZ_JPEG 2
#define FUZZ_PNG 3
#define FUZZ_PCX 4
#define FUZZ_TIFF 5
#define FUZZ_PSD 6
#define FUZZ_TGA 7
#define FUZZ_PCD 8
#define FUZZ_EXIF 9

#ifndef QV_FUZZ_READER
#error "QV_FUZZ_READER names the reader of this entry"
#endif

namespace {

// Reads the source at both depths with the reader; a pixel block must come with a size.
void ReadBoth(Source &s, uint8_t *(*read)(Source &, int *, int *, int))
{
    for (int bits : {24, 48}) {
        s.Seek(0);
        int w = 0, h = 0;
        uint8_t *px = read(s, &w, &h, bits);
        if (px && (w <= 0 || h <= 0))
            __builtin_trap();
        FreePixels(px);
    }
}

void Dims(Source &s, bool (*dims)(Source &, ImageInfo &))
{
    s.Seek(0);
    ImageInfo info;
    dims(s, info);
}

void Metadata(Source &s)
{
    Bytes b;
    s.Seek(0);
    GetICCProfile(s, b);
    s.Seek(0);
    ExifData exif;
    ReadExif(s, exif);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // a mutated header may declare any size: 4 million pixels keep every run quick
    SetPixelLimit(1u << 22);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Source *s = OpenMemorySource(data, size);
    GuessFileType(*s);
#if QV_FUZZ_READER == FUZZ_BMP
    Dims(*s, GetBMPDims);
    ReadBoth(*s, ReadBMP);
#elif QV_FUZZ_READER == FUZZ_JPEG
    Dims(*s, GetJPGDims);
    ReadBoth(*s, ReadJPG);
    Metadata(*s);
    s->Seek(0);
    ReadJPGMarkers(*s);
    CopyJPGInputToOutput();
    ClearOutputMetadata();
#elif QV_FUZZ_READER == FUZZ_PNG
    Dims(*s, GetPNGDims);
    ReadBoth(*s, ReadPNG);
    Metadata(*s);
#elif QV_FUZZ_READER == FUZZ_PCX
    ReadBoth(*s, ReadPCX);
#elif QV_FUZZ_READER == FUZZ_TIFF
    Dims(*s, GetTIFFDims);
    ReadBoth(*s, ReadTIFF);
    Metadata(*s);
    for (uint32_t tag : {700u, 34377u}) {
        Bytes b;
        s->Seek(0);
        GetTIFFBinaryTag(*s, tag, b);
    }
#elif QV_FUZZ_READER == FUZZ_PSD
    Dims(*s, GetPSDDims);
    ReadBoth(*s, ReadPSD);
    Metadata(*s);
#elif QV_FUZZ_READER == FUZZ_TGA
    ReadBoth(*s, ReadTGA);
#elif QV_FUZZ_READER == FUZZ_PCD
    ReadBoth(*s, [](Source &src, int *w, int *h, int bits) { return ReadPCD(src, w, h, bits, 5); });
#elif QV_FUZZ_READER == FUZZ_EXIF
    // a TIFF-structured EXIF block, as in a JPEG's APP1 or a PNG's eXIf chunk
    ExifData exif;
    ParseExifBlock(data, size, exif);
    if (exif.copiedBytes > size)
        __builtin_trap(); // the walk copied more than the block holds
    Resolution r;
    ExifResolution(exif, r);
    std::vector<uint8_t> copy(data, data + size);
    ResetExifOrientation(copy.data(), copy.size());
#else
#error "unknown QV_FUZZ_READER"
#endif
    delete s;
    return 0;
}
