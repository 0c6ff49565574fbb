#include "window_driver.h"

#include <string.h>

namespace testdriver {

struct FindArgs {
    const char *className;
    const char *caption;
    std::vector<HWND> *out;
};

static BOOL CALLBACK CollectWindow(HWND w, LPARAM lp)
{
    FindArgs *a = (FindArgs *)lp;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != GetCurrentProcessId())
        return TRUE;
    char cls[256] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (a->className && strcmp(cls, a->className) != 0)
        return TRUE;
    if (a->caption && WindowText(w) != a->caption)
        return TRUE;
    a->out->push_back(w);
    return TRUE;
}

std::vector<HWND> FindProcessWindows(const char *className, const char *caption)
{
    std::vector<HWND> out;
    FindArgs a = {className, caption, &out};
    EnumWindows(CollectWindow, (LPARAM)&a);
    return out;
}

HWND WaitForWindow(const char *className, const char *caption, int timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<HWND> found = FindProcessWindows(className, caption);
        for (HWND w : found)
            if (IsWindowVisible(w))
                return w;
        if ((int)(GetTickCount() - start) >= timeoutMs)
            return nullptr;
        Sleep(10);
    }
}

std::string WindowText(HWND w)
{
    char buf[4096] = "";
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

std::vector<std::string> ChildTexts(HWND dialog, const char *className)
{
    std::vector<std::string> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[256] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (!className || _stricmp(cls, className) == 0)
            out.push_back(WindowText(c));
    }
    return out;
}

MessageBoxAnswerer::MessageBoxAnswerer(int button) : button_(button)
{
    InitializeCriticalSection(&lock_);
    thread_ = std::thread([this] { Run(); });
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    stop_ = true;
    thread_.join();
    DeleteCriticalSection(&lock_);
}

std::vector<SeenBox> MessageBoxAnswerer::Seen()
{
    EnterCriticalSection(&lock_);
    std::vector<SeenBox> copy = seen_;
    LeaveCriticalSection(&lock_);
    return copy;
}

void MessageBoxAnswerer::Run()
{
    std::vector<HWND> answered;
    while (!stop_) {
        for (HWND w : FindProcessWindows("#32770")) {
            if (!IsWindowVisible(w))
                continue;
            bool done = false;
            for (HWND a : answered) done = done || a == w;
            if (done)
                continue;
            SeenBox box;
            box.caption = WindowText(w);
            for (const std::string &t : ChildTexts(w))
                if (!t.empty()) box.text = t;
            EnterCriticalSection(&lock_);
            seen_.push_back(box);
            LeaveCriticalSection(&lock_);
            answered.push_back(w);
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(button_.load(), BN_CLICKED), 0);
        }
        Sleep(10);
    }
}

std::vector<uint32_t> CaptureClient(HWND w, int *width, int *height)
{
    RECT r;
    GetClientRect(w, &r);
    int cw = r.right - r.left, ch = r.bottom - r.top;
    *width = cw;
    *height = ch;
    std::vector<uint32_t> px((size_t)cw * ch);
    if (cw <= 0 || ch <= 0)
        return px;
    HDC wdc = GetDC(w);
    HDC mdc = CreateCompatibleDC(wdc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cw;
    bi.bmiHeader.biHeight = -ch;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP dib = CreateDIBSection(wdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mdc, dib);
    BitBlt(mdc, 0, 0, cw, ch, wdc, 0, 0, SRCCOPY);
    GdiFlush();
    memcpy(px.data(), bits, px.size() * 4);
    for (uint32_t &p : px) p &= 0xFFFFFF;
    SelectObject(mdc, old);
    DeleteObject(dib);
    DeleteDC(mdc);
    ReleaseDC(w, wdc);
    return px;
}

void PumpMessages(int ms)
{
    DWORD start = GetTickCount();
    do {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(1);
    } while ((int)(GetTickCount() - start) < ms);
}

} // namespace testdriver
