// First-preview benchmark: the time from starting a product program with a 24-megapixel
// picture on its command line to the first preview painted in its window, as a user waits
// for it. The picture is written here in each format the programs open most (an 8-bit JPEG
// and a 16-bit LZW TIFF); its left third is black and its right third white, so that the
// painted preview is seen from outside in the window's pixels whatever the product's look
// does to the middle. Every figure is the best and the median of the same number of starts.
// The product opens the pictures as a user would, so they join its recent files.
#include "host/lightroom/tests/writeback_harness.h"
#include "products/black_white/tests/grisella_settings_text.h"
#include "bench_support.h"
#include "framework/filter_window.h"
#include "window_driver.h"

#include <windows.h>
#include <algorithm>
#include <memory>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

using namespace testdriver;

namespace {

const int W = 6000, H = 4000, RUNS = 7;

double NowMs()
{
    static LARGE_INTEGER f;
    if (!f.QuadPart) QueryPerformanceFrequency(&f);
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart * 1000.0 / f.QuadPart;
}

// The product's path as Windows sees it (the build folder is on drive Z:), from the list
// "Name=/path|Name=/path" the build gives: the first product built.
std::string FirstProgram(std::string *name)
{
    std::string list = QV_PRODUCT_PROGRAMS;
    size_t end = list.find('|');
    std::string entry = list.substr(0, end);
    size_t eq = entry.find('=');
    if (eq == std::string::npos) return "";
    *name = entry.substr(0, eq);
    std::string path = entry.substr(eq + 1);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path[0] == '\\' ? "Z:" + path : path;
}

// Black left third, white right third, a photograph-like middle (gradients with fine noise).
template <typename T>
std::vector<T> MakePicture(int maxValue)
{
    std::vector<T> px((size_t)W * H * 3);
    uint32_t seed = 7;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            seed = seed * 1664525u + 1013904223u;
            T *p = &px[((size_t)y * W + x) * 3];
            for (int c = 0; c < 3; c++) {
                int v;
                if (x < W / 3)
                    v = 0;
                else if (x >= 2 * W / 3)
                    v = maxValue;
                else
                    v = std::min(maxValue, std::max(0, (int)((int64_t)maxValue * (x + y * (c + 1)) / (W + 3 * H)) +
                                                           (int)((seed >> (24 + c)) % 16) * maxValue / 255));
                p[c] = (T)v;
            }
        }
    return px;
}

bool WriteFile(const std::string &path, const void *px, bool jpeg)
{
    Is5Dest *d = gImageFile.OpenFileDest(path.c_str(), 0);
    Is5Resolution r = {300, 300};
    int bits = jpeg ? 24 : 48;
    int ok = d && (jpeg ? gImageFile.WriteJPG(d, px, W, H, bits, W * bits / 8, 90, &r)
                        : gImageFile.WriteTIFF(d, px, W, H, bits, W * bits / 8, 5 /* LZW */, &r));
    if (d) gImageFile.CloseDest(d);
    return ok != 0;
}

// The filter window of the process: the dialog with a preview area.
HWND FilterWindowOf(DWORD processId)
{
    for (HWND w : FindProcessWindows(nullptr, nullptr, processId))
        if (IsWindowVisible(w) && GetDlgItem(w, IDI_PREVIEW_AREA))
            return w;
    return nullptr;
}

// True when the preview area shows the picture: at least a tenth of it black and a tenth white.
bool PreviewPainted(HWND window)
{
    HWND item = GetDlgItem(window, IDI_PREVIEW_AREA);
    if (!item) return false;
    RECT r;
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, window, (POINT *)&r, 2);
    int cw = 0, ch = 0;
    std::vector<uint32_t> client = CaptureClient(window, &cw, &ch);
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, cw);
    r.bottom = std::min<LONG>(r.bottom, ch);
    if (r.right - r.left < 8 || r.bottom - r.top < 8) return false;
    size_t dark = 0, light = 0, n = (size_t)(r.right - r.left) * (r.bottom - r.top);
    for (LONG y = r.top; y < r.bottom; y++)
        for (LONG x = r.left; x < r.right; x++) {
            uint32_t v = client[(size_t)y * cw + x];
            int r8 = (v >> 16) & 255, g8 = (v >> 8) & 255, b8 = v & 255;
            if (r8 < 24 && g8 < 24 && b8 < 24) dark++;
            if (r8 > 232 && g8 > 232 && b8 > 232) light++;
        }
    return dark * 10 >= n && light * 10 >= n;
}

