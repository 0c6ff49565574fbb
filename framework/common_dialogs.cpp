/*
 * Fills the system's file and colour dialog structures from plain arguments and turns each outcome
 * into one int. The file dialogs share one worker and differ in a save flag. The preview colour
 * dialog keeps its state in gPreview, which must be filled before the dialog opens, because the
 * hook reads it from the first message on; the hook writes typed colours into the control and has
 * the preview rendered, and Cancel undoes that.
 */
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/expand_text.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/utilities.h"

#include <commdlg.h>
#include <stdio.h>
#include <string.h>

// Without the preview flag the file dialogs get no owner, so no window is disabled while they are
// open.
static HWND DialogOwner()
{
    return gFilterState.previewFlag ? gFilterWindow.window : nullptr;
}

// ------------------------------------------------------------------ file dialogs

enum : DWORD {
    // These flags make the system use the hook and template members of the structure, which
    // ShowFileDialog leaves null; they are therefore masked out of the caller's flags.
    HOOK_AND_TEMPLATE_FLAGS = 0xE0,   // OFN_ENABLEHOOK, OFN_ENABLETEMPLATE, OFN_ENABLETEMPLATEHANDLE
};

static int ShowFileDialog(bool save, DWORD flags, char *fileBuffer, DWORD fileBufferSize, WORD *fileOffset,
                          WORD *extensionOffset, char *titleBuffer, DWORD titleBufferSize, const char *filter,
                          char *customFilter, DWORD customFilterSize, DWORD *filterIndex,
                          const char *initialFolder, const char *dialogTitle, const char *defaultExtension,
                          DWORD *flagsOut)
{
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = DialogOwner();
    ofn.hInstance = nullptr;
    ofn.lpstrFilter = filter;
    ofn.lpstrCustomFilter = customFilter;
    ofn.nMaxCustFilter = customFilter ? customFilterSize : 0;
    // Filter indexes count from 1; 0 would select the custom filter.
    ofn.nFilterIndex = filterIndex ? *filterIndex : 1;
    ofn.lpstrFile = fileBuffer;
    ofn.nMaxFile = fileBufferSize;
    ofn.lpstrFileTitle = titleBuffer;
    ofn.nMaxFileTitle = titleBuffer ? titleBufferSize : 0;
    ofn.lpstrInitialDir = initialFolder;
    ofn.lpstrTitle = dialogTitle;
    DWORD removed = HOOK_AND_TEMPLATE_FLAGS | (save ? OFN_ALLOWMULTISELECT : 0);
    ofn.Flags = (flags & ~removed) | OFN_EXPLORER;
    ofn.lpstrDefExt = defaultExtension;
    BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    // The outputs are written before the result is looked at, so they also change when the user
    // cancels.
    if (flagsOut)
        *flagsOut = ofn.Flags;
    if (fileOffset)
        *fileOffset = ofn.nFileOffset;
    if (extensionOffset)
        *extensionOffset = ofn.nFileExtension;
    if (filterIndex)
        *filterIndex = ofn.nFilterIndex;
    if (chosen)
        return 0;
    // A cancelled dialog has no extended error, and that 0 becomes -1 because 0 already means a
    // chosen file. A file buffer that is too small gives FNERR_BUFFERTOOSMALL, 0x3003, returned as
    // 12291.
    DWORD error = CommDlgExtendedError();
    return error ? (int)error : -1;
}

int ShowOpenFileDialog(DWORD flags, char *fileBuffer, DWORD fileBufferSize, WORD *fileOffset,
                       WORD *extensionOffset, char *titleBuffer, DWORD titleBufferSize, const char *filter,
                       char *customFilter, DWORD customFilterSize, DWORD *filterIndex, const char *initialFolder,
                       const char *dialogTitle, const char *defaultExtension, DWORD *flagsOut)
{
    return ShowFileDialog(false, flags, fileBuffer, fileBufferSize, fileOffset, extensionOffset, titleBuffer,
                          titleBufferSize, filter, customFilter, customFilterSize, filterIndex, initialFolder,
                          dialogTitle, defaultExtension, flagsOut);
}

