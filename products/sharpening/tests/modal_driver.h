// Drives the modal loops a window test meets on its own thread: a popup menu walked by keys,
// and the dialogs and message boxes answered from inside their loops. Both act from a thread
// timer or a message filter of the window's thread, so that nothing waits on another thread,
// and both give up after a deadline (closing what they drive) rather than wait for ever.
//
// The menu's keys go one at a time. A highlighted item of an interactive menu renders the
// preview inside the menu's loop, and a preview render takes the key presses waiting in the
// thread's queue as its cancel check: a key posted while the render runs is lost (an Escape
// lost so leaves the menu open for good). So the next key is posted only once the menu's loop
// has taken the one before, and a key the loop never saw is posted again.
#pragma once
#include <gtest/gtest.h>
#include "window_driver.h"
#include "image_fixtures.h"

#include <windows.h>
#include <stdlib.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace keenwick_test {

// How long one menu walk or one expected dialog may take on a loaded machine.
constexpr DWORD kModalWaitMs = 90000;

// The whole window, its frame included, as an image (for a look by eye).
inline qvfix::Image CaptureWindowImage(HWND w)
{
    qvfix::Image image;
    RECT r = {};
    GetWindowRect(w, &r);
    const int cw = r.right - r.left, ch = r.bottom - r.top;
    if (cw <= 0 || ch <= 0)
        return image;
    HDC wdc = GetWindowDC(w);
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
    image.w = cw;
    image.h = ch;
    image.px.resize((size_t)cw * ch * 3);
    const uint32_t *p = (const uint32_t *)bits;
    for (size_t i = 0; i < (size_t)cw * ch; i++) {
        image.px[i * 3] = (uint16_t)(p[i] >> 16 & 255);
        image.px[i * 3 + 1] = (uint16_t)(p[i] >> 8 & 255);
        image.px[i * 3 + 2] = (uint16_t)(p[i] & 255);
    }
    SelectObject(mdc, old);
    DeleteObject(dib);
    DeleteDC(mdc);
    ReleaseDC(w, wdc);
    return image;
}

// With QV_KEENWICK_SCREENSHOTS naming a folder, the window is captured there as name.png.
inline void Screenshot(HWND w, const std::string &name)
{
    const char *folder = getenv("QV_KEENWICK_SCREENSHOTS");
    if (!folder || !*folder || !w)
        return;
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qvfix::Image image = CaptureWindowImage(w);
    if (image.px.empty())
        return;
    const std::string written = hostfix::WritePng(name + ".png", image);
    CopyFileA(written.c_str(), (std::string(folder) + "\\" + name + ".png").c_str(), FALSE);
}

// ------------------------------------------------------------------ menus

inline BOOL CALLBACK CollectVisibleMenu(HWND w, LPARAM found)
{
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (strcmp(cls, "#32768") == 0 && IsWindowVisible(w))
        ((std::vector<HWND> *)found)->push_back(w);
    return TRUE;
}

// This thread's visible menu windows, the top menu first.
inline std::vector<HWND> ThreadMenus()
{
    std::vector<HWND> menus;
    EnumThreadWindows(GetCurrentThreadId(), CollectVisibleMenu, (LPARAM)&menus);
    return menus;
}

// Walks the next popup menu this thread tracks with keys, one at a time, from inside the
// menu's own loop (its message filter). The pointer takes no part: the menu's mouse messages
// are dropped. after(i) runs on this thread inside the loop once key i has been handled
// (what a highlight renders has then ended), with the menu still open; after(-1) once the menu
// shows. Make the walk, then the call that opens the menu: the call returns when the keys
// chose or closed the menu, or after the deadline, when the walk closes it.
class MenuKeys {
public:
    explicit MenuKeys(std::vector<int> keys, std::function<void(int)> after = nullptr)
        : keys_(std::move(keys)), after_(std::move(after))
    {
        walk_ = this;
        start_ = GetTickCount();
        hook_ = SetWindowsHookExA(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId());
        // a message now and then, so that the filter runs while the menu waits
        timer_ = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {});
    }
    ~MenuKeys()
    {
        if (hook_)
            UnhookWindowsHookEx(hook_);
        KillTimer(nullptr, timer_);
        walk_ = nullptr;
    }
    // whether a menu showed and took every key but the last (which closes it)
    bool Walked() const { return shown_ && next_ + 1 >= keys_.size() && !timedOut_; }
    // the items of the menu as it showed them
    const std::vector<testdriver::MenuItemSeen> &Items() const { return items_; }

