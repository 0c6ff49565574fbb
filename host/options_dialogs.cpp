/*
 * Runs two modal dialogs over the shared gHostSettings: opening one copies settings into its
 * controls, closing it reads the controls back and then writes the registry. The Batch template
 * serves two purposes, and gSaveOptionsMode, which must be set before the dialog opens, decides
 * which controls are shown, filled and read back. The Options dialog shows its two tab pages by
 * hiding and showing controls of one template; a single combo box serves both pages, so
 * gOptionsPage must tell which setting it holds at the moment. The remaining functions find the
 * colour of a themed tab page, so that controls lying on it are painted on a matching background.
 */
#include "host/options_dialogs.h"
#include "framework/event_road.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/registry.h"
#include "framework/system_info.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "host/file_list.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/open_image.h"
#include "host/render_road.h"
#include "host/save_image.h"
#include "imaging/arrays.h"
#include "host/host_numbers.h"

#include <commctrl.h>
#include <initializer_list>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Read while the dialog is being set up and again when it closes, so it must not change while the
// dialog is open.
int gSaveOptionsMode;

namespace {

// These numbers must match the dialog templates. The two dialogs use the same numbers for
// different controls (1003 is B_FORMAT in one and O_PREVIEW_SIZE in the other), so an id means
// something only together with its dialog.
enum {
    TEMPLATE_BATCH = 129,
    TEMPLATE_OPTIONS = 130,
    // Batch dialog
    B_FORMAT_GROUP = 1014, B_FORMAT_LABEL = 1001, B_FORMAT = 1003, B_OPTION_LABEL = 1002, B_QUALITY_BAR = 1008,
    B_QUALITY = 1010, B_CODEC = 1011, B_REDUCE = 1012, B_OUTPUT_GROUP = 1015, B_FOLDER_LABEL = 1006,
    B_FOLDER = 1005, B_CHOOSE = 1007, B_USE_SOURCE = 1018, B_SUFFIX_LABEL = 1009, B_SUFFIX = 1004,
    B_NO_EFFECT = 1013, B_RAW_OPTIONS = 1016,
    // Options dialog
    O_TAB = 1017, O_PREVIEW_GROUP = 0xFFFF, O_PREVIEW_LABEL = 1001, O_PREVIEW_SIZE = 1003, O_CM_OFF = 1021,
    O_MONITOR = 1022, O_OUTPUT_GROUP = 1025, O_OUTPUT_LABEL = 1002, O_OUTPUT = 1004, O_WB_LABEL = 1007,
    O_WB = 1012, O_SPACE_LABEL = 1008, O_SPACE = 1015, O_LOOK = 1027, O_FOUR_COLOR = 1016, O_BPC = 1018,
    O_DONT_DISPLAY = 1013, O_DEFAULTS = 1026,
};

// Set while the Batch dialog is open, because BrowseFolderCallback is handed only the browser's
// window and needs this to reach the folder box.
HWND gBatchDialog;
// Set by ShowOptionsDialog before the dialog is created. When it is 1 the second tab is not added,
// and restoring the defaults leaves the colour settings alone.
int gOptionsRawOnly;
// This also tells what the shared O_OUTPUT combo holds: size rows on page 0, intent rows on page
// 1.
int gOptionsPage;   // 0 RAW, 1 Color
// The brush last returned for WM_CTLCOLORSTATIC. The system paints with it after the handler has
// returned, so it is kept until the next request replaces it.
HBRUSH gTabBrush;

// The registry writes name only a value, not a key, so this has to run before them; both closing
// functions call it just ahead of their writes.
void UseHostKey()
{
    SetRegistryRoot(HKEY_CURRENT_USER);
    SetRegistryPath("%s", HOST_SETTINGS_KEY);
}

// Centres a dialog on the filter window, or on the screen while there is none.
void CentreDialog(HWND dialog)
{
    RECT own, over;
    GetWindowRect(dialog, &own);
    HWND owner = gFilterWindow.window;
    // The screen's size stands in when the window is null, already destroyed or cannot be
    // measured.
    if (!owner || !IsWindow(owner) || !GetWindowRect(owner, &over))
        SetRect(&over, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    int w = own.right - own.left, h = own.bottom - own.top;
    // Half of the spare width goes to each side: over a window at 100 that is 1000 wide, a dialog
    // 400 wide starts at 100 + (1000 - 400) / 2 = 400. A dialog larger than the window gets a
    // negative offset and overhangs equally on both sides.
    SetWindowPos(dialog, nullptr, over.left + (over.right - over.left - w) / 2,
                 over.top + (over.bottom - over.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The item, also for the one numbered -1 (stored as 0xFFFF in the template).
HWND Item(HWND dialog, int id)
{
    if (id != 0xFFFF)
        return GetDlgItem(dialog, id);
    // The children are searched by the low 16 bits of their id, which matches whether the system
    // reports the id as -1 or as 0xFFFF. The first such child is taken.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetDlgCtrlID(child) & 0xFFFF) == 0xFFFF)
            return child;
    return nullptr;
}

void ShowItem(HWND dialog, int id, bool shown)
{
    // An id without a control is passed over silently, here and in the other helpers that go
    // through Item.
    if (HWND item = Item(dialog, id))
        ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
}

void EnableItem(HWND dialog, int id, bool enabled)
{
    if (HWND item = Item(dialog, id))
        EnableWindow(item, enabled);
}

// Hiding alone is not enough: a hidden control that is still enabled can be reached through its
// keyboard mnemonic.
void ShowAndEnable(HWND dialog, int id, bool on)
{
    ShowItem(dialog, id, on);
    EnableItem(dialog, id, on);
}

void SetItemText(HWND dialog, int id, const char *text)
{
    if (HWND item = Item(dialog, id))
        SetWindowTextA(item, text);
}

// The old rows are removed first, so the same combo can be refilled with another list. A selection
// outside the rows leaves nothing selected, and ComboRow then returns the caller's old value.
void FillCombo(HWND dialog, int id, const char *const *rows, int count, int selected)
{
    SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; i++)
        SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, (LPARAM)rows[i]);
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, (WPARAM)selected, 0);
}

// The combo's row, or the value it had when no row is selected.
int ComboRow(HWND dialog, int id, int keep)
{
    LRESULT row = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    return row == CB_ERR ? keep : (int)row;
}

int Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

void Check(HWND dialog, int id, int on)
{
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// A distance in the dialog's units in pixels, across (vertical false) or down.
int DialogUnitsToPixels(HWND dialog, int units, bool vertical)
{
    // The conversion depends on the dialog's font, and it scales widths and heights differently,
    // so the distance goes into the one coordinate that is wanted. With a base height of 16
    // pixels, 7 units down become 7 * 16 / 8 = 14 pixels.
    RECT r = {0, 0, vertical ? 0 : units, vertical ? units : 0};
    MapDialogRect(dialog, &r);
    return vertical ? r.bottom : r.right;
}

// The item's rectangle in the dialog's client pixels.
RECT ItemRect(HWND dialog, int id)
{
    // A missing item gives an all-zero rectangle.
    RECT r = {};
    if (HWND item = Item(dialog, id)) {
        GetWindowRect(item, &r);
        // The rectangle is converted as two points, its top left and bottom right corners; the
        // null source window stands for screen coordinates.
        MapWindowPoints(nullptr, dialog, (POINT *)&r, 2);
    }
    return r;
}

void PlaceItem(HWND dialog, int id, const RECT &r)
{
    if (HWND item = Item(dialog, id))
        SetWindowPos(item, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// A label that names the control to its right ends next to it: its text is laid out
// left-aligned in a rectangle of the text's own width that ends where the label ends, so a
// longer text or another language grows to the left (not beyond leftmost, in dialog units)
// instead of being cut, and no right-aligned layout drops a character (the system's text
// layout loses the last character of a right-aligned "Suffix:").
void FitLabelToText(HWND dialog, int id, int leftmost)
{
    // The right edge is the fixed point, so this can be repeated on a label already fitted.
    // LayOutFormat relies on that when it changes the option label's text.
    HWND item = Item(dialog, id);
    if (!item)
        return;
    char text[128] = "";
    GetWindowTextA(item, text, sizeof text);
    HDC dc = GetDC(item);
    // A device context fresh from GetDC holds the system's default font, so the label's own font
    // has to be selected or the measured width would not be that of the drawn text.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(item, WM_GETFONT, 0, 0));
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &extent);
    SelectObject(dc, old);
    ReleaseDC(item, dc);
    LONG style = GetWindowLongA(item, GWL_STYLE);
    // The alignment is a value within the SS_TYPEMASK bits, not a flag of its own, so it is
    // compared and replaced through the mask.
    if ((style & SS_TYPEMASK) == SS_RIGHT)
        SetWindowLongA(item, GWL_STYLE, (style & ~SS_TYPEMASK) | SS_LEFT);
    RECT r = ItemRect(dialog, id);
    int limit = DialogUnitsToPixels(dialog, leftmost, false);
    // Two pixels are added as slack. With the right edge at 100 and a text 58 pixels wide, the
    // label starts at 40, unless the limit lies further right.
    r.left = r.right - (extent.cx + 2);
    if (r.left < limit)
        r.left = limit;
    PlaceItem(dialog, id, r);
    InvalidateRect(item, nullptr, TRUE);
}

// ------------------------------------------------------------------ Batch dialog

bool OpenImageHas8BitCells()
{
    // The data is tested first, so without an open image the answer is false.
    return GetArrayData(ARRAY_OPEN_IMAGE) && GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_CELLBYTES) == CELL_U8;
}

// Labels inside the Batch dialog's groups reach at most this far left (dialog units): the
// groups' frames stand at 7.
const int kLabelLeftmost = 10;

// The controls that depend on the format.
void LayOutFormat(HWND dialog, int format)
{
    // The combo's row is the format number. The fourth row, 3, matches none of these, so all the
    // option controls are hidden for it.
    bool jpeg = format == 0, tiff = format == 1, png = format == 2;
    // One label serves both the JPEG quality and the TIFF codec, so its text is set before its
    // width is fitted.
    SetItemText(dialog, B_OPTION_LABEL, GetHostText(tiff ? 33 : 32));
    FitLabelToText(dialog, B_OPTION_LABEL, kLabelLeftmost);
    ShowAndEnable(dialog, B_OPTION_LABEL, jpeg || tiff);
    ShowAndEnable(dialog, B_QUALITY_BAR, jpeg);
    ShowAndEnable(dialog, B_QUALITY, jpeg);
    ShowAndEnable(dialog, B_CODEC, tiff);
    bool reduce = tiff || png;
    ShowAndEnable(dialog, B_REDUCE, reduce);
    // The box is only hidden and keeps its check mark, so CloseBatchDialog reads the stored choice
    // back unchanged.
    if (gSaveOptionsMode && OpenImageHas8BitCells())
        ShowItem(dialog, B_REDUCE, false);   // an 8-bit image has nothing to reduce
}

// Save Options shows the Format group alone: the buttons move up under it and the dialog
// loses the height of the hidden output part (7 units stay between the group and the
// buttons, as between the groups of the Batch dialog).
void CloseUpBelowFormat(HWND dialog)
{
    RECT group = ItemRect(dialog, B_FORMAT_GROUP), ok = ItemRect(dialog, IDOK);
    // With the group ending at 120, a gap of 14 pixels and the buttons at 300, everything moves up
    // by 300 - (120 + 14) = 166. If the buttons are already that close, nothing changes.
    int shift = ok.top - (group.bottom + DialogUnitsToPixels(dialog, 7, true));
    if (shift <= 0)
        return;
    // All three move by the same distance, so their places relative to each other are kept.
    for (int id : {(int)B_RAW_OPTIONS, IDOK, IDCANCEL}) {
        RECT r = ItemRect(dialog, id);
        OffsetRect(&r, 0, -shift);
        PlaceItem(dialog, id, r);
    }
    // The outer window size is reduced by the same shift; the frame and title bar stay as they
    // are, so the client area loses exactly that height.
    RECT w;
    GetWindowRect(dialog, &w);
    SetWindowPos(dialog, nullptr, 0, 0, w.right - w.left, w.bottom - w.top - shift,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EnableFolderChoice(HWND dialog, bool on)
{
    EnableItem(dialog, B_FOLDER_LABEL, on);
    EnableItem(dialog, B_FOLDER, on);
    EnableItem(dialog, B_CHOOSE, on);
}

void InitBatchDialog(HWND dialog)
{
    HostSettings &hs = gHostSettings;
    // Must be set before the user can press the folder button, as the browser's callback depends
    // on it.
    gBatchDialog = dialog;
    SetWindowTextA(dialog, GetHostText(gSaveOptionsMode ? 25 : 26));
    static const struct {
        int id, text;
    } kTexts[] = {{B_FORMAT_GROUP, 71}, {B_FORMAT_LABEL, 27}, {B_REDUCE, 35},      {B_OUTPUT_GROUP, 36},
                  {B_FOLDER_LABEL, 37}, {B_CHOOSE, 38},      {B_USE_SOURCE, 68},  {B_SUFFIX_LABEL, 39},
                  {B_NO_EFFECT, 69},    {B_RAW_OPTIONS, 40}, {IDCANCEL, 43}};
    for (const auto &t : kTexts)
        SetItemText(dialog, t.id, GetHostText(t.text));
    SetItemText(dialog, IDOK, GetHostText(gSaveOptionsMode ? 41 : 42));

    // gOutputFormat counts from 1 and the combo's rows from 0, so format 2 selects row 1, TIFF.
    // The combo is disabled below because the format is already settled in this mode. The value
    // replaces the Batch format in the settings too, and OK stores it.
    if (gSaveOptionsMode)
        hs.batchFormat = gOutputFormat - 1;
    const char *formats[4] = {GetHostText(28), GetHostText(29), GetHostText(30), GetHostText(31)};
    FillCombo(dialog, B_FORMAT, formats, 4, hs.batchFormat);
    EnableItem(dialog, B_FORMAT, !gSaveOptionsMode);

    // The range comes before the position because the bar limits a position to its current range.
    SendDlgItemMessageA(dialog, B_QUALITY_BAR, TBM_SETRANGE, TRUE, MAKELPARAM(1, 100));
    SendDlgItemMessageA(dialog, B_QUALITY_BAR, TBM_SETPOS, TRUE, hs.batchQuality);
    char number[16];
    snprintf(number, sizeof number, "%d", hs.batchQuality);
    SetDlgItemTextA(dialog, B_QUALITY, number);
    const char *codecs[3] = {GetHostText(34), "ZIP", "LZW"};
    FillCombo(dialog, B_CODEC, codecs, 3, hs.batchCodec);
    Check(dialog, B_REDUCE, hs.batch8bit);
    LayOutFormat(dialog, hs.batchFormat);

    // One byte is left for the terminating null, so a typed text fits its settings field when the
    // dialog closes. The limit applies to typing, not to text set by the program, which is why
    // ChooseFolder checks the length itself.
    SendDlgItemMessageA(dialog, B_FOLDER, EM_LIMITTEXT, sizeof hs.batchFolder - 1, 0);
    SendDlgItemMessageA(dialog, B_SUFFIX, EM_LIMITTEXT, sizeof hs.batchSuffix - 1, 0);
    // The widths are measured from the texts set above, so this has to follow them. The option
    // label was fitted by LayOutFormat.
    for (int id : {B_FORMAT_LABEL, B_FOLDER_LABEL, B_SUFFIX_LABEL})
        FitLabelToText(dialog, id, kLabelLeftmost);
    // The output controls are hidden and left unfilled. CloseBatchDialog skips them under the same
    // condition; otherwise their contents would replace the stored folder and suffix.
    if (gSaveOptionsMode) {
        static const int kOutput[] = {B_FOLDER_LABEL, B_FOLDER, B_CHOOSE, B_USE_SOURCE, B_SUFFIX_LABEL, B_SUFFIX,
                                      B_OUTPUT_GROUP, B_NO_EFFECT};
        for (int id : kOutput)
            ShowAndEnable(dialog, id, false);
        CloseUpBelowFormat(dialog);
        return;
    }
    if (!hs.batchFolder[0]) {
        // the folder of the image on show (nothing for a path without a folder)
        char current[FILE_PATH_SLOT] = "";
        GetCurrentFileName(current);
        const char *slash = strrchr(current, '\\');
        // The precision keeps the text up to and including the last backslash: for C:\pics\a.jpg
        // the slash is at index 7, so 8 characters are copied, giving C:\pics\.
        if (slash)
            snprintf(hs.batchFolder, sizeof hs.batchFolder, "%.*s", (int)(slash + 1 - current), current);
    }
    SetDlgItemTextA(dialog, B_FOLDER, hs.batchFolder);
    Check(dialog, B_USE_SOURCE, hs.batchUseSource);
    SetDlgItemTextA(dialog, B_SUFFIX, hs.batchSuffix);
    Check(dialog, B_NO_EFFECT, hs.batchNoEffect);
    EnableFolderChoice(dialog, !hs.batchUseSource);
}

bool IsExistingFolder(const char *path)
{
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit included, so it must be
    // ruled out before that bit is tested. An empty path is never a folder.
    DWORD a = GetFileAttributesA(path);
    return path[0] && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The closing steps; false when the dialog stays open for a correction.
bool CloseBatchDialog(HWND dialog, bool confirmed)
{
    HostSettings &hs = gHostSettings;
    hs.batchFormat = ComboRow(dialog, B_FORMAT, hs.batchFormat);
    // The quality is taken from the bar and not from the number box: the bar stays within 1 to 100
    // whatever was typed.
    hs.batchQuality = (int)SendDlgItemMessageA(dialog, B_QUALITY_BAR, TBM_GETPOS, 0, 0);
    hs.batchCodec = ComboRow(dialog, B_CODEC, hs.batchCodec);
    hs.batch8bit = Checked(dialog, B_REDUCE);
    if (!gSaveOptionsMode) {
        GetDlgItemTextA(dialog, B_FOLDER, hs.batchFolder, sizeof hs.batchFolder);
        hs.batchUseSource = Checked(dialog, B_USE_SOURCE);
        GetDlgItemTextA(dialog, B_SUFFIX, hs.batchSuffix, sizeof hs.batchSuffix);
        hs.batchNoEffect = Checked(dialog, B_NO_EFFECT);
        if (!IsValidFileName(hs.batchSuffix)) {
            ShowErrorBox("%s", GetHostMessage(2));
            return false;
        }
        if (confirmed && !IsExistingFolder(hs.batchFolder)) {
            ShowErrorBox("%s", GetHostMessage(3));
            return false;
        }
    }
    if (confirmed) {
        // In Save Options mode the folder, suffix and the two output switches were not read above,
        // so they are written back with the values they already had.
        UseHostKey();
        WriteRegistryInt(hs.batchFormat, "batchFormat");
        WriteRegistryInt(hs.batchQuality, "batchQuality");
        WriteRegistryInt(hs.batchCodec, "batchCodec");
        WriteRegistryInt(hs.batch8bit, "batch8bit");
        WriteRegistryString(hs.batchFolder, "batchFolder");
        WriteRegistryInt(hs.batchUseSource, "batchUseSource");
        WriteRegistryString(hs.batchSuffix, "batchSuffix");
        WriteRegistryInt(hs.batchNoEffect, "batchNoEffect");
    }
    return true;
}

void ChooseFolder(HWND dialog)
{
    char title[128];
    snprintf(title, sizeof title, "%s", GetHostMessage(1));
    char display[MAX_PATH] = "";
    BROWSEINFOA bi = {};
    bi.hwndOwner = dialog;
    bi.pszDisplayName = display;
    bi.lpszTitle = title;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    bi.lpfn = BrowseFolderCallback;
    // The new dialog style of the folder browser needs OLE initialised on this thread.
    HRESULT com = OleInitialize(nullptr);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&bi);
    if (chosen) {
        char path[MAX_PATH + 1] = "";
        // A chosen item that has no place in the file system gives no path, and the folder box
        // then stays as it was.
        if (SHGetPathFromIDListA(chosen, path) && path[0]) {
            size_t n = strlen(path);
            if (path[n - 1] != '\\' && n + 1 < sizeof path) {
                path[n] = '\\';
                path[n + 1] = 0;
            }
            if (strlen(path) < sizeof gHostSettings.batchFolder)   // never a cut folder
                SetDlgItemTextA(dialog, B_FOLDER, path);
        }
        // The shell allocated this list and the caller has to free it.
        CoTaskMemFree(chosen);
    }
    // Each successful OleInitialize needs its own OleUninitialize, also when OLE was already
    // running on the thread; a failed one must not be balanced.
    if (SUCCEEDED(com))
        OleUninitialize();
}

// ------------------------------------------------------------------ Options dialog

const char *const *SizeRows()
{
    // The array is static so that it outlives the call, and it is refilled each time so that the
    // rows follow what GetHostText returns at that moment.
    static const char *rows[3];
    for (int i = 0; i < 3; i++)
        rows[i] = GetHostText(11 + i);
    return rows;
}

const char *const *IntentRows()
{
    static const char *rows[4];
    for (int i = 0; i < 4; i++)
        rows[i] = GetHostText(78 + i);
    return rows;
}

// The group shared by the two pages: "Output" on the RAW page holds the size alone (25
// units high); "Conversion" on the Color page also holds "Black Point Compensation", which
// lies below the intent (41 units high, 4 below the check box).
void SetConversionGroupHeight(HWND dialog, bool colorPage)
{
    // The top edge stays and only the bottom moves. The whole dialog is repainted because a
    // shrinking group leaves its old frame behind.
    RECT r = ItemRect(dialog, O_OUTPUT_GROUP);
    r.bottom = r.top + DialogUnitsToPixels(dialog, colorPage ? 41 : 25, true);
    PlaceItem(dialog, O_OUTPUT_GROUP, r);
    InvalidateRect(dialog, nullptr, TRUE);
}

void ShowRawControls(HWND dialog, bool shown)
{
    // Controls used by both pages are not in this list. Hidden controls keep their values, so
    // CloseOptionsDialog can read these on either page.
    static const int kRaw[] = {O_LOOK, O_WB, O_WB_LABEL, O_SPACE_LABEL, O_SPACE, O_FOUR_COLOR};
    for (int id : kRaw)
        ShowItem(dialog, id, shown);
}

void ShowColorPage(HWND dialog)
{
    HostSettings &hs = gHostSettings;
    ShowItem(dialog, O_CM_OFF, true);
    ShowItem(dialog, O_MONITOR, true);
    ShowItem(dialog, O_PREVIEW_GROUP, false);
    ShowItem(dialog, O_PREVIEW_SIZE, false);
    ShowItem(dialog, O_PREVIEW_LABEL, false);
    // The shared combo still holds the sizes here, so its row must be saved before FillCombo
    // replaces the list. For the same reason this function may run only while the RAW page is
    // showing: a second call would store an intent row as a size.
    hs.rawSizeOutput = ComboRow(dialog, O_OUTPUT, hs.rawSizeOutput);
    SetItemText(dialog, O_OUTPUT_GROUP, GetHostText(76));
    SetItemText(dialog, O_OUTPUT_LABEL, GetHostText(77));
    FillCombo(dialog, O_OUTPUT, IntentRows(), 4, hs.colorIntent);
    SetItemText(dialog, O_BPC, GetHostText(82));
    Check(dialog, O_BPC, hs.colorBPC);
    ShowItem(dialog, O_BPC, true);
    SetConversionGroupHeight(dialog, true);
    ShowRawControls(dialog, false);
    gOptionsPage = 1;
}

void ShowRawPage(HWND dialog)
{
    HostSettings &hs = gHostSettings;
    ShowItem(dialog, O_CM_OFF, false);
    ShowItem(dialog, O_MONITOR, false);
    ShowItem(dialog, O_PREVIEW_GROUP, true);
    ShowItem(dialog, O_PREVIEW_SIZE, true);
    ShowItem(dialog, O_PREVIEW_LABEL, true);
    // The reverse of ShowColorPage: the intent and the check box are saved before the combo is
    // filled with sizes again. It may run only while the Color page is showing.
    hs.colorIntent = ComboRow(dialog, O_OUTPUT, hs.colorIntent);
    hs.colorBPC = Checked(dialog, O_BPC);
    SetItemText(dialog, O_OUTPUT_GROUP, GetHostText(10));
    SetItemText(dialog, O_OUTPUT_LABEL, GetHostText(70));
    FillCombo(dialog, O_OUTPUT, SizeRows(), 3, hs.rawSizeOutput);
    ShowItem(dialog, O_BPC, false);
    SetConversionGroupHeight(dialog, false);
    ShowRawControls(dialog, true);
    gOptionsPage = 0;
}

void InitOptionsDialog(HWND dialog)
{
    const HostSettings &hs = gHostSettings;
    static const INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    // The dialog starts on the RAW page, and the combo is filled with sizes below to match.
    // ShowRawPage is no substitute here: it would first read the still unfilled O_BPC box into
    // colorBPC.
    gOptionsPage = 0;
    SetWindowTextA(dialog, GetHostText(8));
    HWND tab = GetDlgItem(dialog, O_TAB);
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    // The structure's text pointer is not const, but inserting a tab only reads the text.
    item.pszText = (char *)"RAW";
    SendMessageA(tab, TCM_INSERTITEMA, 0, (LPARAM)&item);
    if (!gOptionsRawOnly) {
        char color[64];
        snprintf(color, sizeof color, "%s", GetHostText(73));
        item.pszText = color;
        // The tab's index, 1, is the page number that the WM_NOTIFY handler compares with
        // gOptionsPage.
        SendMessageA(tab, TCM_INSERTITEMA, 1, (LPARAM)&item);
    }
    static const struct {
        int id, text;
    } kTexts[] = {{O_PREVIEW_GROUP, 9}, {O_PREVIEW_LABEL, 70}, {O_CM_OFF, 74},      {O_MONITOR, 75},
                  {O_OUTPUT_GROUP, 10}, {O_OUTPUT_LABEL, 70},  {O_WB_LABEL, 19},    {O_SPACE_LABEL, 72},
                  {O_LOOK, 18},         {O_FOUR_COLOR, 23},    {O_BPC, 82},         {O_DONT_DISPLAY, 24},
                  {O_DEFAULTS, 83},     {IDOK, 41}};
    for (const auto &t : kTexts)
        SetItemText(dialog, t.id, GetHostText(t.text));
    FillCombo(dialog, O_PREVIEW_SIZE, SizeRows(), 3, hs.rawSizePreview);
    FillCombo(dialog, O_OUTPUT, SizeRows(), 3, hs.rawSizeOutput);
    const char *balance[3] = {GetHostText(20), GetHostText(21), GetHostText(22)};
    FillCombo(dialog, O_WB, balance, 3, hs.rawWhiteBalance);
    const char *spaces[3] = {"sRGB", "Adobe RGB (1998)", "ProPhoto RGB"};
    FillCombo(dialog, O_SPACE, spaces, 3, hs.rawColorSpace);
    Check(dialog, O_LOOK, hs.rawLook);
    Check(dialog, O_FOUR_COLOR, hs.rawFourColor);
    Check(dialog, O_DONT_DISPLAY, hs.rawDontDisplay);
    // These two are filled even when only the RAW page is offered, because CloseOptionsDialog
    // reads them back in either case and would otherwise clear the stored settings.
    Check(dialog, O_CM_OFF, hs.colorManagementOff);
    Check(dialog, O_MONITOR, hs.colorMonitorProfile);
}

void RestoreOptionDefaults(HWND dialog)
{
    HostSettings &hs = gHostSettings;
    // Any answer but Yes leaves everything unchanged.
    if (ShowMessageBox(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, GetHostText(84), "%s", GetHostText(85)) != IDYES)
        return;
    // Most defaults go only into the controls and reach the settings when the dialog closes.
    SendDlgItemMessageA(dialog, O_PREVIEW_SIZE, CB_SETCURSEL, 1, 0);
    // The shared combo can take only the default of the page on show: row 2 as the intent or row 0
    // as the size. The default for the list not on show goes straight into the settings, from
    // where the page switch fills the combo.
    if (gOptionsPage == 1) {
        SendDlgItemMessageA(dialog, O_OUTPUT, CB_SETCURSEL, 2, 0);
        hs.rawSizeOutput = 0;
    } else {
        SendDlgItemMessageA(dialog, O_OUTPUT, CB_SETCURSEL, 0, 0);
        if (!gOptionsRawOnly) {
            hs.colorIntent = 2;
            hs.colorBPC = 1;
        }
    }
    Check(dialog, O_LOOK, 0);
    SendDlgItemMessageA(dialog, O_WB, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(dialog, O_SPACE, CB_SETCURSEL, 0, 0);
    Check(dialog, O_FOUR_COLOR, 0);
    if (!gOptionsRawOnly) {
        Check(dialog, O_CM_OFF, 0);
        Check(dialog, O_MONITOR, 0);
    }
}

void CloseOptionsDialog(HWND dialog)
{
    HostSettings &hs = gHostSettings;
    hs.rawSizePreview = ComboRow(dialog, O_PREVIEW_SIZE, hs.rawSizePreview);
    // The shared combo is read into the setting that belongs to the current page; the other
    // setting was saved when the page changed. O_BPC is read only on the Color page because it is
    // not filled until that page is first shown.
    if (gOptionsPage == 1) {
        hs.colorIntent = ComboRow(dialog, O_OUTPUT, hs.colorIntent);
        hs.colorBPC = Checked(dialog, O_BPC);
    } else {
        hs.rawSizeOutput = ComboRow(dialog, O_OUTPUT, hs.rawSizeOutput);
    }
    hs.rawLook = Checked(dialog, O_LOOK);
    hs.rawWhiteBalance = ComboRow(dialog, O_WB, hs.rawWhiteBalance);
    hs.rawColorSpace = ComboRow(dialog, O_SPACE, hs.rawColorSpace);
    hs.rawFourColor = Checked(dialog, O_FOUR_COLOR);
    hs.rawDontDisplay = Checked(dialog, O_DONT_DISPLAY);
    hs.colorManagementOff = Checked(dialog, O_CM_OFF);
    hs.colorMonitorProfile = Checked(dialog, O_MONITOR);
    // All the settings are complete in memory before the first one is written, including those of
    // the page not on show.
    UseHostKey();
    WriteRegistryInt(hs.rawSizePreview, "rawSizePreview");
    WriteRegistryInt(hs.rawSizeOutput, "rawSizeOutput");
    WriteRegistryInt(hs.rawLook, "rawLook");
    WriteRegistryInt(hs.rawWhiteBalance, "rawWhiteBalance");
    WriteRegistryInt(hs.rawColorSpace, "rawColorSpace");
    WriteRegistryInt(hs.rawFourColor, "rawFourColor");
    WriteRegistryInt(hs.rawDontDisplay, "rawDontDisplay");
    WriteRegistryInt(hs.colorManagementOff, "colorManagementOff");
    WriteRegistryInt(hs.colorMonitorProfile, "colorMonitorProfile");
    WriteRegistryInt(hs.colorIntent, "colorIntent");
    WriteRegistryInt(hs.colorBPC, "colorBPC");
    EndDialog(dialog, 1);
}

// True when the child lies on the tab control's page.
bool IsOnTabPage(HWND dialog, HWND child)
{
    HWND tab = GetDlgItem(dialog, O_TAB);
    RECT t, c;
    if (!tab || !GetWindowRect(tab, &t) || !GetWindowRect(child, &c))
        return false;
    // Both rectangles are in screen coordinates and the child must lie wholly inside, shared edges
    // included. The tab control therefore counts as lying on itself, and the erase handler has to
    // exclude it separately.
    return c.left >= t.left && c.top >= t.top && c.right <= t.right && c.bottom <= t.bottom;
}

} // namespace

// ------------------------------------------------------------------ Batch dialog

int ShowBatchDialog()
{
    INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(TEMPLATE_BATCH), gFilterWindow.window,
                                BatchDialogProc, 0);
    // DialogBoxParamA returns -1 or 0 when the dialog cannot be created, so a failure counts as
    // Cancel.
    return r == 1 ? 1 : 0;
}

INT_PTR CALLBACK BatchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog);
        InitBatchDialog(dialog);
        return TRUE;
    case WM_HSCROLL:
        // For a trackbar, lParam is the bar's window. Setting the number raises EN_CHANGE, which
        // sets the bar to the same value; TBM_SETPOS sends no scroll message, so the exchange ends
        // there.
        if ((HWND)lParam == GetDlgItem(dialog, B_QUALITY_BAR)) {
            char number[16];
            snprintf(number, sizeof number, "%d", (int)SendDlgItemMessageA(dialog, B_QUALITY_BAR, TBM_GETPOS, 0, 0));
            SetDlgItemTextA(dialog, B_QUALITY, number);
        }
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
        case B_QUALITY:
            if (code == EN_CHANGE) {
                char text[32] = "";
                GetDlgItemTextA(dialog, B_QUALITY, text, sizeof text);
                // Empty text or letters parse as 0 and put the bar at 1, while 250 puts it at 100.
                // The typed text itself is not rewritten, so the user can clear the box and type a
                // new number.
                long v = strtol(text, nullptr, 10);
                v = v <= 0 ? 1 : v > 100 ? 100 : v;
                SendDlgItemMessageA(dialog, B_QUALITY_BAR, TBM_SETPOS, TRUE, v);
            }
            return TRUE;
        case B_FORMAT:
            if (code == CBN_SELCHANGE) {
                // The setting changes at once, not only on closing, and the option controls are
                // laid out for the new format.
                gHostSettings.batchFormat = ComboRow(dialog, B_FORMAT, gHostSettings.batchFormat);
                LayOutFormat(dialog, gHostSettings.batchFormat);
            }
            return TRUE;
        case B_USE_SOURCE:
            if (code == BN_CLICKED) {
                gHostSettings.batchUseSource = Checked(dialog, B_USE_SOURCE);
                EnableFolderChoice(dialog, !gHostSettings.batchUseSource);
            }
            return TRUE;
        case B_RAW_OPTIONS:
            // Forced, so that the button opens the dialog even when the user has chosen not to be
            // shown it.
            if (code == BN_CLICKED)
                ShowOptionsDialog(1, 1);
            return TRUE;
        case B_CHOOSE:
            if (code == BN_CLICKED)
                ChooseFolder(dialog);
            return TRUE;
        case IDOK:
        case IDCANCEL:
            // When the closing check fails, neither button ends the dialog, and gBatchDialog stays
            // set for further folder browsing.
            if (CloseBatchDialog(dialog, id == IDOK)) {
                EndDialog(dialog, id == IDOK ? 1 : 0);
                gBatchDialog = nullptr;
            }
            return TRUE;
        }
        break;
    }
    }
    return FALSE;
}

