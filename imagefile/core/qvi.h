// Portable core of the image-file library: sources, destinations, readers, writers,
// metadata and pixel operations. No Win32 user-interface types: this code also
// builds natively on Linux for the sanitizer and fuzz runs. The DLL's entry points
// (win/qvi_exports.cpp) are thin wrappers around these functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvi {

using Bytes = std::vector<uint8_t>;

// ------------------------------------------------------------------ limits
// An image is refused when a side is 0 or above kMaxSide, or when width x height
// (multiplied in 64 bits) is above kMaxPixels: 2^28 pixels, for example
// 16384 x 16384, so that a 16-bit RGB block stays below 1.5 GB.
constexpr uint64_t kMaxSide = 300000;
constexpr uint64_t kMaxPixels = 268435456;
// Largest ICC profile, EXIF block, JPEG marker set or TIFF binary tag handed out.
constexpr size_t kMaxMetadataBytes = 64u << 20;

// File kinds of the type guess (the values the host switches on).
enum FileKind {
    KIND_UNKNOWN = 0, KIND_BMP = 1, KIND_JPEG = 3, KIND_PNG = 4, KIND_PCX = 5,
    KIND_TIFF = 6, KIND_WMF = 7, KIND_EMF = 8, KIND_PSD = 10, KIND_TGA = 14, KIND_PCD = 16
};

// Resolution in pixels per inch; 72 when a file states none.
struct Resolution {
    double x = 72.0;
    double y = 72.0;
};

struct ImageInfo {
    int width = 0;
    int height = 0;
    int bits = 0; // per pixel (per channel for PNG)
    Resolution res;
};

