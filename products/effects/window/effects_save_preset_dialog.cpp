// The Save Preset dialog of the effects products: the preset's name and the effect groups it
// keeps, a check box per group and one per page that sets all of its page's groups. The
// template is the product's (its lists entry names the resource); the texts are put on its
// controls in the language asked for when it opens.
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_state.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/utilities.h"

#include <stdio.h>
#include <string.h>
#include <commctrl.h>
#include <windows.h>

namespace {

enum {
    ID_NAME = 1026,
    ID_NAME_LABEL = 1100,
    ID_SETTINGS_BOX = 1101,
    ID_CHECK_ALL = 1005,
    ID_CHECK_NONE = 1006,
    ID_FIRST_PAGE = 1052,   // 1052..1056: the pages
    ID_FIRST_GROUP = 1057,  // 1057..1083: the groups 0..26
    PAGES = 5,
    NAME_CHARS = 255,       // at most 254 characters are read
};

// The pages' groups: FX1, Select, Main, FX2 and Mask.
const int kPageGroups[PAGES][2] = {{0, 6}, {7, 10}, {11, 17}, {18, 23}, {24, 26}};
// The controls whose texts the language gives, in the order of the text table (1..6).
const int kTextControls[] = {ID_NAME_LABEL, ID_SETTINGS_BOX, ID_CHECK_ALL, ID_CHECK_NONE, IDOK, IDCANCEL};

int gGerman;

const SavePresetDialogTexts &Texts()
{
    static const SavePresetDialogTexts kNone = {};
    const EffectsPresetLists *lists = BoundEffectsProfile().lists;
    return lists ? lists->saveDialog[gGerman ? 1 : 0] : kNone;
}

const char *Text(int i)
{
    const char *text = Texts().texts[i];
    return text ? text : "";
}

bool Visible(HWND dialog, int id)
{
    HWND box = GetDlgItem(dialog, id);
    return box && IsWindowVisible(box);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void CentreOn(HWND dialog, HWND owner)
{
    RECT d, o;
    GetWindowRect(dialog, &d);
    if (owner && IsWindow(owner))
        GetWindowRect(owner, &o);
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &o, 0);
    const int x = o.left + ((o.right - o.left) - (d.right - d.left)) / 2;
    const int y = o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Initialise(HWND dialog)
{
    InitCommonControls();
    SetWindowTextA(dialog, Text(0));
    for (int i = 0; i < (int)(sizeof kTextControls / sizeof kTextControls[0]); i++)
        SetDlgItemTextA(dialog, kTextControls[i], Text(1 + i));
    for (int id = ID_FIRST_PAGE; id < ID_FIRST_GROUP + EFFECT_GROUPS; id++) {
        const char *text = Text(7 + id - ID_FIRST_PAGE);
        SetDlgItemTextA(dialog, id, text);
        if (!*text)
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    }
    CentreOn(dialog, gFilterWindow.window);
    SendDlgItemMessageA(dialog, ID_NAME, EM_LIMITTEXT, NAME_CHARS - 1, 0);
    SetDlgItemTextA(dialog, ID_NAME, gLastPresetName);
    for (int g = 0; g < EFFECT_GROUPS; g++)
        Check(dialog, ID_FIRST_GROUP + g, gPresetGroupFlags[g] != 0);
    for (int p = 0; p < PAGES; p++) {
        bool all = true;
        for (int g = kPageGroups[p][0]; g <= kPageGroups[p][1]; g++)
            all = all && gPresetGroupFlags[g] != 0;
        Check(dialog, ID_FIRST_PAGE + p, all);
    }
}

// The file the name would be written to: the preset folder, the name and the extension.
void PresetPath(const char *name, char *out, size_t size)
{
    const size_t length = strlen(gPresetFolder);
    const bool separated = length > 0 && gPresetFolder[length - 1] == '\\';
    snprintf(out, size, "%s%s%s.%s", gPresetFolder, separated ? "" : "\\", name,
             BoundEffectsProfile().presetExtension);
}

// Save: 1 when the dialog may end with the name and the groups taken.
bool TakeChoice(HWND dialog)
{
    char name[NAME_CHARS] = "";
    GetDlgItemTextA(dialog, ID_NAME, name, sizeof name);
    const SavePresetDialogTexts &texts = Texts();
    if (!name[0]) {
        ShowErrorBox("%s", texts.emptyName);
        return false;
    }
    if (!IsValidFileName(name)) {
        ShowErrorBox("%s", texts.illegalName);
        return false;
    }
    int checked = 0;
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        if (!Visible(dialog, ID_FIRST_GROUP + g))
            continue;   // a hidden box keeps its group's flag
        gPresetGroupFlags[g] = Checked(dialog, ID_FIRST_GROUP + g) ? 1 : 0;
        checked += gPresetGroupFlags[g];
    }
    if (!checked) {
        ShowErrorBox("%s", texts.noGroup);
        return false;
    }
    char path[MAX_PATH * 2];
    PresetPath(name, path, sizeof path);
    if (FileExists(path) && AskYesNo("%s", texts.overwrite) == IDNO)
        return false;
    snprintf(gLastPresetName, sizeof gLastPresetName, "%s", name);
    return true;
}

INT_PTR CALLBACK SavePresetDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        Initialise(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    const int id = LOWORD(wParam);
    if (id == ID_CHECK_ALL || id == ID_CHECK_NONE) {
        for (int box = ID_FIRST_PAGE; box < ID_FIRST_GROUP + EFFECT_GROUPS; box++)
            Check(dialog, box, id == ID_CHECK_ALL);
    } else if (id >= ID_FIRST_PAGE && id < ID_FIRST_PAGE + PAGES) {
        const int p = id - ID_FIRST_PAGE;
        for (int g = kPageGroups[p][0]; g <= kPageGroups[p][1]; g++)
            Check(dialog, ID_FIRST_GROUP + g, Checked(dialog, id));
    } else if (id == IDOK) {
        if (TakeChoice(dialog))
            EndDialog(dialog, 1);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
    } else {
        return FALSE;
    }
    return TRUE;
}

} // namespace

int ShowSavePresetDialog(int german)
{
    gGerman = german ? 1 : 0;
    const EffectsPresetLists *lists = BoundEffectsProfile().lists;
    if (!lists)
        return 0;
    HWND owner = gFilterWindow.window && IsWindow(gFilterWindow.window) ? gFilterWindow.window : nullptr;
    const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(lists->saveDialogTemplate), owner,
                                           SavePresetDialogProc, 0);
    return result == 1 ? 1 : 0;
}
