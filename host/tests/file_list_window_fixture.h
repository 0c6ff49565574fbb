// The test product's filter window with the standalone host's controls, run by the host in
// this process with a private registry key: the product's slider and help text, OK and
// Cancel, its settings-slot hooks, and four small pictures to open.
#pragma once
#include "controls_test_window.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "host/host_numbers.h"
#include "image_fixtures.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string>

namespace file_list_window {

using namespace controls_test;

// SLIDER is a control slot and also its position in a settings record, after the flag at index 0.
enum { SLIDER = 5, HELP_TEXT = 50, LANGUAGE = 338 };

// Filled by SetUp before the window runs. As an inline variable it is one array for all sources
// that include this header.
inline std::string gPaths[4];

inline void StoreSlot(int array, int slot)
{
    // Writes the slider to column slot of the array, and RestoreSlot reads the same cell back.
    // Both go through the control functions, so the visible slider follows.
    PutArrayCell(array, slot, 0, 0, GetControlValue(SLIDER));
}
inline void RestoreSlot(int array, int slot, int)
{
    SetControlValue(SLIDER, GetArrayCell(array, slot, 0, 0));
}
inline void ApplyRecord(int, const int *record)
{
    // Index 0 is the record's flag, so the slider's value is at 1 + 5 = 6.
    SetControlValue(SLIDER, record[1 + SLIDER]);
}

inline void BuildProduct()
{
    CreateControl(HC_OK, CK_BUTTON, "OK", -1, -1, -1, -1, 0, 0, 0, -1);
    CreateControl(HC_CANCEL, CK_BUTTON, "Cancel", -1, -1, -1, -1, 0, 0, 0, -1);
    CreateControl(SLIDER, CK_SLIDER, "Amount", 200, 40, 100, 12, 0, 0, 0, -1);
    SetControlRange(SLIDER, 0, 100);
    CreateControl(HELP_TEXT, CK_TEXT, "", 200, 60, 150, 30, 0, 0, 0, -1);
    if (HCN_LANGUAGE_COMBO >= 0)
        CreateControl(LANGUAGE, CK_COMBOBOX, "English\nDeutsch", 200, 100, 60, 60, CBS_DROPDOWNLIST, 0, 0, -1);
    if (HCN_PRODUCT_COPY_ARRAY >= 0)
        AllocArray(HCN_PRODUCT_COPY_ARRAY, 3, 1, 1, CELL_I32);
}

// Chooses image i in the list as a click does.
inline void Choose(int i)
{
    // Read before the new value is set, because the event has to carry the choice that was shown
    // until now.
    int previous = GetControlValue(HC_IMAGE_LIST);
    SetControlValue(HC_IMAGE_LIST, i);
    FireControlEvent(HC_IMAGE_LIST, EV_COMMAND, previous, 0, 0, 1, 0, 1);
}

// Adds a private registry key, four picture files and the settings hooks to the window test, and
// takes the global ones back afterwards.
struct FileListWindowTest : ControlsWindowTest {
    HKEY privateUser = nullptr;
    std::string privatePath;

    void SetUp() override
    {
        ControlsWindowTest::SetUp();
        char path[80];
        // The process id keeps test runs that go on at the same time from sharing a key.
        snprintf(path, sizeof path, "Software\\QuorvaneTests\\files-%lu", GetCurrentProcessId());
        privatePath = path;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &privateUser,
                                  nullptr),
                  ERROR_SUCCESS);
        // From here on, whatever this process reads or writes under HKEY_CURRENT_USER lands in the
        // private key, so the user's own settings stay as they are.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), ERROR_SUCCESS);
        const char *names[4] = {"alpha.png", "beta.png", "gamma.png", "delta.png"};
        // The widths run from 40 to 43 at a height of 30, so a test can tell by its width which
        // picture is open.
        for (int i = 0; i < 4; i++)
            gPaths[i] = hostfix::WritePng(names[i], hostfix::Distinct8(40 + i, 30));
        ResetFileList();
        gProductSettingsHooks = ProductSettingsHooks();
        gProductSettingsHooks.StoreSettingsSlot = StoreSlot;
        gProductSettingsHooks.RestoreSettingsSlot = RestoreSlot;
        gProductSettingsHooks.ApplyImageSettings = ApplyRecord;
        gBuild = BuildProduct;
        gStandaloneShellControls = 1;
    }
    void TearDown() override
    {
        gStandaloneShellControls = 0;
        ResetFileList();
        gProductSettingsHooks = ProductSettingsHooks();
        // The redirection has to end first. Otherwise the path deleted below would be looked up
        // inside the private key and the real key would remain.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateUser);
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
    }
};

// RectOf puts the width and height into right and bottom, so these fields are not edges.
inline RECT PreviewRect()
{
    return RectOf(GetDlgItem(gFilterWindow.window, 101));
}

} // namespace file_list_window
