// Test driver for real windows under Wine: find windows, read their texts, answer
// message boxes, send messages and capture pixels.
#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testdriver {

// Top-level windows of a process (0: this one) whose class (and, when given, caption) match.
std::vector<HWND> FindProcessWindows(const char *className, const char *caption = nullptr,
                                     DWORD processId = 0);
// Waits up to timeoutMs for such a visible window; null when none appeared.
HWND WaitForWindow(const char *className, const char *caption, int timeoutMs, DWORD processId = 0);
// Waits up to timeoutMs until done() is true; false on timeout.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs);
std::string WindowText(HWND w);
// The text of a dialog's item (asked with WM_GETTEXT, so it works across processes).
std::string ControlText(HWND dialog, int id);

// A program started by a test.
struct Program {
    PROCESS_INFORMATION info = {};
    DWORD Id() const { return info.dwProcessId; }
};
// Starts exe with the arguments (the command line is the quoted exe path, a blank and args)
// and extra environment entries "NAME=value". False when it could not start.
bool StartProgram(const std::string &exe, const std::string &args, Program *program,
                  const std::vector<std::string> &environment = {});
// Waits for the program to end: its exit code, or -1 after timeoutMs.
int WaitForExit(Program &program, int timeoutMs);
// Ends the program when it still runs and releases its handles.
void EndProgram(Program &program);
// The folder of the running test program, with a trailing backslash.
std::string TestProgramFolder();

// Posts a key press (WM_KEYDOWN and WM_KEYUP) to the window that has the focus in the
// window's thread, or to the window itself. Needs no keyboard focus.
void PostKey(HWND window, int virtualKey);
// Types a key through the system's input queue (needs the keyboard focus: SERIAL tests).
void SendKeyInput(int virtualKey);
// Clicks a dialog's button by its command (BN_CLICKED with the button's window).
void PressButton(HWND dialog, int id);
// The window's close box (WM_SYSCOMMAND SC_CLOSE).
void CloseWindowByBox(HWND window);
// Texts of the static children of a dialog, in child order (a message box's text is one of them).
std::vector<std::string> ChildTexts(HWND dialog, const char *className = "Static");

struct SeenBox {
    std::string caption;
    std::string text;
};

// Answers every message box (dialog class #32770) that a process (0: this one) shows while
// the answerer lives, recording caption and text, by pressing the given button (IDOK, IDYES,
// IDNO, ...). With captions given, only boxes with one of those captions are answered, so
// that a dialog window of the program itself is left alone. A box is listed in Seen() once its
// answer has been posted to it.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int button = IDOK, std::vector<std::string> captions = {},
                                DWORD processId = 0);
    // Answers only the boxes for which skip answers false (a program whose own window is a
    // dialog with the boxes' caption names it here).
    MessageBoxAnswerer(int button, std::vector<std::string> captions, std::function<bool(HWND)> skip);
    ~MessageBoxAnswerer();
    std::vector<SeenBox> Seen();
    void SetButton(int button) { button_ = button; }

private:
    void Run();
    std::atomic<int> button_;
    std::vector<std::string> captions_;
    DWORD processId_;
    std::function<bool(HWND)> skip_;
    std::atomic<bool> stop_{false};
    std::vector<SeenBox> seen_;
    CRITICAL_SECTION lock_;
    std::thread thread_;
};

// One item of a popup menu as it was shown.
struct MenuItemSeen {
    std::string text;     // empty for a separator
    UINT type = 0;        // MFT_ bits
    UINT state = 0;       // MFS_ bits
};

// Walks the next popup menu this thread tracks with keys, from inside the menu's own loop:
// once the loop runs (its message filter is called) the keys are posted as key presses, in
// order, and the menu's items are recorded. While the walk lives the menu ignores the pointer
// (its mouse messages are dropped), so that where the pointer rests, or a move of it, cannot
// change the item the keys reach or close the menu. Make the walk, then the call that opens
// the menu; the call returns once the keys chose (or Escape closed) the menu.
class MenuWalk {
public:
    explicit MenuWalk(std::vector<int> keys);
    ~MenuWalk();
    // whether a menu ran and was given the keys
    bool Walked() const { return walked_; }
    // the top menu's items as it showed them
    const std::vector<MenuItemSeen> &Items() const { return items_; }

private:
    static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam);
    std::vector<int> keys_;
    std::vector<MenuItemSeen> items_;
    bool walked_ = false;
    HHOOK hook_ = nullptr;
};

// The window's client area as 0x00RRGGBB pixels, row by row from the top.
std::vector<uint32_t> CaptureClient(HWND w, int *width, int *height);

// Processes pending messages of this thread for up to ms milliseconds.
void PumpMessages(int ms);

} // namespace testdriver
