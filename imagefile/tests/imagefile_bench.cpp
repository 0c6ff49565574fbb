// Encode and decode times of the image-file library on a 6000 x 4000 photo-sized RGB image
// as the programs write and read it: every format and depth they save (JPEG, TIFF
// uncompressed, LZW and ZIP at 8 and 16 bits, PNG at 8 and 16 bits, PSD). Each figure is
// the best of the same number of runs after one run that is not counted. Not a test.
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

static const int W = 6000, H = 4000, RUNS = 3;

enum Format { JPEG, TIFF, PNG, PSD };

struct Case {
    const char *name;
    Format format;
    int bits;   // per pixel
    int option; // JPEG quality or TIFF compression
    const char *goal;
};

static bool Encode(const std::string &path, const void *px, const Case &c)
{
    Is5Dest *d = gImageFile.OpenFileDest(path.c_str(), 0);
    Is5Resolution r = {300, 300};
    const int rowBytes = W * c.bits / 8;
    int ok = 0;
    if (d) {
        switch (c.format) {
        case JPEG: ok = gImageFile.WriteJPG(d, px, W, H, c.bits, rowBytes, c.option, &r); break;
        case TIFF: ok = gImageFile.WriteTIFF(d, px, W, H, c.bits, rowBytes, c.option, &r); break;
        case PNG: ok = gImageFile.WritePNG(d, px, W, H, rowBytes, c.bits / 3, 2, &r); break;
        case PSD: ok = gImageFile.WritePSD(d, px, W, H, c.bits, rowBytes); break;
        }
        gImageFile.CloseDest(d);
    }
    return ok != 0;
}

static bool Decode(const std::string &path, const Case &c)
{
    Is5Source *s = gImageFile.OpenFileSource(path.c_str());
    int w = 0, h = 0;
    void *p = nullptr;
    if (s) {
        switch (c.format) {
        case JPEG: p = gImageFile.ReadJPG(s, &w, &h, c.bits); break;
        case TIFF: p = gImageFile.ReadTIFF(s, &w, &h, c.bits); break;
        case PNG: p = gImageFile.ReadPNG(s, &w, &h, c.bits); break;
        case PSD: p = gImageFile.ReadPSD(s, &w, &h, c.bits); break;
        }
        gImageFile.CloseSource(s);
    }
    if (p)
        benchsupport::Free(p);
    return p && w == W && h == H;
}

static long long FileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a))
        return 0;
    return (long long)a.nFileSizeHigh << 32 | a.nFileSizeLow;
}

// The best time of RUNS runs of f after one run that is not counted; exits when f fails.
template <typename F>
static double Best(const char *what, const std::string &path, F f)
{
    double best = 1e30;
    for (int i = 0; i <= RUNS; i++) {
        double t0 = Now();
        if (!f()) {
            fprintf(stderr, "cannot %s %s\n", what, path.c_str());
            exit(1);
        }
        double t = Now() - t0;
        if (i > 0)
            best = std::min(best, t);
    }
    return best;
}

// An argument keeps only the cases whose name contains it ("TIFF 16").
int main(int argc, char **argv)
{
    if (!benchsupport::StartImageLibrary())
        return 1;
    std::string dir = benchsupport::MakeBenchFolder("qvimage-bench-");

    // a photo-like picture: smooth gradients with fine noise, 16 bits on 0..65535 as the
    // programs write them, and its 8-bit reduction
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
    const Case cases[] = {
        {"JPEG 8-bit quality 90", JPEG, 24, 90, ""},
        {"JPEG 8-bit quality 100", JPEG, 24, 100, ""},
        {"TIFF 8-bit uncompressed", TIFF, 24, 1, ""},
        {"TIFF 8-bit LZW", TIFF, 24, 5, ""},
        {"TIFF 8-bit ZIP", TIFF, 24, 8, ""},
        {"TIFF 16-bit uncompressed", TIFF, 48, 1, "(goal: decode <= 110)"},
        {"TIFF 16-bit LZW", TIFF, 48, 5, ""},
        {"TIFF 16-bit ZIP", TIFF, 48, 8, "(goal: encode < 2000, decode <= 300)"},
        {"PNG 8-bit", PNG, 24, 0, ""},
        {"PNG 16-bit", PNG, 48, 0, "(goal: encode < 4000)"},
        {"PSD 8-bit", PSD, 24, 0, ""},
    };
    const char *ext[] = {".jpg", ".tif", ".png", ".psd"};
    printf("image-file library, %d x %d RGB, best of %d runs after one more (milliseconds)\n", W, H, RUNS);
    printf("%-26s %10s %10s %12s\n", "", "encode", "decode", "file bytes");
    for (const Case &c : cases) {
        if (argc > 1 && !strstr(c.name, argv[1]))
            continue;
        std::string path = dir + "\\bench" + ext[c.format];
        const void *px = c.bits == 48 ? (const void *)px16.data() : (const void *)px8.data();
        double enc = Best("write", path, [&] { return Encode(path, px, c); });
        double dec = Best("read", path, [&] { return Decode(path, c); });
        printf("%-26s %10.0f %10.0f %12lld  %s\n", c.name, enc, dec, FileSize(path), c.goal);
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(dir.c_str());
    UnloadImageFileLibrary();
    return 0;
}