// ------------------------------------------------------------------ errors
// The reason of the last failure on this thread, a sentence without a full stop that the
// programs show to the user: language 0 English, 1 German (Windows code page 1252).
const char *LastError(int language = 0);
void ClearError();
// Sets the reason from an English format; its German comes from the table of messages
// (qvi_messages.cpp), formatted with the same arguments. A format without a German row
// gives the English text in both languages.
void SetError(const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The same for a message without arguments that is not a literal (one of the table's).
void SetErrorMessage(const char *message);
// The German format of an English one, or null when the table has none.
const char *GermanMessage(const char *english);
// Every row of the table: calls fn(english, german) for each.
void ForEachMessage(void (*fn)(const char *english, const char *german));
bool CheckImageSize(uint64_t width, uint64_t height);
// Lowers the pixel limit below kMaxPixels (0: back to kMaxPixels). For the fuzz runs,
// where every input must read quickly; not part of the library's interface.
void SetPixelLimit(uint64_t maxPixels);

// ------------------------------------------------------- allocation, progress
// Pixel blocks handed to the caller come from these hooks (malloc/free by default).
using AllocFn = void *(*)(size_t);
using ReallocFn = void *(*)(void *, size_t);
using FreeFn = int (*)(void *);
void SetAllocHooks(AllocFn alloc, ReallocFn realloc, FreeFn free);
void *AllocPixels(size_t bytes);
void FreePixels(void *block);

using ProgressFn = int (*)(int done, int total);
void SetProgress(ProgressFn fn);
void ReportProgress(uint64_t done, uint64_t total);

// ------------------------------------------------------------------ sources
class Source {
public:
    virtual ~Source() {}
    // Reads up to n bytes at the current position; returns the count read.
    virtual size_t Read(void *buf, size_t n) = 0;
    virtual bool Seek(uint64_t pos) = 0; // absolute; fails beyond the end
    virtual uint64_t Tell() const = 0;
    virtual uint64_t Size() const = 0;
    // Another source over the same bytes with a position of its own (for readers that
    // decode parts of a file on several threads); null when there can be none.
    virtual Source *Clone() const { return nullptr; }

    bool ReadExact(void *buf, size_t n) { return Read(buf, n) == n; }
    bool ReadAt(uint64_t pos, void *buf, size_t n) { return Seek(pos) && ReadExact(buf, n); }
    // origin 0 from the start, 1 from the current position, 2 from the end
    bool SeekOrigin(int64_t offset, int origin);
};

Source *OpenFileSource(const char *path);
// A source over bytes the caller keeps alive.
Source *OpenMemorySource(const uint8_t *data, size_t size);

// ------------------------------------------------------------- destinations
// A destination writes into a temporary file in the target's folder; Commit renames
// it over the target, so the target is replaced only by complete output.
class Dest {
public:
    ~Dest();
    const std::string &Path() const { return path_; }
    // Starts (or restarts) the output: an empty temporary file, open for read/write.
    bool Begin();
    bool Write(const void *p, size_t n);
    size_t Read(void *p, size_t n);
    bool Seek(uint64_t pos);
    uint64_t Tell();
    uint64_t Size();
    // Flushes, closes and renames the temporary file over the target.
    bool Commit();
    // Closes and removes the temporary file, leaving the target as it was.
    void Abandon();
    bool Committed() const { return committed_; }

private:
    friend Dest *OpenFileDest(const char *path);
    std::string path_, temp_;
    void *file_ = nullptr; // FILE*
    bool committed_ = false;
};

Dest *OpenFileDest(const char *path);
void CloseDest(Dest *d);

// ------------------------------------------------------------------ reading
int GuessFileType(Source &s);

bool GetBMPDims(Source &s, ImageInfo &info);
bool GetJPGDims(Source &s, ImageInfo &info);
bool GetPNGDims(Source &s, ImageInfo &info);
bool GetTIFFDims(Source &s, ImageInfo &info);
bool GetPSDDims(Source &s, ImageInfo &info);

// Readers start at the source's current position and return interleaved RGB rows
// without padding, 8 bits per channel for bitsPerPixel 24 and 16 bits (native order)
// for 48, allocated with AllocPixels; null on failure.
uint8_t *ReadBMP(Source &s, int *w, int *h, int bitsPerPixel);
uint8_t *ReadJPG(Source &s, int *w, int *h, int bitsPerPixel);
uint8_t *ReadPNG(Source &s, int *w, int *h, int bitsPerPixel);
uint8_t *ReadPCX(Source &s, int *w, int *h, int bitsPerPixel);
uint8_t *ReadTIFF(Source &s, int *w, int *h, int bitsPerPixel);
uint8_t *ReadPSD(Source &s, int *w, int *h, int bitsPerPixel);
uint8_t *ReadTGA(Source &s, int *w, int *h, int bitsPerPixel);
uint8_t *ReadPCD(Source &s, int *w, int *h, int bitsPerPixel, int resolution);

// ----------------------------------------------------------------- metadata
// The embedded ICC profile of a JPEG, PNG, TIFF or PSD file at the current position.
bool GetICCProfile(Source &s, Bytes &out);
// The raw value bytes of a tag of a TIFF file's first directory.
bool GetTIFFBinaryTag(Source &s, uint32_t tag, Bytes &out);

// One marker segment of a JPEG file (APPn or COM) with its payload.
struct JpegMarker {
    uint8_t code; // 0xE0..0xEF or 0xFE
    Bytes data;
};
// The APPn and COM segments of the JPEG at the current position, in file order.
bool ReadJpegSegments(Source &s, std::vector<JpegMarker> &out);

// The library's JPEG metadata state: input markers (APPn kept from the last JPEG
// read), input text (its COM segments), and the output metadata copied from them.
bool ReadJPGMarkers(Source &s);
void ClearJPGInputMarkers();
void ClearJPGInputText();
void CopyJPGInputToOutput();
const std::vector<JpegMarker> &InputJPGMarkers();

// Output metadata for the next write (consumed by it).
bool SetOutputICCProfile(const void *data, size_t size);
bool SetTIFFBinaryTag(uint32_t tag, const void *data, size_t size);
void ClearOutputMetadata();

// EXIF: the values the library uses (orientation 274, make 271, model 272, resolution
// 282, 283 and 296 of IFD0; colour space 40961 and ISO speed 34855 of the Exif IFD) from a
// JPEG's APP1 Exif block, a PNG's eXIf chunk or a TIFF file's directories, in native
// byte order. No more bytes are copied than the block (or file) holds.
struct ExifEntry {
    uint32_t ifd;   // IFD bit: 1 IFD0, 2 Exif, 4 GPS, 8 Interoperability, 16 IFD1
    uint16_t tag;
    uint16_t type;  // TIFF field type
    uint32_t count; // number of values
    Bytes value;    // count values in native byte order (ASCII zero-terminated)
};
enum { IFD0 = 1, IFD_EXIF = 2, IFD_GPS = 4, IFD_INTEROP = 8, IFD1 = 16 };
struct ExifData {
    std::vector<ExifEntry> entries;
    uint64_t copiedBytes = 0; // value bytes copied by the walk
    const ExifEntry *Find(uint32_t tag, uint32_t ifdMask) const;
};
bool ReadExif(Source &s, ExifData &out);
// Parses a TIFF-structured block (the payload after "Exif\0\0").
bool ParseExifBlock(const uint8_t *data, size_t size, ExifData &out);
// Sets an orientation of 3, 6 or 8 in IFD0 of a TIFF-structured block to 1
// (used when the pixels were turned upright on reading); true when changed.
bool ResetExifOrientation(uint8_t *data, size_t size);

// ------------------------------------------------------------------ writing
bool WriteJPG(Dest &d, const void *pixels, int w, int h, int bitsPerPixel, int rowBytes,
              int quality, const Resolution *res);
bool WriteTIFF(Dest &d, const void *pixels, int w, int h, int bitsPerPixel, int rowBytes,
               int compression, const Resolution *res);
bool WritePNG(Dest &d, const void *pixels, int w, int h, int rowBytes, int bitsPerChannel,
              int colourType, const Resolution *res);
bool WritePSD(Dest &d, const void *pixels, int w, int h, int bitsPerPixel, int rowBytes);

// Output metadata as the writers see it.
const Bytes &OutputICCProfile();
const std::vector<JpegMarker> &OutputJPGMarkers();
const Bytes *OutputTIFFTag(uint32_t tag);

// ------------------------------------------------------------------- pixels
// turn 0: a quarter turn clockwise, 1: a half turn, 2: three quarter turns.
bool QuickRotate(const void *src, int w, int h, int srcRowBytes, void *dst, int dstRowBytes,
                 int turn, int bytesPerPixel);
// Area-weighted reduction, linear enlargement; 8-bit or 16-bit samples.
bool Resize(const void *src, int w, int h, int srcRowBytes, void *dst, int newW, int newH,
            int dstRowBytes, int components, int method, bool sixteenBit);

// ------------------------------------------------------------------ helpers
// Output of the readers: a pixel block of the wanted depth filled row by row.
class PixelSink {
public:
    ~PixelSink();
    bool Init(uint64_t w, uint64_t h, int bitsPerPixel);
    // Stores row y from 3 samples per pixel of 8 or 16 bits.
    void PutRow8(int y, const uint8_t *rgb);
    void PutRow16(int y, const uint16_t *rgb);
    uint8_t *Row(int y) { return data_ + (size_t)y * rowBytes_; }
    bool Is16() const { return bpp_ == 48; }
    uint8_t *Detach(int *w, int *h);
    int Width() const { return w_; }
    int Height() const { return h_; }

private:
    uint8_t *data_ = nullptr;
    int w_ = 0, h_ = 0, bpp_ = 24;
    size_t rowBytes_ = 0;
};

// Big- and little-endian loads.
inline uint16_t Be16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
inline uint32_t Be32(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }
inline uint16_t Le16(const uint8_t *p) { return (uint16_t)(p[1] << 8 | p[0]); }
inline uint32_t Le32(const uint8_t *p) { return (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0]; }
inline uint8_t To8(uint16_t v) { return (uint8_t)((v + 128u) / 257u); }

// An ICC profile is accepted when it holds at least its 128-byte header and the size
// that header states fits into the bytes found.
bool PlausibleICCProfile(const uint8_t *p, size_t n);

// Resolution stored as pixels per metre (PNG, BMP), in dots per inch.
double PixelsPerMetreToDpi(uint32_t ppm);

} // namespace qvi