int CALLBACK BrowseFolderCallback(HWND browser, UINT message, LPARAM, LPARAM)
{
    // The selection can be set only once the browser's window is ready, which this message
    // reports. TRUE says that the last argument is a path and not an item list; with an empty
    // folder box the browser keeps its own starting point.
    if (message == BFFM_INITIALIZED && gBatchDialog) {
        char folder[MAX_PATH] = "";
        GetDlgItemTextA(gBatchDialog, B_FOLDER, folder, sizeof folder);
        if (folder[0])
            SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, (LPARAM)folder);
    }
    return 0;
}

// ------------------------------------------------------------------ Options dialog

int ShowOptionsDialog(int rawOnly, int force)
{
    // When skipped, the stored settings apply as they are, and the caller gets the same 1 as after
    // a showing.
    if (gHostSettings.rawDontDisplay && !force)
        return 1;
    gOptionsRawOnly = rawOnly;
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(TEMPLATE_OPTIONS), gFilterWindow.window,
                    OptionsDialogProc, 0);
    if (!rawOnly)
        RedrawPreview();   // a changed colour setting shows
    return 1;
}

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog);
        InitOptionsDialog(dialog);
        return TRUE;
    case WM_ERASEBKGND: {
        // A check box, group box or combo box that the visual style draws asks for the
        // background under it first: on the tab page that is the page's colour.
        HDC dc = (HDC)wParam;
        // The context belongs to the window that asks, which separates the dialog's own erasing
        // from a request by one of its children. Everything but a child on the tab page falls
        // through to the default erasing.
        HWND child = WindowFromDC(dc);
        if (!child || child == dialog || !IsChild(dialog, child) || !IsOnTabPage(dialog, child) ||
            child == GetDlgItem(dialog, O_TAB))
            break;
        RECT r;
        GetWindowRect(child, &r);
        // The area is filled in the dialog's client coordinates, so the child's screen rectangle
        // is converted first.
        MapWindowPoints(nullptr, dialog, (POINT *)&r, 2);
        HBRUSH page = CreateSolidBrush(GetThemedTabColor(GetDlgItem(dialog, O_TAB)));
        FillRect(dc, &r, page);
        DeleteObject(page);
        // A dialog procedure's TRUE only says that the message was handled. The actual result,
        // nonzero for an erased background, has to be passed through DWLP_MSGRESULT.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        HWND child = (HWND)lParam;
        if (!IsOnTabPage(dialog, child))
            break;
        COLORREF colour = GetThemedTabColor(GetDlgItem(dialog, O_TAB));
        // Only one brush is kept at a time: the previous one is deleted before its handle is
        // replaced, so repeated painting does not pile up GDI objects.
        if (gTabBrush)
            DeleteObject(gTabBrush);
        gTabBrush = CreateSolidBrush(colour);
        SetBkColor((HDC)wParam, colour);
        SetBkMode((HDC)wParam, OPAQUE);
        // For the colour messages the system takes the brush directly from the return value, so
        // DWLP_MSGRESULT is not used here.
        return (INT_PTR)gTabBrush;
    }
    case WM_NOTIFY: {
        const NMHDR *n = (const NMHDR *)lParam;
        if (n->idFrom == O_TAB && n->code == TCN_SELCHANGE) {
            // The notification comes after the selection has changed, so this is the new page.
            // Comparing it with gOptionsPage makes sure that a page is switched to only from the
            // other one, as both page functions require.
            int page = (int)SendMessageA(n->hwndFrom, TCM_GETCURSEL, 0, 0);
            if (page == 1 && gOptionsPage == 0)
                ShowColorPage(dialog);
            else if (page == 0 && gOptionsPage == 1)
                ShowRawPage(dialog);
            InvalidateRect(dialog, nullptr, TRUE);
        }
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case O_DEFAULTS:
            if (HIWORD(wParam) == BN_CLICKED)
                RestoreOptionDefaults(dialog);
            return TRUE;
        case IDOK:
        case IDCANCEL:   // the close box and Escape act as OK
            CloseOptionsDialog(dialog);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int IsDrawnByVisualStyle(HWND window)
{
    if (!window)
        return 0;
    // The library is loaded at run time, so a system without it, or without the function, simply
    // gives 0.
    HMODULE uxtheme = LoadLibraryA("uxtheme.dll");
    if (!uxtheme)
        return 0;
    typedef HANDLE(WINAPI * GetThemeFn)(HWND);
    GetThemeFn get = (GetThemeFn)(void *)GetProcAddress(uxtheme, "GetWindowTheme");
    int themed = get && get(window) ? 1 : 0;
    FreeLibrary(uxtheme);
    return themed;
}

COLORREF GetThemedTabColor(HWND tab)
{
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The tab itself tells: a system that draws it with the visual style draws its page too
    // (the version of the common controls alone does not always say so).
    if (!AreVisualStylesActive() && !IsDrawnByVisualStyle(tab))
        return face;
    if (GetWindowsVersionClass() > 10)
        return 0xFFFFFF;
    HMODULE uxtheme = LoadLibraryA("uxtheme.dll");
    if (!uxtheme)
        return face;
    typedef HANDLE(WINAPI * OpenFn)(HWND, LPCWSTR);
    typedef HRESULT(WINAPI * CloseFn)(HANDLE);
    typedef HRESULT(WINAPI * ColorFn)(HANDLE, int, int, int, COLORREF *);
    OpenFn open = (OpenFn)(void *)GetProcAddress(uxtheme, "OpenThemeData");
    CloseFn close = (CloseFn)(void *)GetProcAddress(uxtheme, "CloseThemeData");
    ColorFn color = (ColorFn)(void *)GetProcAddress(uxtheme, "GetThemeColor");
    COLORREF result = face;
    // All three functions are needed: a theme that could be opened but not closed would leak its
    // handle. If one is missing, no theme opens or the colour is not defined, the button face is
    // returned.
    if (open && close && color) {
        HANDLE theme = open(tab, L"TAB");
        if (theme) {
            COLORREF c;
            if (SUCCEEDED(color(theme, 9, 1, 3821, &c)))
                result = c;
            close(theme);
        }
    }
    FreeLibrary(uxtheme);
    return result;
}
