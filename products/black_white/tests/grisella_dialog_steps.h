// Dialogs of the window's thread driven from inside their own message loops: steps run one
// after the other from a thread timer of the window's thread (which a dialog's or a message
// box's loop dispatches), each returning true when done. A step finds its dialog by caption
// among the visible dialogs of this thread that are not the filter window.
#pragma once
#include "framework/filter_window.h"
#include "window_driver.h"

#include <windows.h>
#include <string.h>
#include <functional>
#include <string>
#include <vector>

namespace dialog_steps {

using Step = std::function<bool()>;

inline std::vector<Step> gSteps;
inline size_t gStep;
inline DWORD gStepsSince;
inline UINT_PTR gStepTimer;

inline void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (gStep >= gSteps.size() || GetTickCount() - gStepsSince > 90000) {
        KillTimer(nullptr, gStepTimer);
        gStepTimer = 0;
        return;
    }
    if (gSteps[gStep]())
        gStep++;
}

// The steps start; the call that opens the first dialog follows. Whether all ran: Done().
inline void RunSteps(std::vector<Step> steps)
{
    if (gStepTimer)
        KillTimer(nullptr, gStepTimer);
    gSteps = std::move(steps);
    gStep = 0;
    gStepsSince = GetTickCount();
    gStepTimer = SetTimer(nullptr, 0, 30, StepTimer);
}

inline bool Done()
{
    return gStep == gSteps.size();
}

inline void Append(std::vector<Step> *steps, std::vector<Step> more)
{
    steps->insert(steps->end(), more.begin(), more.end());
}

struct FindBox {
    const char *caption;   // nullptr: any dialog
    HWND found;
};
inline BOOL CALLBACK FindDialog(HWND w, LPARAM lp)
{
    FindBox *f = (FindBox *)lp;
    char cls[64] = "", caption[256] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, caption, sizeof caption);
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w) && w != gFilterWindow.window &&
        (!f->caption || strcmp(caption, f->caption) == 0)) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}
// The visible dialog of this thread with the caption (any caption for nullptr).
inline HWND Dialog(const char *caption)
{
    FindBox f = {caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, (LPARAM)&f);
    return f.found;
}

// The message box of this caption: its longest static text into *text, then the answer.
inline Step Answer(const char *caption, std::string *text, int answer)
{
    return [=] {
        HWND box = Dialog(caption);
        if (!box)
            return false;
        for (const std::string &t : testdriver::ChildTexts(box))
            if (t.size() > text->size())
                *text = t;
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), (LPARAM)GetDlgItem(box, answer));
        return true;
    };
}

// Text typed into an edit field of the dialog (the Save Preset dialog's name field by default).
inline Step Type(const char *caption, std::string text, int field = 1026)
{
    return [=] {
        HWND d = Dialog(caption);
        if (!d)
            return false;
        SetDlgItemTextA(d, field, text.c_str());
        return true;
    };
}
// A button's command sent at once, or a click posted (for the buttons whose command opens a
// message box, which the next step answers).
inline Step Press(const char *caption, int id)
{
    return [=] {
        HWND d = Dialog(caption);
        if (!d)
            return false;
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(d, id));
        return true;
    };
}
inline Step Click(const char *caption, int id)
{
    return [=] {
        HWND d = Dialog(caption);
        if (!d)
            return false;
        PostMessageA(GetDlgItem(d, id), BM_CLICK, 0, 0);
        return true;
    };
}

// A file dialog of that caption answered with the path typed into its name field and OK, or
// with Cancel when the path is empty.
inline Step AnswerFile(const char *caption, std::string path)
{
    return [=] {
        HWND d = Dialog(caption);
        if (!d)
            return false;
        if (path.empty()) {
            testdriver::PressButton(d, IDCANCEL);
            return true;
        }
        HWND field = GetDlgItem(d, 0x47C);
        if (!field)
            field = GetDlgItem(d, 0x480);
        SendMessageA(field, WM_SETTEXT, 0, (LPARAM)path.c_str());
        testdriver::PressButton(d, IDOK);
        return true;
    };
}

// The colour dialog (the system's or the framework's: both have the red, green and blue
// fields 706..708) answered with the colour and OK; its caption into *caption.
inline Step AnswerColour(COLORREF colour, std::string *caption)
{
    return [=] {
        HWND d = Dialog(nullptr);
        if (!d || !GetDlgItem(d, 706))
            return false;
        *caption = testdriver::WindowText(d);
        const int parts[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
        for (int i = 0; i < 3; i++)
            SendMessageA(GetDlgItem(d, 706 + i), WM_SETTEXT, 0, (LPARAM)std::to_string(parts[i]).c_str());
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        return true;
    };
}

// The colour dialog closed with Cancel; its caption into *caption.
inline Step CancelColour(std::string *caption)
{
    return [=] {
        HWND d = Dialog(nullptr);
        if (!d || !GetDlgItem(d, 706))
            return false;
        *caption = testdriver::WindowText(d);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(d, IDCANCEL));
        return true;
    };
}

// Any dialog of this thread: its caption and static texts into *seen, then closed with OK.
inline Step ReadAndClose(std::string *caption, std::vector<std::string> *texts)
{
    return [=] {
        HWND d = Dialog(nullptr);
        if (!d)
            return false;
        *caption = testdriver::WindowText(d);
        *texts = testdriver::ChildTexts(d);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        return true;
    };
}

} // namespace dialog_steps
