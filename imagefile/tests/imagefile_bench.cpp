// Decode and encode times of the image-file library on a 6000 x 4000 photo-sized
// image: JPEG at 8 bits, TIFF at 16 bits (uncompressed, LZW, ZIP). Not a test.
#include "imagefile/imagefile_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

static double Now()
{
    static LARGE_INTEGER f;
    if (!f.QuadPart)
        QueryPerformanceFrequency(&f);
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart * 1000.0 / (double)f.QuadPart;
}

static void *Alloc(size_t n) { return malloc(n); }
static void *Realloc(void *p, size_t n) { return realloc(p, n); }
static int Free(void *p)
{
    free(p);
    return 1;
}

static const int W = 6000, H = 4000;

static double Encode(const std::string &path, const void *px, int bits, int option, bool jpeg)
{
    double t0 = Now();
    Is5Dest *d = gImageFile.OpenFileDest(path.c_str(), 0);
    Is5Resolution r = {300, 300};
    int ok = d && (jpeg ? gImageFile.WriteJPG(d, px, W, H, bits, W * bits / 8, option, &r)
                        : gImageFile.WriteTIFF(d, px, W, H, bits, W * bits / 8, option, &r));
    if (d)
        gImageFile.CloseDest(d);
    double t = Now() - t0;
    if (!ok) {
        fprintf(stderr, "cannot write %s\n", path.c_str());
        exit(1);
    }
    return t;
}

static double Decode(const std::string &path, int bits, bool jpeg)
{
    double t0 = Now();
    Is5Source *s = gImageFile.OpenFileSource(path.c_str());
    int w = 0, h = 0;
    void *p = s ? (jpeg ? gImageFile.ReadJPG(s, &w, &h, bits) : gImageFile.ReadTIFF(s, &w, &h, bits)) : nullptr;
    if (s)
        gImageFile.CloseSource(s);
    double t = Now() - t0;
    if (!p || w != W || h != H) {
        fprintf(stderr, "cannot read %s\n", path.c_str());
        exit(1);
    }
    Free(p);
    return t;
}

static long long FileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a))
        return 0;
    return (long long)a.nFileSizeHigh << 32 | a.nFileSizeLow;
}

int main()
{
    const char *missing = nullptr;
    if (!LoadImageFileLibrary(&missing)) {
        fprintf(stderr, "cannot load %s\n", missing ? missing : IS5_LIBRARY_NAME);
        return 1;
    }
    gImageFile.Initialize();
    gImageFile.SetFileReadAllocCallbacks(Alloc, Realloc, Free, nullptr);
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    std::string dir = std::string(tmp) + "qvimage-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);

    // a photo-like picture: smooth gradients with fine noise
    std::vector<uint16_t> px16((size_t)W * H * 3);
    std::vector<uint8_t> px8(px16.size());
    uint32_t seed = 12345;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            seed = seed * 1664525u + 1013904223u;
            int noise = (int)(seed >> 24) - 128;
            size_t i = ((size_t)y * W + x) * 3;
            int v[3] = {x * 65535 / W, y * 65535 / H, (x + y) * 65535 / (W + H)};
            for (int c = 0; c < 3; c++) {
                int q = std::min(65535, std::max(0, v[c] + noise * 16));
                px16[i + c] = (uint16_t)q;
                px8[i + c] = (uint8_t)(q >> 8);
            }
        }
    printf("image-file library, %d x %d pixels (milliseconds)\n", W, H);
    printf("%-26s %10s %10s %12s\n", "", "encode", "decode", "file bytes");
    struct {
        const char *name;
        bool jpeg;
        int bits, option;
    } cases[] = {{"JPEG 8-bit quality 90", true, 24, 90},
                 {"JPEG 8-bit quality 100", true, 24, 100},
                 {"TIFF 16-bit uncompressed", false, 48, 1},
                 {"TIFF 16-bit LZW", false, 48, 5},
                 {"TIFF 16-bit ZIP", false, 48, 8}};
    for (auto &c : cases) {
        std::string path = dir + "\\bench" + (c.jpeg ? ".jpg" : ".tif");
        double enc = Encode(path, c.bits == 24 ? (const void *)px8.data() : (const void *)px16.data(), c.bits,
                            c.option, c.jpeg);
        double dec = Decode(path, c.bits, c.jpeg);
        printf("%-26s %10.0f %10.0f %12lld\n", c.name, enc, dec, FileSize(path));
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(dir.c_str());
    UnloadImageFileLibrary();
    return 0;
}
