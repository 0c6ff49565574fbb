// The entry points of qvimage.dll over the portable core.
#include "imagefile/win/qvi_exports.h"
#include "imagefile/core/qvi.h"

using namespace qvi;

// The handle behind the EXIF calls. It holds the entries parsed at creation, so later lookups take
// only the reader and not the source.
struct Is5ExifReader {
    ExifData data;
};

namespace {

// No C++ exception may cross into the caller: a failed allocation becomes a failure.
// Every call starts without a reason of failure; a call that fails leaves its own.
template <typename R, typename F>
R Safely(R fail, F body)
{
    // Because the reason is cleared on entry, a caller must fetch it right after the failing call.
    // Even a successful _is5_CloseSource in between wipes it.
    ClearError();
    try {
        return body();
    } catch (...) {
        // Whatever was thrown is reported as a lack of memory, and the caller gets the fail value
        // it would also see for an ordinary failure.
        SetError("Not enough memory");
        return fail;
    }
}

// The public handle types are just other names for the core objects' addresses, so no table of
// handles exists and a closed handle must not be passed again.
Source *Src(Is5Source *s) { return reinterpret_cast<Source *>(s); }
Dest *Dst(Is5Dest *d) { return reinterpret_cast<Dest *>(d); }

// A fixed global block holding a copy of the bytes (the handle is the address).
HGLOBAL ToGlobal(const void *p, size_t n)
{
    // An empty value still gets a one-byte block, so that a null handle can only mean a failed
    // allocation.
    HGLOBAL g = GlobalAlloc(GMEM_FIXED, n ? n : 1);
    if (g && n)
        memcpy((void *)g, p, n);
    return g;
}

// Hands the copy to the caller, who then has to free it with GlobalFree. When only the size is
// wanted, block may be null and the copy is freed at once. The size reported is that of the bytes,
// so an empty value gives 0 although its block holds one byte.
int GiveBlock(const Bytes &b, HGLOBAL *block, unsigned int *size)
{
    HGLOBAL g = ToGlobal(b.data(), b.size());
    if (!g)
        return 0;
    if (block)
        *block = g;
    else
        GlobalFree(g);
    if (size)
        *size = (unsigned int)b.size();
    return 1;
}

// Needs a non-null pointer; Write tests for null before calling.
Resolution FromIs5(const Is5Resolution *r)
{
    Resolution q;
    q.x = r->horizontal;
    q.y = r->vertical;
    return q;
}

// A format's dimensions entry point over its core reader.
int Dims(bool (*get)(Source &, ImageInfo &), Is5Source *s, int *w, int *h, int *bits, Is5Resolution *res)
{
    // The outputs are written only after the core reader has succeeded, so on failure they keep
    // the caller's values. This differs from ReadPixels, which sets the size to 0 x 0 when the
    // reader returns null. Each output pointer may be null.
    return Safely<int>(0, [&]() -> int {
        ImageInfo info;
        if (!s || !get(*Src(s), info))
            return 0;
        if (w)
            *w = info.width;
        if (h)
            *h = info.height;
        if (bits)
            *bits = info.bits;
        if (res) {
            res->horizontal = info.res.x;
            res->vertical = info.res.y;
        }
        return 1;
    });
}

// A pixel-reading entry point: read(source, &width, &height) gives the pixels or null; the
// size is handed out with them (0 x 0 without).
template <typename F>
void *ReadPixels(Is5Source *s, int *w, int *h, F read)
{
    return Safely<void *>(nullptr, [&]() -> void * {
        // The reader fills local sizes first, so a size it found before failing does not reach the
        // caller beside a null result.
        int ww = 0, hh = 0;
        uint8_t *p = s ? read(*Src(s), &ww, &hh) : nullptr;
        if (w)
            *w = p ? ww : 0;
        if (h)
            *h = p ? hh : 0;
        return p;
    });
}

// Fits the core readers that share one signature to ReadPixels by binding the bit depth. ReadPCD
// takes a further argument and therefore has its own lambda.
void *Read(uint8_t *(*read)(Source &, int *, int *, int), Is5Source *s, int *w, int *h, int bits)
{
    return ReadPixels(s, w, h, [&](Source &src, int *ww, int *hh) { return read(src, ww, hh, bits); });
}

// A metadata entry point: get(bytes) fills the bytes, which are handed out as a global block
// with their size; block and size are cleared first.
template <typename F>
int GiveBytes(HGLOBAL *block, unsigned int *size, F get)
{
    return Safely<int>(0, [&]() -> int {
        // Clearing comes before the work, so a missing item, a null source or an exception in get
        // leaves a null block and size 0.
        if (block)
            *block = nullptr;
        if (size)
            *size = 0;
        Bytes bytes;
        return get(bytes) ? GiveBlock(bytes, block, size) : 0;
    });
}

// A writing entry point: write(destination, resolution or null) on an open destination.
// Without a destination nothing is written and the output metadata set for it is dropped.
template <typename F>
int Write(Is5Dest *d, const Is5Resolution *r, F write)
{
    return Safely<int>(0, [&]() -> int {
        if (!d) {
            // Metadata set for this file would otherwise stay in the library and end up in the
            // next file written.
            ClearOutputMetadata();
            return 0;
        }
        Resolution q;
        if (r)
            q = FromIs5(r);
        // A missing resolution is passed on as null rather than as a default-built one, so the
        // writer can tell "none given" from a value.
        return write(*Dst(d), r ? &q : nullptr) ? 1 : 0;
    });
}

} // namespace

