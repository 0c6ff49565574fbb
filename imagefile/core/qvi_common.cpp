// Errors, allocation and progress hooks, pixel output, sources and destinations.
#include "qvi.h"
#include "imaging/user_files.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>

namespace qvi {

// ------------------------------------------------------------------ errors
static thread_local std::string gLastError[2]; // English, German

const char *LastError(int language) { return gLastError[language == 1 ? 1 : 0].c_str(); }

void ClearError()
{
    gLastError[0].clear();
    gLastError[1].clear();
}

void SetError(const char *fmt, ...)
{
    const char *german = GermanMessage(fmt);
    char buf[512];
    va_list ap, again;
    va_start(ap, fmt);
    va_copy(again, ap);
    vsnprintf(buf, sizeof buf, fmt, ap);
    gLastError[0] = buf;
    vsnprintf(buf, sizeof buf, german ? german : fmt, again);
    gLastError[1] = buf;
    va_end(again);
    va_end(ap);
}

void SetErrorMessage(const char *message)
{
    const char *german = GermanMessage(message);
    gLastError[0] = message;
    gLastError[1] = german ? german : message;
}

static std::atomic<uint64_t> gPixelLimit{kMaxPixels};

void SetPixelLimit(uint64_t maxPixels)
{
    gPixelLimit = maxPixels && maxPixels < kMaxPixels ? maxPixels : kMaxPixels;
}

bool CheckImageSize(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0) {
        SetError("The image has no pixels (%llu x %llu)", (unsigned long long)width,
                 (unsigned long long)height);
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || width * height > gPixelLimit) {
        SetError("The image is too large (%llu x %llu pixels)", (unsigned long long)width,
                 (unsigned long long)height);
        return false;
    }
    return true;
}

double PixelsPerMetreToDpi(uint32_t ppm)
{
    // a whole number of dots per inch is stored rounded to whole dots per metre,
    // 0.0127 dpi at most away from it: such values read back as whole numbers
    double dpi = ppm * 0.0254;
    double whole = std::floor(dpi + 0.5);
    return std::fabs(dpi - whole) <= 0.0128 ? whole : dpi;
}

bool PlausibleICCProfile(const uint8_t *p, size_t n)
{
    if (!p || n < 128 || n > kMaxMetadataBytes)
        return false;
    uint32_t stated = Be32(p);
    return stated >= 128 && stated <= n;
}

// ------------------------------------------------------- allocation, progress
static void *DefaultAlloc(size_t n) { return malloc(n); }
static void *DefaultRealloc(void *p, size_t n) { return realloc(p, n); }
static int DefaultFree(void *p)
{
    free(p);
    return 1;
}

static AllocFn gAlloc = DefaultAlloc;
static ReallocFn gRealloc = DefaultRealloc;
static FreeFn gFree = DefaultFree;
static std::atomic<ProgressFn> gProgress{nullptr};

void SetAllocHooks(AllocFn alloc, ReallocFn re, FreeFn fr)
{
    // The three go together: a block must be freed by the heap that made it.
    if (alloc && fr) {
        gAlloc = alloc;
        gRealloc = re ? re : DefaultRealloc;
        gFree = fr;
    } else {
        gAlloc = DefaultAlloc;
        gRealloc = DefaultRealloc;
        gFree = DefaultFree;
    }
}

void *AllocPixels(size_t bytes)
{
    void *p = bytes ? gAlloc(bytes) : nullptr;
    if (!p)
        SetError("Not enough memory (%llu bytes)", (unsigned long long)bytes);
    return p;
}

void FreePixels(void *block)
{
    if (block)
        gFree(block);
}

void SetProgress(ProgressFn fn) { gProgress = fn; }

void ReportProgress(uint64_t done, uint64_t total)
{
    ProgressFn fn = gProgress;
    if (!fn)
        return;
    while (total > 0x7fffffff) { // keep both inside an int
        total >>= 1;
        done >>= 1;
    }
    fn((int)done, (int)total); // the answer is not a request to stop
}

// --------------------------------------------------------------- pixel sink
PixelSink::~PixelSink() { FreePixels(data_); }

