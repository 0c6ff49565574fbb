#include "window_driver.h"

#include <string.h>

namespace testdriver {

struct FindArgs {
    const char *className;
    const char *caption;
    DWORD processId;
    std::vector<HWND> *out;
};

static BOOL CALLBACK CollectWindow(HWND w, LPARAM lp)
{
    FindArgs *a = (FindArgs *)lp;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != a->processId)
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

std::vector<HWND> FindProcessWindows(const char *className, const char *caption, DWORD processId)
{
    std::vector<HWND> out;
    FindArgs a = {className, caption, processId ? processId : GetCurrentProcessId(), &out};
    EnumWindows(CollectWindow, (LPARAM)&a);
    return out;
}

HWND WaitForWindow(const char *className, const char *caption, int timeoutMs, DWORD processId)
{
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<HWND> found = FindProcessWindows(className, caption, processId);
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

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if ((int)(GetTickCount() - start) >= timeoutMs)
            return false;
        Sleep(5);
    }
    return true;
}

std::string ControlText(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return std::string();
    char buf[4096] = "";
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(item, WM_GETTEXT, sizeof buf, (LPARAM)buf, SMTO_ABORTIFHUNG, 5000, &copied);
    return buf;
}

bool StartProgram(const std::string &exe, const std::string &args, Program *program,
                  const std::vector<std::string> &environment)
{
    std::string commandLine = "\"" + exe + "\"";
    if (!args.empty())
        commandLine += " " + args;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    // the current environment with the extra entries
    std::vector<char> block;
    char *current = GetEnvironmentStringsA();
    for (const char *p = current; p && *p; p += strlen(p) + 1)
        block.insert(block.end(), p, p + strlen(p) + 1);
    if (current)
        FreeEnvironmentStringsA(current);
    for (const std::string &e : environment)
        block.insert(block.end(), e.c_str(), e.c_str() + e.size() + 1);
    block.push_back(0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    *program = Program();
    return CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr, &si,
                          &program->info) != 0;
}

int WaitForExit(Program &program, int timeoutMs)
{
    if (!program.info.hProcess)
        return -1;
    if (WaitForSingleObject(program.info.hProcess, (DWORD)timeoutMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(program.info.hProcess, &code);
    return (int)code;
}

void EndProgram(Program &program)
{
    if (program.info.hProcess) {
        if (WaitForSingleObject(program.info.hProcess, 0) != WAIT_OBJECT_0) {
            TerminateProcess(program.info.hProcess, 1);
            WaitForSingleObject(program.info.hProcess, 5000);
        }
        CloseHandle(program.info.hProcess);
    }
    if (program.info.hThread)
        CloseHandle(program.info.hThread);
    program = Program();
}

std::string TestProgramFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    char *slash = strrchr(path, '\\');
    if (slash)
        slash[1] = 0;
    return path;
}

void PostKey(HWND window, int virtualKey)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    HWND target = window;
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (GetGUIThreadInfo(thread, &info) && info.hwndFocus &&
        (info.hwndFocus == window || IsChild(window, info.hwndFocus)))
        target = info.hwndFocus;
    UINT scan = MapVirtualKeyA((UINT)virtualKey, 0);
    PostMessageA(target, WM_KEYDOWN, (WPARAM)virtualKey, (LPARAM)(1 | (scan << 16)));
    PostMessageA(target, WM_KEYUP, (WPARAM)virtualKey, (LPARAM)(1 | (scan << 16) | (3u << 30)));
}

void SendKeyInput(int virtualKey)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = (WORD)virtualKey;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