// ------------------------------------------------------------------ set-up
QVI_EXPORT int _is5_Initialize(void)
{
    // Needs no set-up of its own; the call succeeds and, like the others, starts with the reason
    // of failure cleared.
    return Safely<int>(0, [&]() -> int {
        return 1;
    });
}

QVI_EXPORT int _is5_SetFileReadAllocCallbacks(Is5AllocFn alloc, Is5ReallocFn re, Is5FreeFn fr, void *)
{
    return Safely<int>(0, [&]() -> int {
        // The hooks are kept for the whole library, and _is5_Exit does not reset them. The
        // functions must stay callable as long as pixels are being read.
        SetAllocHooks(alloc, re, fr);
        return 1;
    });
}

QVI_EXPORT int _is5_Exit(void)
{
    return Safely<int>(0, [&]() -> int {
        // Drops the state carried between calls: JPEG markers and text, pending output metadata
        // and the progress callback. Sources, destinations and EXIF readers that are still open
        // are not closed here and remain the caller's to release.
        ClearJPGInputMarkers();
        ClearJPGInputText();
        ClearOutputMetadata();
        SetProgress(nullptr);
        return 1;
    });
}

QVI_EXPORT int _is5_SetCallback(Is5ProgressFn fn, void *)
{
    return Safely<int>(0, [&]() -> int {
        // The callback replaces the earlier one for the whole library; null removes it, as
        // _is5_Exit does. The user data argument is ignored.
        SetProgress(fn);
        return 1;
    });
}

QVI_EXPORT int _is5_GetLastError(int language, char *buffer, unsigned int size)
{
    // Does not go through Safely, which would clear the very text asked for.
    try {
        // Language 1 selects the second text; every other value falls back to language 0.
        const char *text = LastError(language == 1 ? 1 : 0);
        size_t n = strlen(text);
        if (buffer && size) {
            // The text is cut to fit with its terminating zero, but the full length is returned.
            // With a 17-character text and size 8, seven characters and a zero are stored and 17
            // comes back, so a result of size or more means the text was cut. A null buffer just
            // measures.
            size_t k = n < size - 1 ? n : size - 1;
            memcpy(buffer, text, k);
            buffer[k] = 0;
        }
        return (int)n;
    } catch (...) {
        return 0;
    }
}

// ----------------------------------------------------------------- reading
QVI_EXPORT Is5Source *_is5_OpenFileSource(const char *path)
{
    return Safely<Is5Source *>(nullptr, [&]() -> Is5Source * {
        return reinterpret_cast<Is5Source *>(OpenFileSource(path));
    });
}

QVI_EXPORT int _is5_GuessFileType(Is5Source *s)
{
    return Safely<int>(0, [&]() -> int {
        // A null source gives 0, the same value as a failure.
        return s ? GuessFileType(*Src(s)) : 0;
    });
}

QVI_EXPORT int _is5_Seek(Is5Source *s, int64_t offset, int origin)
{
    return Safely<int>(0, [&]() -> int {
        return s && Src(s)->SeekOrigin(offset, origin) ? 1 : 0;
    });
}

// The unprefixed name is the core's function in namespace qvi. These wrappers only choose it,
// while Dims handles null pointers, errors and the copying of results.
QVI_EXPORT int _is5_GetBMPDims(Is5Source *s, int *w, int *h, int *b, Is5Resolution *r)
{
    return Dims(GetBMPDims, s, w, h, b, r);
}
QVI_EXPORT int _is5_GetJPGDims(Is5Source *s, int *w, int *h, int *b, Is5Resolution *r)
{
    return Dims(GetJPGDims, s, w, h, b, r);
}
QVI_EXPORT int _is5_GetPNGDims(Is5Source *s, int *w, int *h, int *b, Is5Resolution *r)
{
    return Dims(GetPNGDims, s, w, h, b, r);
}
QVI_EXPORT int _is5_GetTIFFDims(Is5Source *s, int *w, int *h, int *b, Is5Resolution *r)
{
    return Dims(GetTIFFDims, s, w, h, b, r);
}
QVI_EXPORT int _is5_GetPSDDims(Is5Source *s, int *w, int *h, int *b, Is5Resolution *r)
{
    return Dims(GetPSDDims, s, w, h, b, r);
}