bool PixelSink::Init(uint64_t w, uint64_t h, int bitsPerPixel)
{
    if (bitsPerPixel != 24 && bitsPerPixel != 48) {
        SetError("Output depth %d is not supported (24 or 48)", bitsPerPixel);
        return false;
    }
    if (!CheckImageSize(w, h))
        return false;
    w_ = (int)w;
    h_ = (int)h;
    bpp_ = bitsPerPixel;
    rowBytes_ = (size_t)w * (bitsPerPixel / 8);
    data_ = (uint8_t *)AllocPixels(rowBytes_ * (size_t)h);
    return data_ != nullptr;
}

void PixelSink::PutRow8(int y, const uint8_t *rgb)
{
    if (y < 0 || y >= h_)
        return;
    uint8_t *d = Row(y);
    size_t n = (size_t)w_ * 3;
    if (bpp_ == 24) {
        memcpy(d, rgb, n);
    } else {
        uint16_t *d16 = (uint16_t *)d;
        for (size_t i = 0; i < n; i++)
            d16[i] = (uint16_t)(rgb[i] * 257u);
    }
}

void PixelSink::PutRow16(int y, const uint16_t *rgb)
{
    if (y < 0 || y >= h_)
        return;
    uint8_t *d = Row(y);
    size_t n = (size_t)w_ * 3;
    if (bpp_ == 48) {
        memcpy(d, rgb, n * 2);
    } else {
        for (size_t i = 0; i < n; i++)
            d[i] = To8(rgb[i]);
    }
}

uint8_t *PixelSink::Detach(int *w, int *h)
{
    uint8_t *p = data_;
    data_ = nullptr;
    if (w)
        *w = w_;
    if (h)
        *h = h_;
    return p;
}

// ------------------------------------------------------------------ sources
bool Source::SeekOrigin(int64_t offset, int origin)
{
    int64_t base = origin == 0 ? 0 : origin == 1 ? (int64_t)Tell() : (int64_t)Size();
    if (origin < 0 || origin > 2)
        return false;
    int64_t pos = base + offset;
    if (pos < 0)
        return false;
    return Seek((uint64_t)pos);
}

namespace {

class FileSource : public Source {
public:
    FileSource(FILE *f, uint64_t size, const char *path) : f_(f), size_(size), path_(path) {}
    ~FileSource() override { fclose(f_); }
    size_t Read(void *buf, size_t n) override
    {
        if (pos_ >= size_ || n == 0)
            return 0;
        if (n > size_ - pos_)
            n = (size_t)(size_ - pos_);
        size_t got = fread(buf, 1, n, f_);
        pos_ += got;
        return got;
    }
    bool Seek(uint64_t pos) override
    {
        if (pos > size_)
            return false;
        if (pos == pos_)
            return true;
#ifdef _WIN32
        if (_fseeki64(f_, (int64_t)pos, SEEK_SET) != 0)
#else
        if (fseeko(f_, (off_t)pos, SEEK_SET) != 0)
#endif
            return false;
        pos_ = pos;
        return true;
    }
    uint64_t Tell() const override { return pos_; }
    uint64_t Size() const override { return size_; }
    // The file opened once more; none when it has changed its size meanwhile.
    Source *Clone() const override
    {
        Source *s = OpenFileSource(path_.c_str());
        if (s && s->Size() != size_) {
            delete s;
            s = nullptr;
        }
        return s;
    }

private:
    FILE *f_;
    uint64_t size_;
    std::string path_;
    uint64_t pos_ = 0;
};

class MemorySource : public Source {
public:
    MemorySource(const uint8_t *p, size_t n) : p_(p), n_(n) {}
    size_t Read(void *buf, size_t n) override
    {
        if (pos_ >= n_ || n == 0)
            return 0;
        if (n > n_ - pos_)
            n = n_ - pos_;
        memcpy(buf, p_ + pos_, n);
        pos_ += n;
        return n;
    }
    bool Seek(uint64_t pos) override
    {
        if (pos > n_)
            return false;
        pos_ = (size_t)pos;
        return true;
    }
    uint64_t Tell() const override { return pos_; }
    uint64_t Size() const override { return n_; }
    Source *Clone() const override { return new MemorySource(p_, n_); }

private:
    const uint8_t *p_;
    size_t n_;
    size_t pos_ = 0;
};

} // namespace