struct Start {
    double window = -1, preview = -1;   // milliseconds from the start, -1 when not seen
};

Start TimeOneStart(const std::string &exe, const std::string &file)
{
    Start s;
    Program program;
    double t0 = NowMs();
    if (!StartProgram(exe, "\"" + file + "\"", &program)) return s;
    HWND window = nullptr;
    while (NowMs() - t0 < 30000) {
        if (!window) {
            window = FilterWindowOf(program.Id());
            if (window) s.window = NowMs() - t0;
        }
        if (window && PreviewPainted(window)) {
            s.preview = NowMs() - t0;
            break;
        }
        Sleep(1);
    }
    if (window) PostKey(window, VK_ESCAPE);
    if (WaitForExit(program, 10000) < 0) EndProgram(program);
    EndProgram(program);
    return s;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

// An optional argument names another program to start (a copy kept for comparison).
int main(int argc, char **argv)
{
    std::string product;
    std::string exe = FirstProgram(&product);
    if (argc > 1) {
        exe = argv[1];
        product = exe.substr(exe.find_last_of("\\/") + 1);
    }
    if (exe.empty()) {
        fprintf(stderr, "no product program was built\n");
        return 1;
    }
    if (!benchsupport::StartImageLibrary())
        return 1;
    // A settings file in the product's data folder keeps the first run's welcome question
    // from holding up the timed starts.
    std::unique_ptr<writeback::DataFolderHold> hold;
    if (product == "Grisella" || product == "Grisella.exe")
        hold.reset(new writeback::DataFolderHold("Grisella2\\Grisella.ini", grisella_test::GrisellaSettings().Text()));
    std::string dir = benchsupport::MakeBenchFolder("qv-first-preview-");
    struct Case {
        const char *name, *file, *goal;
        bool jpeg;
    } cases[] = {{"24-megapixel JPEG", "picture.jpg", "(goal < 300 ms)", true},
                 {"24-megapixel 16-bit LZW TIFF", "picture.tif", "", false}};
    printf("first-preview benchmark: %s, %d x %d pictures; best and median of %d starts\n", product.c_str(), W, H,
           RUNS);
    printf("%-30s %20s %20s\n", "", "window shown", "preview painted");
    printf("%-30s %9s %10s %9s %10s\n", "", "best", "median", "best", "median");
    for (const Case &c : cases) {
        std::string path = dir + "\\" + c.file;
        bool written = c.jpeg ? WriteFile(path, MakePicture<uint8_t>(255).data(), true)
                              : WriteFile(path, MakePicture<uint16_t>(65535).data(), false);
        if (!written) {
            fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::vector<double> windows, previews;
        for (int i = 0; i < RUNS; i++) {
            Start s = TimeOneStart(exe, path);
            if (s.window >= 0) windows.push_back(s.window);
            if (s.preview >= 0) previews.push_back(s.preview);
        }
        if (previews.size() < (size_t)RUNS) printf("%s: the preview was not seen in %d of %d starts\n", c.name,
                                                   RUNS - (int)previews.size(), RUNS);
        printf("%-30s %6.0f ms %7.0f ms %6.0f ms %7.0f ms  %s\n", c.name,
               windows.empty() ? -1 : *std::min_element(windows.begin(), windows.end()), Median(windows),
               previews.empty() ? -1 : *std::min_element(previews.begin(), previews.end()), Median(previews), c.goal);
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(dir.c_str());
    UnloadImageFileLibrary();
    return 0;
}