// Like the other pixel readers, returns a block the caller owns and must release with the free
// function that matches the installed allocation callbacks.
QVI_EXPORT void *_is5_ReadBMP(Is5Source *s, int *w, int *h, int bits)
{
    return Read(ReadBMP, s, w, h, bits);
}
QVI_EXPORT void *_is5_ReadJPG(Is5Source *s, int *w, int *h, int bits)
{
    return Read(ReadJPG, s, w, h, bits);
}
QVI_EXPORT void *_is5_ReadPNG(Is5Source *s, int *w, int *h, int bits)
{
    return Read(ReadPNG, s, w, h, bits);
}
QVI_EXPORT void *_is5_ReadPCX(Is5Source *s, int *w, int *h, int bits)
{
    return Read(ReadPCX, s, w, h, bits);
}
QVI_EXPORT void *_is5_ReadTIFF(Is5Source *s, int *w, int *h, int bits)
{
    return Read(ReadTIFF, s, w, h, bits);
}
QVI_EXPORT void *_is5_ReadPSD(Is5Source *s, int *w, int *h, int bits)
{
    return Read(ReadPSD, s, w, h, bits);
}
QVI_EXPORT void *_is5_ReadTGA(Is5Source *s, int *w, int *h, int bits)
{
    return Read(ReadTGA, s, w, h, bits);
}

QVI_EXPORT void *_is5_ReadPCD(Is5Source *s, int *w, int *h, int bits, int resolution)
{
    // The extra resolution argument is captured here, so the null check and the size handling stay
    // in ReadPixels.
    return ReadPixels(s, w, h, [&](Source &src, int *ww, int *hh) {
        return ReadPCD(src, ww, hh, bits, resolution);
    });
}

QVI_EXPORT int _is5_CloseSource(Is5Source *s)
{
    return Safely<int>(0, [&]() -> int {
        // Closing null is harmless, since delete ignores it, and it also returns 1.
        delete Src(s);
        return 1;
    });
}

// ---------------------------------------------------------------- metadata
QVI_EXPORT int _is5_GetICCProfile(Is5Source *s, int, HGLOBAL *block, unsigned int *size, int)
{
    // The null test sits inside the lambda so that block and size are cleared even without a
    // source.
    return GiveBytes(block, size, [&](Bytes &icc) { return s && GetICCProfile(*Src(s), icc); });
}

QVI_EXPORT int _is5_GetTIFFBinaryTag(Is5Source *s, int, unsigned int tag, HGLOBAL *block, unsigned int *size)
{
    return GiveBytes(block, size, [&](Bytes &v) { return s && GetTIFFBinaryTag(*Src(s), tag, v); });
}

QVI_EXPORT int _is5_ReadJPGMarkers(Is5Source *s, int)
{
    // The markers are not returned but kept in the library. To carry them into a new JPEG, call
    // this, then _is5_CopyJPGInputMetadataToOutputMetadata, then write; closing the destination
    // drops the output copy.
    return Safely<int>(0, [&]() -> int {
        return s && ReadJPGMarkers(*Src(s)) ? 1 : 0;
    });
}

QVI_EXPORT int _is5_CopyJPGInputMetadataToOutputMetadata(void)
{
    return Safely<int>(0, [&]() -> int {
        CopyJPGInputToOutput();
        return 1;
    });
}

QVI_EXPORT int _is5_ClearJPGInputMarkers(void)
{
    return Safely<int>(0, [&]() -> int {
        ClearJPGInputMarkers();
        return 1;
    });
}

QVI_EXPORT int _is5_ClearJPGInputText(void)
{
    return Safely<int>(0, [&]() -> int {
        ClearJPGInputText();
        return 1;
    });
}

QVI_EXPORT Is5ExifReader *_is5_EXIFCreateReader(Is5Source *s, int, int)
{
    return Safely<Is5ExifReader *>(nullptr, [&]() -> Is5ExifReader * {
        if (!s)
            return nullptr;
        Is5ExifReader *r = new Is5ExifReader;
        // A source without readable EXIF data gives no reader at all, so a non-null handle always
        // has parsed data behind it.
        if (!ReadExif(*Src(s), r->data)) {
            delete r;
            return nullptr;
        }
        return r;
    });
}

