// The hover help of an effects product's real window, for the products' window tests: the
// language's files loaded as the language combo loads them, the help box's text after the
// pointer entered a control, and the text the box shows while the screen pointer rests on a
// control as the window's hover tracking sees it. Run on the window's thread.
#pragma once
#include <windows.h>

#include <string>

#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/language_texts.h"
#include "framework/pointer.h"
#include "framework/text_resource_checks.h"
#include "products/effects/effects_controls.h"

namespace effects_hover_checks {

enum { HELP_BOX = 326, HELP_SWITCH = 328, SLIDER_HINT_ROW = 409, TAB_HINT_ROW = 412 };

// The program's own long-text file in a language (0 English, 1 German).
inline LanguageFileRows LongTexts(int language)
{
    const char *name = language == 1 ? "GERMANTEXT.TXT" : "ENGLISHTEXT.TXT";
    return ReadLanguageRows(name, LoadRawTextResource(name), 4, 310);
}

// The language's files into the window's tables, as the language combo loads them.
inline void LoadLanguage(const EffectsWindow &window, int language)
{
    const EffectsLanguage &files = window.language;
    LoadLanguageTexts(language, files.textArray, files.shortTextArray, files.scratchArray, files.widthControl,
                      files.maxText, files.maxShortText);
}

// The help box's text after the pointer entered control n (the event as the window's pointer
// tracking raises it, through the host's hook).
inline std::string HelpAfterEntering(int n)
{
    SetControlText(HELP_BOX, "");
    FireControlEvent(n, EV_MOUSE_LEAVE, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
    FireControlEvent(n, EV_MOUSE_ENTER, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
    return GetControlText(HELP_BOX);
}

// Whether the help box comes to show text while the screen pointer rests on the middle of
// the control's window (up to a minute on a loaded machine); the box's last text otherwise.
inline bool PointerRestingShows(HWND control, const std::string &text, std::string *shown)
{
    SetForegroundWindow(gFilterWindow.window);
    RECT r;
    if (!GetWindowRect(control, &r))
        return false;
    SetControlText(HELP_BOX, "");
    for (int wait = 0; wait < 6000; wait++) {
        if (GetForegroundWindow() != gFilterWindow.window)
            SetForegroundWindow(gFilterWindow.window);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        TrackHover(gFilterWindow.window);
        *shown = GetControlText(HELP_BOX);
        if (*shown == text)
            return true;
        Sleep(10);
    }
    return false;
}

// With the help check box off the box keeps its text when the pointer enters control n.
inline bool HelpKeptWhileSwitchedOff(int n)
{
    SetControlValue(HELP_SWITCH, 0);
    SetControlText(HELP_BOX, "kept");
    FireControlEvent(n, EV_MOUSE_ENTER, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
    const bool kept = std::string(GetControlText(HELP_BOX)) == "kept";
    SetControlValue(HELP_SWITCH, 1);
    return kept;
}

}   // namespace effects_hover_checks