int ShowSaveFileDialog(DWORD flags, char *fileBuffer, DWORD fileBufferSize, WORD *fileOffset,
                       WORD *extensionOffset, char *titleBuffer, DWORD titleBufferSize, const char *filter,
                       char *customFilter, DWORD customFilterSize, DWORD *filterIndex, const char *initialFolder,
                       const char *dialogTitle, const char *defaultExtension, DWORD *flagsOut)
{
    return ShowFileDialog(true, flags, fileBuffer, fileBufferSize, fileOffset, extensionOffset, titleBuffer,
                          titleBufferSize, filter, customFilter, customFilterSize, filterIndex, initialFolder,
                          dialogTitle, defaultExtension, flagsOut);
}

// ------------------------------------------------------------------ plain colour dialog

static COLORREF gSimpleCustomColours[16];
// Kept at file level because the hook reads it while ChooseColorA is running; an empty text means
// that the system's own title stays.
static char gSimpleTitle[EXPAND_TEXT_CHARS];

// Returning 0 leaves each message to the dialog's own handling as well.
static UINT_PTR CALLBACK SimpleColourHook(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG && gSimpleTitle[0])
        SetWindowTextA(dialog, gSimpleTitle);
    return 0;
}

int ChooseColorSimple(COLORREF initialColour, const char *title)
{
    // The "%s" format keeps percent signs in the title from being taken as directives, and a title
    // that is too long is cut to the buffer.
    snprintf(gSimpleTitle, sizeof gSimpleTitle, "%s", title && title[0] ? ExpandText(title) : "");
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = gFilterWindow.window;
    cc.rgbResult = initialColour;
    cc.lpCustColors = gSimpleCustomColours;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (gSimpleTitle[0]) {
        cc.Flags |= CC_ENABLEHOOK;
        cc.lpfnHook = SimpleColourHook;
    }
    if (!ChooseColorA(&cc))
        return -1;
    // A colour uses the low 24 bits, at most 16777215 for white, so it can't be mistaken for the
    // -1 of Cancel.
    return (int)cc.rgbResult;
}

// ------------------------------------------------------------------ colour dialog with preview