Source *OpenFileSource(const char *path)
{
    if (!path || !*path) {
        SetError("No file name was given");
        return nullptr;
    }
    FILE *f = fopen(path, "rb");
    if (!f) {
        if (errno == ENOENT)
            SetError("The file does not exist");
        else if (errno == EACCES)
            SetError("Access to the file is denied");
        else
            SetError("The file cannot be opened");
        return nullptr;
    }
#ifdef _WIN32
    int64_t size = -1;
    if (_fseeki64(f, 0, SEEK_END) == 0)
        size = _ftelli64(f);
    if (size < 0 || _fseeki64(f, 0, SEEK_SET) != 0) {
#else
    int64_t size = -1;
    if (fseeko(f, 0, SEEK_END) == 0)
        size = ftello(f);
    if (size < 0 || fseeko(f, 0, SEEK_SET) != 0) {
#endif
        fclose(f);
        SetError("The file cannot be read");
        return nullptr;
    }
    setvbuf(f, nullptr, _IOFBF, 1 << 16);
    return new FileSource(f, (uint64_t)size, path);
}

Source *OpenMemorySource(const uint8_t *data, size_t size)
{
    return new MemorySource(data, size);
}

// ------------------------------------------------------------- destinations
// The temporary file beside the target, by the rule every writer of user files follows;
// false with the reason when none can be made.
static bool CreateTempBeside(const std::string &target, std::string &tempOut, void *&fileOut)
{
    char temp[userfile::kMaxPathChars + 1];
    FILE *f = userfile::CreateTemp(target.c_str(), "w+b", temp, sizeof temp);
    if (!f) {
        if (!userfile::TempFits(target.c_str()))
            SetError("The path is too long");
        else if (!userfile::CanReplace(target.c_str()))
            SetError("The file is read-only");
        else
            SetError("No file can be created in the folder");
        return false;
    }
    tempOut = temp;
    fileOut = f;
    return true;
}

Dest *OpenFileDest(const char *path)
{
    if (!path || !*path) {
        SetError("No file name was given");
        return nullptr;
    }
    Dest *d = new Dest;
    d->path_ = path;
    if (!CreateTempBeside(d->path_, d->temp_, d->file_)) {
        delete d;
        return nullptr;
    }
    return d;
}

void CloseDest(Dest *d) { delete d; }

Dest::~Dest() { Abandon(); }

bool Dest::Begin()
{
    if (committed_) {
        SetError("The file was already written");
        return false;
    }
    if (file_ && Size() == 0)
        return Seek(0);
    if (file_) {
        // a failed earlier attempt: start over in a fresh file
        fclose((FILE *)file_);
        file_ = nullptr;
        userfile::Discard(temp_.c_str());
    }
    return CreateTempBeside(path_, temp_, file_);
}

bool Dest::Write(const void *p, size_t n)
{
    return file_ && (n == 0 || fwrite(p, 1, n, (FILE *)file_) == n);
}

size_t Dest::Read(void *p, size_t n) { return file_ ? fread(p, 1, n, (FILE *)file_) : 0; }

bool Dest::Seek(uint64_t pos)
{
    if (!file_)
        return false;
#ifdef _WIN32
    return _fseeki64((FILE *)file_, (int64_t)pos, SEEK_SET) == 0;
#else
    return fseeko((FILE *)file_, (off_t)pos, SEEK_SET) == 0;
#endif
}

uint64_t Dest::Tell()
{
    if (!file_)
        return 0;
#ifdef _WIN32
    int64_t p = _ftelli64((FILE *)file_);
#else
    int64_t p = ftello((FILE *)file_);
#endif
    return p < 0 ? 0 : (uint64_t)p;
}

uint64_t Dest::Size()
{
    if (!file_)
        return 0;
    uint64_t here = Tell();
    FILE *f = (FILE *)file_;
#ifdef _WIN32
    _fseeki64(f, 0, SEEK_END);
    int64_t end = _ftelli64(f);
#else
    fseeko(f, 0, SEEK_END);
    int64_t end = ftello(f);
#endif
    Seek(here);
    return end < 0 ? 0 : (uint64_t)end;
}

bool Dest::Commit()
{
    if (!file_)
        return false;
    FILE *f = (FILE *)file_;
    file_ = nullptr;
    if (userfile::Replace(f, temp_.c_str(), path_.c_str())) {
        committed_ = true;
        return true;
    }
    SetError(userfile::CanReplace(path_.c_str()) ? "The file cannot be written" : "The file is read-only");
    return false;
}

void Dest::Abandon()
{
    if (file_) {
        fclose((FILE *)file_);
        file_ = nullptr;
        userfile::Discard(temp_.c_str());
    }
}

} // namespace qvi
