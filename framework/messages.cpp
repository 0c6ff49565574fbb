/*
 * Formats printf-style messages and shows them in a system message box. The public functions
 * differ just in flags and caption: they open the argument list, pass it to one shared helper and
 * close it once the box has been answered, so the caller waits for the user.
 */
#include "framework/messages.h"
#include "framework/expand_text.h"
#include "framework/filter_state.h"

#include <stdarg.h>
#include <stdio.h>
#include <windows.h>

static int ShowFormatted(unsigned flags, const char *caption, const char *format, va_list args)
{
    char formatted[1024];
    vsnprintf(formatted, sizeof formatted, format, args);
    char text[EXPAND_TEXT_CHARS];
    // The expanded text is copied before ExpandText runs again for the caption, so it need not
    // outlive that second call.
    snprintf(text, sizeof text, "%s", ExpandText(formatted));
    char title[EXPAND_TEXT_CHARS];
    // A null caption becomes an empty title; MessageBoxA given null would show its own default
    // title.
    snprintf(title, sizeof title, "%s", ExpandText(caption ? caption : ""));
    HWND owner = gFilterState.previewFlag ? (HWND)gFilterState.filterWindow : nullptr;
    return MessageBoxA(owner, text, title, flags | MB_TASKMODAL);
}

static const char *ProductTitle()
{
    return gFilterState.infoStrings[2];
}

int ShowMessageBox(unsigned flags, const char *caption, const char *format, ...)
{
    va_list a;
    va_start(a, format);
    int r = ShowFormatted(flags, caption, format, a);
    va_end(a);
    return r;
}

int ShowInfoBox(const char *format, ...)
{
    va_list a;
    va_start(a, format);
    int r = ShowFormatted(MB_ICONINFORMATION | MB_OK, ProductTitle(), format, a);
    va_end(a);
    return r;
}

int ShowErrorBox(const char *format, ...)
{
    va_list a;
    va_start(a, format);
    int r = ShowFormatted(MB_ICONERROR | MB_OK, "Error", format, a);
    va_end(a);
    return r;
}

int AskYesNo(const char *format, ...)
{
    va_list a;
    va_start(a, format);
    int r = ShowFormatted(MB_ICONQUESTION | MB_YESNO, ProductTitle(), format, a);
    va_end(a);
    return r;
}