namespace {

// The identifiers are those of the system's colour dialog, except ID_PREVIEW_CHECK, whose check
// box is created here. Red, green and blue must stay consecutive: ReadTypedColour counts up from
// ID_RED and the hook tests the range.
enum {
    ID_RED = 706,
    ID_GREEN = 707,
    ID_BLUE = 708,
    ID_ADD_CUSTOM = 712,
    ID_DEFINE_CUSTOM = 719,
    ID_HUE_LABEL = 723,
    ID_SAT_LABEL = 724,
    ID_LUM_LABEL = 725,
    ID_RED_LABEL = 726,
    ID_GREEN_LABEL = 727,
    ID_BLUE_LABEL = 728,
    ID_COLOR_LABEL = 730,
    ID_SOLID_LABEL = 731,
    ID_PREVIEW_CHECK = 740,
};

// What the hook needs to know about the open dialog; ChooseColorWithPreview fills it anew on each
// call.
struct PreviewColourState {
    int control;
    int switchControl;
    int language;
    COLORREF initial;
    int lastApplied;   // -1 after the switch was turned on
};
PreviewColourState gPreview;
COLORREF gPreviewCustomColours[16];

struct DialogText {
    int id;
    const char *english;
    const char *german;
};
const DialogText kDialogTexts[] = {
    {IDCANCEL, "Cancel", "Abbruch"},
    {ID_COLOR_LABEL, "Color", "Farbe"},
    {ID_HUE_LABEL, "Hu&e:", "&Farbt.:"},
    {ID_SAT_LABEL, "&Sat:", "&S\xE4" "tt.:"},
    {ID_LUM_LABEL, "&Lum:", "H&ell.:"},
    {ID_RED_LABEL, "&Red:", "&Rot:"},
    {ID_GREEN_LABEL, "&Green:", "Gr\xFC" "&n:"},
    {ID_BLUE_LABEL, "Bl&ue:", "B&lau:"},
    {ID_ADD_CUSTOM, "&Add to Custom Colors", "Farben hinzuf&\xFC" "gen"},
    {ID_SOLID_LABEL, "|S&olid", "|&Basis"},
};
const char kBasicEnglish[] = "&Basic colors:";
const char kBasicGerman[] = "&Grundfarben:";
const char kCustomEnglish[] = "&Custom colors:";
const char kCustomGerman[] = "Benut&zerdefinierte Farben:";
// The two labels have no item id; they are found by the texts that the system's dialog may
// show (some versions write "Colors" with a capital).
const char *const kBasicLabels[] = {kBasicEnglish, kBasicGerman, "&Basic Colors:"};
// In both label arrays the English text must come first and the German second, since Relabel
// writes entry 0 or 1; further entries serve just for finding the label.
const char *const kCustomLabels[] = {kCustomEnglish, kCustomGerman, "&Custom Colors:"};

bool German()
{
    return gPreview.language == 1;
}

// The static text showing one of the label's texts gets the one of the chosen language.
template <size_t N>
void Relabel(HWND dialog, const char *const (&texts)[N])
{
    // The first text that finds a label ends the search; when none does, the dialog keeps its own
    // wording.
    for (const char *text : texts) {
        if (HWND label = FindChildByText(dialog, text)) {
            SetWindowTextA(label, German() ? texts[1] : texts[0]);
            return;
        }
    }
}

// The colour typed into the red, green and blue fields, each taken modulo 256; false when a
// field holds no number.
bool ReadTypedColour(HWND dialog, int *colour)
{
    int channel[3];
    for (int i = 0; i < 3; i++) {
        BOOL ok = FALSE;
        // The fields are read as signed numbers. C++ remainders keep the sign, hence the second
        // step: -1 gives -1 + 256 = 255, and 300 gives 44.
        int v = (int)GetDlgItemInt(dialog, ID_RED + i, &ok, TRUE);
        if (!ok)
            return false;
        channel[i] = ((v % 256) + 256) % 256;
    }
    *colour = channel[0] + 256 * channel[1] + 65536 * channel[2];
    return true;
}

bool PreviewTicked(HWND dialog)
{
    // Without a preview switch the check box doesn't exist, and the query then gives 0, which
    // counts as not ticked.
    return IsDlgButtonChecked(dialog, ID_PREVIEW_CHECK) == BST_CHECKED;
}

void RenderPreviewNow()
{
    DoControlAction(ACT_UPDATE_PREVIEW);
}

// Sends the typed colour to the control and renders, unless preview is off, a field has no number
// or the colour is the one already applied. The last test saves a rendering when a field changes
// but its value modulo 256 doesn't.
void ApplyTypedColour(HWND dialog)
{
    if (!PreviewTicked(dialog))
        return;
    int colour;
    if (!ReadTypedColour(dialog, &colour) || colour == gPreview.lastApplied)
        return;
    SetControlValue(gPreview.control, colour);
    Sleep(30);
    RenderPreviewNow();
    gPreview.lastApplied = colour;
}

void CentreDialog(HWND dialog)
{
    RECT box, reference;
    GetWindowRect(dialog, &box);
    ControlEntry *c = GetUsedControl(gPreview.control);
    // The dialog is centred over the control it edits; without a filter window or a control window
    // it is centred on the screen.
    if (gFilterWindow.window && c && c->window)
        GetWindowRect(c->window, &reference);
    else
        SetRect(&reference, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    int w = box.right - box.left, h = box.bottom - box.top;
    int x = (reference.left + reference.right) / 2 - w / 2;
    int y = (reference.top + reference.bottom) / 2 - h / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InitPreviewColourDialog(HWND dialog)
{
    SetWindowTextA(dialog, German() ? "Bitte w\xE4" "hlen Sie eine Farbe:" : "Please choose a color:");
    Relabel(dialog, kBasicLabels);
    Relabel(dialog, kCustomLabels);
    for (const DialogText &t : kDialogTexts)
        SetDlgItemTextA(dialog, t.id, German() ? t.german : t.english);
    // The dialog opens fully extended, so the button that would extend it has no use; it is
    // disabled and hidden, and the check box takes its place.
    HWND define = GetDlgItem(dialog, ID_DEFINE_CUSTOM);
    if (define) {
        EnableWindow(define, FALSE);
        ShowWindow(define, SW_HIDE);
    }
    if (gPreview.switchControl > 0) {
        RECT r = {0, 0, 0, 0};
        if (define) {
            GetWindowRect(define, &r);
            // The button's rectangle is in screen coordinates, while a child window is placed in
            // those of its parent's client area.
            MapWindowPoints(nullptr, dialog, (POINT *)&r, 2);
        }
        HWND check = CreateWindowExA(0, "BUTTON", German() ? "Vorschau" : "Preview",
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, r.left + 3, r.top, 80,
                                     20, dialog, (HMENU)(INT_PTR)ID_PREVIEW_CHECK, GetModuleHandleA(nullptr),
                                     nullptr);
        if (check) {
            // A window created by hand starts with the system font, so it is given the dialog's.
            SendMessageA(check, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), 0);
            CheckDlgButton(dialog, ID_PREVIEW_CHECK,
                           GetControlValue(gPreview.switchControl) ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    CentreDialog(dialog);
}

UINT_PTR CALLBACK PreviewColourHook(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        InitPreviewColourDialog(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return 0;
    int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == ID_PREVIEW_CHECK && code == BN_CLICKED) {
        bool ticked = PreviewTicked(dialog);
        SetControlValue(gPreview.switchControl, ticked ? 1 : 0);
        if (ticked) {
            // No composed colour equals -1, so the present colour is applied even if it was the
            // last one before the switch went off.
            gPreview.lastApplied = -1;
            ApplyTypedColour(dialog);
        } else {
            int typed;
            // Switching preview off gives the control its initial colour back, and renders if the
            // typed colour differs from it. The typed numbers stay in the dialog, so OK still
            // returns them.
            if (ReadTypedColour(dialog, &typed) && (COLORREF)typed != gPreview.initial) {
                SetControlValue(gPreview.control, (int)gPreview.initial);
                RenderPreviewNow();
            }
        }
    } else if (id >= ID_RED && id <= ID_BLUE && code == EN_CHANGE && gPreview.switchControl > 0) {
        // Editing a field sends EN_CHANGE for each keystroke, so the preview follows the typing.
        ApplyTypedColour(dialog);
    }
    return 0;
}

} // namespace

int ChooseColorWithPreview(int control, COLORREF initialColour, int previewSwitchControl, int language)
{
    gPreview = {control, previewSwitchControl, language, initialColour, -1};
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = gFilterWindow.window;
    cc.rgbResult = initialColour;
    cc.lpCustColors = gPreviewCustomColours;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
    cc.lpfnHook = PreviewColourHook;
    // On OK the colour is returned without being written to the control; with preview off the
    // control still has its old value.
    if (ChooseColorA(&cc))
        return (int)cc.rgbResult;
    // After Cancel the control may hold a previewed colour. It is compared first, so that nothing
    // is rendered when no preview changed it.
    if ((COLORREF)GetControlValue(control) != initialColour) {
        SetControlValue(control, (int)initialColour);
        RenderPreviewNow();
    }
    return -1;
}
