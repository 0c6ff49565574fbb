/*
 * Gives tests a thin layer over the image library's entry points: load it, write or read files in
 * a private folder, then compare pixels or metadata. UseLibrary must succeed first, because the
 * file helpers call through gImageFile and release pixels with the allocator it installs. Pixels
 * travel as 16-bit samples in an Image whatever the file's depth, and metadata as Bytes copied out
 * of global blocks. A helper that opens a source or destination closes it before returning.
 */
#include "test_support.h"

#include <lcms2.h>

#include <cstdio>
#include <cstring>

namespace qvtest {

long gAllocCount = 0;

void *TestAlloc(size_t n)
{
    // Only fresh allocations are counted. TestRealloc and TestFree leave the counter alone, so it
    // tells how often memory was asked for, not how much is still held.
    gAllocCount++;
    return malloc(n);
}

static void *TestRealloc(void *p, size_t n) { return realloc(p, n); }

int TestFree(void *p)
{
    free(p);
    return 1;
}

bool UseLibrary()
{
    const char *missing = nullptr;
    if (!LoadImageFileLibrary(&missing)) {
        // ADD_FAILURE records the failure without leaving the test, so the caller must check the
        // result and stop.
        ADD_FAILURE() << "cannot load the image library: " << (missing ? missing : "?");
        return false;
    }
    gImageFile.Initialize();
    gImageFile.SetFileReadAllocCallbacks(TestAlloc, TestRealloc, TestFree, nullptr);
    return true;
}

TempDir::TempDir()
{
    static unsigned counter = 0;
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    for (;;) {
        char name[MAX_PATH + 64];
        // The process id keeps parallel test runs apart and the counter separates folders within
        // one run. The counter also moves on when the name is already taken, so the next turn
        // tries a new one.
        snprintf(name, sizeof name, "%sqvimage-test-%lu-%u", base, GetCurrentProcessId(), counter++);
        if (CreateDirectoryA(name, nullptr)) {
            path_ = name;
            break;
        }
    }
}

std::vector<std::string> TempDir::List() const
{
    std::vector<std::string> out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path_ + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    do {
        if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, ".."))
            out.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

TempDir::~TempDir()
{
    // List returns a finished copy of the names, so deleting files does not disturb a running
    // search.
    for (const std::string &f : List()) {
        // A read-only file cannot be deleted, so its attributes are reset first. The folder itself
        // can go only once it is empty.
        SetFileAttributesA(File(f).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(File(f).c_str());
    }
    RemoveDirectoryA(path_.c_str());
}

Image ReadImage(const std::string &path, int bits, int *kindOut, int forceKind)
{
    Image im;
    im.sixteen = bits == 48;
    Is5Source *s = gImageFile.OpenFileSource(path.c_str());
    if (!s)
        return im;
    // A forceKind of 0 or more skips the guess, which lets a test hand a file to a reader of its
    // choice.
    int kind = forceKind >= 0 ? forceKind : gImageFile.GuessFileType(s);
    if (kindOut)
        *kindOut = kind;
    int w = 0, h = 0;
    void *p = nullptr;
    switch (kind) {
    case IS5_KIND_BMP: p = gImageFile.ReadBMP(s, &w, &h, bits); break;
    case IS5_KIND_JPEG: p = gImageFile.ReadJPG(s, &w, &h, bits); break;
    case IS5_KIND_PNG: p = gImageFile.ReadPNG(s, &w, &h, bits); break;
    case IS5_KIND_PCX: p = gImageFile.ReadPCX(s, &w, &h, bits); break;
    case IS5_KIND_TIFF: p = gImageFile.ReadTIFF(s, &w, &h, bits); break;
    case IS5_KIND_PSD: p = gImageFile.ReadPSD(s, &w, &h, bits); break;
    case IS5_KIND_TGA: p = gImageFile.ReadTGA(s, &w, &h, bits); break;
    case IS5_KIND_PCD: p = gImageFile.ReadPCD(s, &w, &h, bits, 5); break;
    default: break;
    }
    gImageFile.CloseSource(s);
    if (!p)
        return im;
    im.w = w;
    im.h = h;
    // Samples are widened without scaling: an 8-bit 200 stays 200, so images of different depths
    // are not comparable by value.
    im.px.resize((size_t)w * h * 3);
    if (im.sixteen)
        memcpy(im.px.data(), p, im.px.size() * 2);
    else
        for (size_t i = 0; i < im.px.size(); i++)
            im.px[i] = ((const uint8_t *)p)[i];
    TestFree(p);
    return im;
}

bool WriteImage(const std::string &path, const Image &img, Format format, int option, const Is5Resolution *res,
                int stride)
{
    const int bytes = img.sixteen ? 2 : 1;
    const size_t packed = (size_t)img.w * 3 * bytes;
    const size_t rs = stride > 0 ? (size_t)stride : packed;
    // The 0xEE filler marks row padding. With 5 pixels of 8-bit RGB a row packs into 15 bytes, and
    // a stride of 16 leaves one 0xEE byte that must not show up in the file. A given stride must
    // be at least the packed size.
    Bytes buf(rs * img.h, 0xEE);
    for (int y = 0; y < img.h; y++) {
        for (size_t i = 0; i < (size_t)img.w * 3; i++) {
            uint16_t v = img.px[(size_t)y * img.w * 3 + i];
            if (bytes == 2)
                memcpy(&buf[y * rs + i * 2], &v, 2);
            else
                buf[y * rs + i] = (uint8_t)v;
        }
    }
    Is5Dest *d = gImageFile.OpenFileDest(path.c_str(), 0);
    if (!d)
        return false;
    int bpp = 24 * bytes, ok = 0;
    switch (format) {
    case FMT_JPEG: ok = gImageFile.WriteJPG(d, buf.data(), img.w, img.h, bpp, (int)rs, option, res); break;
    case FMT_TIFF: ok = gImageFile.WriteTIFF(d, buf.data(), img.w, img.h, bpp, (int)rs, option, res); break;
    case FMT_PNG: ok = gImageFile.WritePNG(d, buf.data(), img.w, img.h, (int)rs, 8 * bytes, 2, res); break;
    case FMT_PSD: ok = gImageFile.WritePSD(d, buf.data(), img.w, img.h, bpp, (int)rs); break;
    }
    gImageFile.CloseDest(d);
    return ok != 0;
}

// Takes ownership of the block: it is freed here and must not be used afterwards. A null block
// gives empty bytes.
Bytes TakeGlobal(HGLOBAL g, size_t size)
{
    Bytes b;
    if (!g)
        return b;
    const uint8_t *p = (const uint8_t *)GlobalLock(g);
    if (p)
        b.assign(p, p + size);
    GlobalUnlock(g);
    GlobalFree(g);
    return b;
}

bool ReadProfile(const std::string &path, Bytes &out)
{
    Is5Source *s = gImageFile.OpenFileSource(path.c_str());
    if (!s)
        return false;
    HGLOBAL g = nullptr;
    unsigned size = 0;
    int ok = gImageFile.GetICCProfile(s, 0, &g, &size, 0);
    gImageFile.CloseSource(s);
    out = TakeGlobal(g, size);
    return ok != 0;
}

bool ReadTiffTag(const std::string &path, unsigned tag, Bytes &out)
{
    Is5Source *s = gImageFile.OpenFileSource(path.c_str());
    if (!s)
        return false;
    HGLOBAL g = nullptr;
    unsigned size = 0;
    int ok = gImageFile.GetTIFFBinaryTag(s, 0, tag, &g, &size);
    gImageFile.CloseSource(s);
    out = TakeGlobal(g, size);
    return ok != 0;
}

Bytes ExifValue(const std::string &path, unsigned tag, unsigned *type, unsigned *count)
{
    Bytes out;
    Is5Source *s = gImageFile.OpenFileSource(path.c_str());
    if (!s)
        return out;
    Is5ExifReader *r = gImageFile.EXIFCreateReader(s, 0, 0);
    if (r) {
        unsigned t = 0, n = 0;
        HGLOBAL g = gImageFile.EXIFGetTagData(r, tag, 63, &t, &n);
        // The entry point reports no byte size, so the block's own size is used. Windows may round
        // that up; type and count give the exact extent.
        if (g)
            out = TakeGlobal(g, GlobalSize(g));
        if (type)
            *type = t;
        if (count)
            *count = n;
        gImageFile.EXIFDestroyReader(r);
    }
    gImageFile.CloseSource(s);
    return out;
}

Bytes SrgbProfile()
{
    cmsHPROFILE p = cmsCreate_sRGBProfile();
    cmsUInt32Number n = 0;
    // The first call has no buffer and only reports the size needed; the second fills it.
    cmsSaveProfileToMem(p, nullptr, &n);
    Bytes b(n);
    cmsSaveProfileToMem(p, b.data(), &n);
    cmsCloseProfile(p);
    return b;
}

int MaxDiff(const Image &a, const Image &b)
{
    // Images of different shape get a value far above 65535, the largest difference two 16-bit
    // samples can have, so any tolerance check fails.
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size())
        return 1 << 30;
    int worst = 0;
    for (size_t i = 0; i < a.px.size(); i++)
        worst = std::max(worst, std::abs((int)a.px[i] - (int)b.px[i]));
    return worst;
}

} // namespace qvtest