private:
    static inline MenuKeys *walk_;

    void Post(size_t i)
    {
        const int key = keys_[i];
        const UINT scan = MapVirtualKeyA((UINT)key, 0);
        sawDown_ = false;
        PostMessageA(menu_, WM_KEYDOWN, (WPARAM)key, (LPARAM)(1 | (scan << 16)));
        PostMessageA(menu_, WM_KEYUP, (WPARAM)key, (LPARAM)(1 | (scan << 16) | (3u << 30)));
    }

    void Shown(HWND menu)
    {
        shown_ = true;
        menu_ = menu;
        HMENU h = (HMENU)SendMessageA(menu, MN_GETHMENU, 0, 0);
        const int count = h ? GetMenuItemCount(h) : 0;
        for (int i = 0; i < count; i++) {
            char text[256] = "";
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            testdriver::MenuItemSeen item;
            if (GetMenuItemInfoA(h, (UINT)i, TRUE, &info)) {
                item.type = info.fType;
                item.state = info.fState;
                if (!(info.fType & MFT_SEPARATOR))
                    item.text = text;
            }
            items_.push_back(item);
        }
        if (after_)
            after_(-1);
        if (!keys_.empty())
            Post(0);
    }

    void Step(const MSG &msg)
    {
        if (next_ >= keys_.size())
            return;
        const WPARAM key = (WPARAM)keys_[next_];
        if (msg.message == WM_KEYDOWN && msg.wParam == key) {
            sawDown_ = true;
        } else if (msg.message == WM_KEYUP && msg.wParam == key) {
            if (!sawDown_) {   // the press went to a render's cancel check: again
                Post(next_);
                return;
            }
            if (after_)
                after_((int)next_);
            if (++next_ < keys_.size())
                Post(next_);
        }
    }

    static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam)
    {
        MenuKeys *walk = walk_;
        const MSG *msg = (const MSG *)lParam;
        if (code != MSGF_MENU || !walk || !msg)
            return CallNextHookEx(nullptr, code, wParam, lParam);
        if ((msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) ||
            (msg->message >= WM_NCMOUSEMOVE && msg->message <= WM_NCXBUTTONDBLCLK))
            return 1;
        if (GetTickCount() - walk->start_ > kModalWaitMs) {
            if (!walk->timedOut_) {
                walk->timedOut_ = true;
                EndMenu();
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
        if (!walk->shown_) {
            std::vector<HWND> menus = ThreadMenus();
            if (!menus.empty())
                walk->Shown(menus.front());
        } else {
            walk->Step(*msg);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    std::vector<int> keys_;
    std::function<void(int)> after_;
    std::vector<testdriver::MenuItemSeen> items_;
    size_t next_ = 0;
    bool shown_ = false, sawDown_ = false, timedOut_ = false;
    HWND menu_ = nullptr;
    HHOOK hook_ = nullptr;
    UINT_PTR timer_ = 0;
    DWORD start_ = 0;
};

// The texts of a menu's items, in order (separators as empty texts).
inline std::vector<std::string> ItemTexts(const std::vector<testdriver::MenuItemSeen> &items)
{
    std::vector<std::string> texts;
    for (const testdriver::MenuItemSeen &i : items)
        texts.push_back(i.text);
    return texts;
}

// ------------------------------------------------------------------ dialogs and boxes

inline BOOL CALLBACK CollectDialog(HWND w, LPARAM found)
{
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w))
        ((std::vector<HWND> *)found)->push_back(w);
    return TRUE;
}

// Answers this thread's dialogs and message boxes in the order they are expected, from a
// thread timer that runs inside their own loops: an expectation names a caption and what to do
// once such a window shows (read it, type into it, press a button: posted, so that the dialog
// ends in its own loop). A window no expectation waits for (and that is not the filter window)
// is recorded and closed, so that an unexpected box fails the test rather than waiting for
// ever; so is an expected window that has not been answered within the deadline.
class ModalAnswers {
public:
    using Act = std::function<void(HWND)>;
    explicit ModalAnswers(HWND keep) : keep_(keep)
    {
        answers_ = this;
        timer_ = SetTimer(nullptr, 0, 40, Tick);
    }
    ~ModalAnswers()
    {
        KillTimer(nullptr, timer_);
        answers_ = nullptr;
    }
    // optional: a window the system may or may not show (it is passed over when the next one
    // comes instead)
    void Expect(const std::string &caption, Act act, bool optional = false)
    {
        expected_.push_back({caption, std::move(act), optional});
        since_ = GetTickCount();
    }
    // every expected window was answered, and no other came
    bool Done() const
    {
        for (const Expectation &e : expected_)
            if (!e.optional)
                return false;
        return true;
    }
    const std::vector<std::string> &Unexpected() const { return unexpected_; }
    // the captions answered so far
    const std::vector<std::string> &Answered() const { return answered_; }

private:
    struct Expectation {
        std::string caption;
        Act act;
        bool optional;
    };

    // The expectation this caption meets: the first one, or a later one when only optional
    // ones come before it; -1 when none.
    int Matching(const std::string &caption) const
    {
        for (size_t i = 0; i < expected_.size(); i++) {
            if (expected_[i].caption == caption)
                return (int)i;
            if (!expected_[i].optional)
                break;
        }
        return -1;
    }
    static inline ModalAnswers *answers_;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (ModalAnswers *a = answers_)
            a->Look();
    }

    void Look()
    {
        std::vector<HWND> dialogs;
        EnumThreadWindows(GetCurrentThreadId(), CollectDialog, (LPARAM)&dialogs);
        for (HWND d : dialogs) {
            if (d == keep_ || handled_.count(d))
                continue;
            const std::string caption = testdriver::WindowText(d);
            handled_.insert(d);
            const int match = Matching(caption);
            if (match >= 0) {
                Act act = std::move(expected_[match].act);
                expected_.erase(expected_.begin(), expected_.begin() + match + 1);
                since_ = GetTickCount();
                answered_.push_back(caption);
                act(d);
            } else {
                std::string texts;
                for (const std::string &t : testdriver::ChildTexts(d))
                    texts += " [" + t + "]";
                unexpected_.push_back(caption + texts);
                Close(d);
            }
        }
        if (!expected_.empty() && GetTickCount() - since_ > kModalWaitMs) {
            if (!expected_.front().optional)
                unexpected_.push_back("never shown: " + expected_.front().caption);
            expected_.erase(expected_.begin());
            since_ = GetTickCount();
        }
    }

    static void Close(HWND d)
    {
        for (int id : {IDCANCEL, IDNO, IDOK})
            if (GetDlgItem(d, id)) {
                testdriver::PressButton(d, id);
                return;
            }
        PostMessageA(d, WM_CLOSE, 0, 0);
    }

    HWND keep_;
    std::vector<Expectation> expected_;
    std::vector<std::string> unexpected_, answered_;
    std::set<HWND> handled_;
    UINT_PTR timer_ = 0;
    DWORD since_ = 0;
};

