// Test driver for real windows under Wine: find windows, read their texts, answer
// message boxes, send messages and capture pixels.
#pragma once
#include <windows.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testdriver {

// Top-level windows of this process whose class (and, when given, caption) match.
std::vector<HWND> FindProcessWindows(const char *className, const char *caption = nullptr);
// Waits up to timeoutMs for such a window; null when none appeared.
HWND WaitForWindow(const char *className, const char *caption, int timeoutMs);
std::string WindowText(HWND w);
// Texts of the static children of a dialog, in child order (a message box's text is one of them).
std::vector<std::string> ChildTexts(HWND dialog, const char *className = "Static");

struct SeenBox {
    std::string caption;
    std::string text;
};

// Answers every message box (dialog class #32770) that this process shows while it lives,
// recording caption and text, by pressing the given button (IDOK, IDYES, IDNO, ...).
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int button = IDOK);
    ~MessageBoxAnswerer();
    std::vector<SeenBox> Seen();
    void SetButton(int button) { button_ = button; }

private:
    void Run();
    std::atomic<int> button_;
    std::atomic<bool> stop_{false};
    std::vector<SeenBox> seen_;
    CRITICAL_SECTION lock_;
    std::thread thread_;
};

// The window's client area as 0x00RRGGBB pixels, row by row from the top.
std::vector<uint32_t> CaptureClient(HWND w, int *width, int *height);

// Processes pending messages of this thread for up to ms milliseconds.
void PumpMessages(int ms);

} // namespace testdriver