QVI_EXPORT HGLOBAL _is5_EXIFGetTagData(Is5ExifReader *r, unsigned int tag, unsigned int ifds,
                                       unsigned int *type, unsigned int *count)
{
    return Safely<HGLOBAL>(nullptr, [&]() -> HGLOBAL {
        if (type)
            *type = 0;
        if (count)
            *count = 0;
        // The ifds argument limits which directories are searched. A null reader is treated like a
        // missing tag.
        const ExifEntry *e = r ? r->data.Find(tag, ifds) : nullptr;
        if (!e)
            return nullptr;
        HGLOBAL g = ToGlobal(e->value.data(), e->value.size());
        // Type and count are filled in only once the copy exists, so they stay 0 whenever null is
        // returned. The block belongs to the caller and outlives the reader.
        if (g) {
            if (type)
                *type = e->type;
            if (count)
                *count = e->count;
        }
        return g;
    });
}

QVI_EXPORT int _is5_EXIFDestroyReader(Is5ExifReader *r)
{
    return Safely<int>(0, [&]() -> int {
        // Blocks handed out earlier are separate copies and stay valid after the reader is gone.
        delete r;
        return 1;
    });
}

// ------------------------------------------------------------------ pixels
QVI_EXPORT int _is5_QuickRotateImage(const void *src, int w, int h, int srb, void *dst, int drb, int turn,
                                     int bpp, int)
{
    return Safely<int>(0, [&]() -> int {
        return QuickRotate(src, w, h, srb, dst, drb, turn, bpp) ? 1 : 0;
    });
}

QVI_EXPORT int _is5_ResizeImage(const void *src, int w, int h, int srb, void *dst, int nw, int nh, int drb,
                                int components, int method, int is16Bit)
{
    return Safely<int>(0, [&]() -> int {
        // The caller supplies the target buffer; drb is its row size as srb is the source's. Any
        // nonzero is16Bit selects 16-bit samples.
        return Resize(src, w, h, srb, dst, nw, nh, drb, components, method, is16Bit != 0) ? 1 : 0;
    });
}

// ----------------------------------------------------------------- writing
QVI_EXPORT Is5Dest *_is5_OpenFileDest(const char *path, int)
{
    return Safely<Is5Dest *>(nullptr, [&]() -> Is5Dest * {
        return reinterpret_cast<Is5Dest *>(OpenFileDest(path));
    });
}

// The profile is kept in the library as output metadata, so set it before the write call it is
// meant for. It is dropped when a destination is closed or when a write is tried without one.
QVI_EXPORT int _is5_SetOutputICCProfile(const void *bytes, unsigned int size, int)
{
    return Safely<int>(0, [&]() -> int {
        return SetOutputICCProfile(bytes, size) ? 1 : 0;
    });
}

QVI_EXPORT int _is5_SetTIFFBinaryTag(unsigned int tag, const void *bytes, unsigned int size, int)
{
    return Safely<int>(0, [&]() -> int {
        return SetTIFFBinaryTag(tag, bytes, size) ? 1 : 0;
    });
}

QVI_EXPORT int _is5_WriteJPG(Is5Dest *d, const void *px, int w, int h, int bits, int rowBytes, int quality,
                             const Is5Resolution *r)
{
    return Write(d, r, [&](Dest &dest, const Resolution *q) {
        return WriteJPG(dest, px, w, h, bits, rowBytes, quality, q);
    });
}

QVI_EXPORT int _is5_WriteTIFF(Is5Dest *d, const void *px, int w, int h, int bits, int rowBytes,
                              int compression, const Is5Resolution *r)
{
    return Write(d, r, [&](Dest &dest, const Resolution *q) {
        return WriteTIFF(dest, px, w, h, bits, rowBytes, compression, q);
    });
}

// Unlike the other writers this takes the row size before the depth, and the depth is per channel:
// 24-bit RGB is passed as 8, 48-bit as 16.
QVI_EXPORT int _is5_WritePNG(Is5Dest *d, const void *px, int w, int h, int rowBytes, int bitsPerChannel,
                             int colourType, const Is5Resolution *r)
{
    return Write(d, r, [&](Dest &dest, const Resolution *q) {
        return WritePNG(dest, px, w, h, rowBytes, bitsPerChannel, colourType, q);
    });
}

QVI_EXPORT int _is5_WritePSD(Is5Dest *d, const void *px, int w, int h, int bits, int rowBytes)
{
    // This entry point has no resolution argument, so null is passed and the lambda ignores what
    // arrives.
    return Write(d, nullptr, [&](Dest &dest, const Resolution *) {
        return WritePSD(dest, px, w, h, bits, rowBytes);
    });
}

QVI_EXPORT int _is5_CloseDest(Is5Dest *d)
{
    return Safely<int>(0, [&]() -> int {
        CloseDest(Dst(d));
        // Output metadata lasts for one destination. Clearing it here keeps a profile or tag from
        // leaking into the next file, so it must be set again for every file.
        ClearOutputMetadata();
        return 1;
    });
}