// The file-name field of an explorer-style file dialog.
inline HWND FileNameField(HWND dialog)
{
    HWND field = GetDlgItem(dialog, 0x47C);   // the file-name combo box
    return field ? field : GetDlgItem(dialog, 0x480);
}

// Types path into a file dialog's name field and presses OK; an empty path presses Cancel.
inline ModalAnswers::Act TypeFileName(std::string path, std::string *offered = nullptr, std::string shot = "")
{
    return [path, offered, shot](HWND dialog) {
        if (offered)
            *offered = testdriver::WindowText(FileNameField(dialog));
        if (!shot.empty())
            Screenshot(dialog, shot);
        if (path.empty()) {
            testdriver::PressButton(dialog, IDCANCEL);
            return;
        }
        SendMessageA(FileNameField(dialog), WM_SETTEXT, 0, (LPARAM)path.c_str());
        testdriver::PressButton(dialog, IDOK);
    };
}

// Reads a box's text (its longest static text) and presses the button.
inline ModalAnswers::Act ReadAndPress(std::string *text, int button)
{
    return [text, button](HWND box) {
        if (text) {
            text->clear();
            for (const std::string &t : testdriver::ChildTexts(box))
                if (t.size() > text->size())
                    *text = t;
        }
        testdriver::PressButton(box, button);
    };
}

} // namespace keenwick_test
