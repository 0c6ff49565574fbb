// An inverting test product as a program of its own (WinMain comes from the host library),
// for window tests of the render road and of opening images. It inverts every pixel of the
// area it is given, through the pixel accessors. Besides QV_TEST_REGISTRY and QV_TEST_ACTIONS
// (product_program.h):
//   QV_TEST_LOG=<file>      every render selector is appended as one line (see LogRender);
//   actions                 "dump=<file>" writes the state and the pixels of the preview area,
//                           "open" runs the Open dialog, "exit" ends the program as Cancel does;
//   QV_TEST_NESTED=1        the first preview render waits inside RenderImage until a
//                           second render request, arriving through the message loop, has
//                           been dropped.
#include "product_program.h"
#include "test_product.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "host/file_list.h"
#include "host/host_numbers.h"
#include "host/filter_record.h"
#include "host/open_image.h"
#include "host/render_road.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

using namespace product_program;

namespace {

bool gNestedDone;

// "sel pf zoom mode left top right bottom areaW areaH"
void LogRender(int selector, const FilterState *s)
{
    char line[160];
    snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d %d", selector, s->previewFlag, s->zoom, s->imageMode,
             s->workRect.left, s->workRect.top, s->workRect.right, s->workRect.bottom, s->areaWidth,
             s->areaHeight);
    AppendLine(Env("QV_TEST_LOG"), line);
}

// Writes <file>.txt (key value lines) and <file>.bin (the preview area's pixels as
// 0x00RRGGBB, row by row).
void Dump(const std::string &file)
{
    HWND window = gFilterWindow.window;
    HWND item = window ? GetDlgItem(window, IDI_PREVIEW_AREA) : nullptr;
    if (!item)
        return;
    UpdateWindow(window);
    RECT r;
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, window, (POINT *)&r, 2);
    int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<uint32_t> pixels((size_t)w * h);
    HDC wdc = GetDC(window);
    HDC mdc = CreateCompatibleDC(wdc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP dib = CreateDIBSection(wdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mdc, dib);
    BitBlt(mdc, 0, 0, w, h, wdc, r.left, r.top, SRCCOPY);
    GdiFlush();
    memcpy(pixels.data(), bits, pixels.size() * 4);
    SelectObject(mdc, old);
    DeleteObject(dib);
    DeleteDC(mdc);
    ReleaseDC(window, wdc);
    for (uint32_t &p : pixels)
        p &= 0xFFFFFF;

    std::string bin = file + ".bin";
    FILE *f = fopen(bin.c_str(), "wb");
    if (f) {
        fwrite(pixels.data(), 4, pixels.size(), f);
        fclose(f);
    }
    const FilterState &s = gFilterState;
    Rect32 out;
    GetOutRect(&out);
    std::string text;
    char line[600];
    auto add = [&](const char *fmt, auto... args) {
        snprintf(line, sizeof line, fmt, args...);
        text += line;
        text += "\n";
    };
    add("item %d %d", w, h);
    add("zoom %d", gFilterWindow.zoomDivisor);
    add("magnification %d", s.magnification);
    add("image %d %d %d", s.imageWidth, s.imageHeight, s.imageMode);
    add("visible %d %d %d %d", out.left, out.top, out.right, out.bottom);
    add("proxy %d %d", GetArrayInfo(ARRAY_PREVIEW_INPUT, ARRAYINFO_WIDTH), GetArrayInfo(ARRAY_PREVIEW_INPUT, ARRAYINFO_HEIGHT));
    add("open %d %d %d", GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_HEIGHT),
        GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_CELLBYTES));
    add("dropped %d", GetDroppedRenderCount());
    add("files %d %d", gFileList.count, gFileList.current);
    for (int i = 0; i < gFileList.count; i++)
        add("file %s", gFileList.paths[i]);
    std::string txt = file + ".txt";
    f = fopen(txt.c_str(), "w");
    if (f) {
        fputs(text.c_str(), f);
        fclose(f);
    }
}

void RunAction(const std::string &action)
{
    if (action.compare(0, 5, "dump=") == 0)
        Dump(action.substr(5));
    else if (action == "open")
        OpenImages(nullptr, 0, 1, 0);
}

int Before(FilterState *s)
{
    LogRender(SEL_BEFORE_RENDER, s);
    ArmSettleTimer();
    return 1;
}

int Invert(FilterState *s)
{
    LogRender(SEL_RENDER, s);
    if (Env("QV_TEST_NESTED") == "1" && !gNestedDone && s->previewFlag == 1) {
        gNestedDone = true;
        // another preview request arrives while this render runs
        SetTimer(gFilterWindow.window, TID_FIRST_PREVIEW, 1, nullptr);
        DWORD start = GetTickCount();
        while (GetDroppedRenderCount() == 0 && GetTickCount() - start < 5000) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(5);
        }
    }
    InvertWorkArea(s);
    return 1;
}

int After(FilterState *s)
{
    LogRender(SEL_AFTER_RENDER, s);
    ArmSettleTimer();
    return 1;
}

struct InstallScenario {
    InstallScenario()
    {
        product_program::InstallScenario(RunAction, 400);
        gTestHooks.buildControls = BuildBottomRow;
        gTestHooks.beforeRender = Before;
        gTestHooks.render = Invert;
        gTestHooks.afterRender = After;
    }
} gInstallScenario;

} // namespace