void PressButton(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

void CloseWindowByBox(HWND window)
{
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

MessageBoxAnswerer::MessageBoxAnswerer(int button, std::vector<std::string> captions, DWORD processId)
    : button_(button), captions_(std::move(captions)), processId_(processId)
{
    InitializeCriticalSection(&lock_);
    thread_ = std::thread([this] { Run(); });
}

MessageBoxAnswerer::MessageBoxAnswerer(int button, std::vector<std::string> captions, std::function<bool(HWND)> skip)
    : button_(button), captions_(std::move(captions)), processId_(0), skip_(std::move(skip))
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

// A window's text as the system keeps it, read without a message to the window: the boxes a
// test answers belong to the test's own window thread, which may be waiting for this thread
// (a GetWindowText of another thread's window waits until that thread answers).
static std::string StoredText(HWND w)
{
    wchar_t wide[4096] = L"";
    int n = InternalGetWindowText(w, wide, 4096);
    char text[8192] = "";
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, wide, n, text, sizeof text - 1, nullptr, nullptr);
    return text;
}

void MessageBoxAnswerer::Run()
{
    std::vector<HWND> answered;
    while (!stop_) {
        for (HWND w : FindProcessWindows("#32770", nullptr, processId_)) {
            bool done = false;
            for (HWND a : answered) done = done || a == w;
            if (done || !IsWindowVisible(w) || (skip_ && skip_(w)))
                continue;
            SeenBox box;
            box.caption = StoredText(w);
            if (!captions_.empty()) {
                bool listed = false;
                for (const std::string &c : captions_) listed = listed || c == box.caption;
                if (!listed)
                    continue;
            }
            for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                char cls[256] = "";
                GetClassNameA(c, cls, sizeof cls);
                std::string t = _stricmp(cls, "Static") == 0 ? StoredText(c) : "";
                if (!t.empty()) box.text = t;
            }
            // A dialog that went away while it was read (one just closed, the progress window
            // at the end of its run) reads as one without caption or text: only a window still
            // shown after the reading is a box.
            if (!IsWindow(w) || !IsWindowVisible(w))
                continue;
            // The answer goes into the box's queue before the box is listed: whatever a test
            // posts to that thread once it has seen the box comes after the answer, and so is
            // not dispatched by the box's own loop. Both happen under the lock: a test that
            // reads Seen() once the box has closed (which it can only do after the answer was
            // posted) waits for the listing instead of reading the list before it.
            EnterCriticalSection(&lock_);
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(button_.load(), BN_CLICKED), 0);
            seen_.push_back(box);
            LeaveCriticalSection(&lock_);
            answered.push_back(w);
        }
        Sleep(10);
    }
}

// the walk whose filter runs on this thread (one menu loop runs at a time on a thread)
static MenuWalk *gWalk;

MenuWalk::MenuWalk(std::vector<int> keys) : keys_(std::move(keys))
{
    gWalk = this;
    hook_ = SetWindowsHookExA(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId());
}

MenuWalk::~MenuWalk()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
    gWalk = nullptr;
}

static BOOL CALLBACK CollectThreadMenu(HWND w, LPARAM found)
{
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (strcmp(cls, "#32768") == 0 && IsWindowVisible(w)) {
        *(HWND *)found = w;
        return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK MenuWalk::Filter(int code, WPARAM wParam, LPARAM lParam)
{
    MenuWalk *walk = gWalk;
    const MSG *msg = (const MSG *)lParam;
    if (code != MSGF_MENU || !walk || !msg)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    // the pointer takes no part in a walk by keys
    if ((msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) ||
        (msg->message >= WM_NCMOUSEMOVE && msg->message <= WM_NCXBUTTONDBLCLK))
        return 1;
    if (!walk->walked_) {
        // the loop runs and its menu window is shown: this thread's visible popup menu
        HWND menu = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), CollectThreadMenu, (LPARAM)&menu);
        if (menu) {
            walk->walked_ = true;
            HMENU h = (HMENU)SendMessageA(menu, MN_GETHMENU, 0, 0);
            int count = h ? GetMenuItemCount(h) : 0;
            for (int i = 0; i < count; i++) {
                char text[256] = "";
                MENUITEMINFOA info = {};
                info.cbSize = sizeof info;
                info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
                info.dwTypeData = text;
                info.cch = sizeof text;
                MenuItemSeen item;
                if (GetMenuItemInfoA(h, (UINT)i, TRUE, &info)) {
                    item.type = info.fType;
                    item.state = info.fState;
                    if (!(info.fType & MFT_SEPARATOR))
                        item.text = text;
                }
                walk->items_.push_back(item);
            }
            // posted messages come before the pointer's and the timers': the loop reads the
            // keys in this order
            for (int key : walk->keys_) {
                UINT scan = MapVirtualKeyA((UINT)key, 0);
                PostMessageA(menu, WM_KEYDOWN, (WPARAM)key, (LPARAM)(1 | (scan << 16)));
                PostMessageA(menu, WM_KEYUP, (WPARAM)key, (LPARAM)(1 | (scan << 16) | (3u << 30)));
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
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
