// Radiora's real window in this test process (host/tests/product_window_fixture.h): its data
// folder "Radiora", its window-live marker as the sign that start-up is done, settings files of
// the control table's values with changes and spots, and its menus walked with the keys.
#pragma once
#include "product_window_fixture.h"
#include "products/lighting/control_table.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/radiora_window.h"
#include "products/lighting/settings_file.h"

#include <atomic>
#include <thread>

namespace radiora_test {

using namespace product_window;

// A settings file of the control table's values (a control without one 0), with changes.
struct Settings {
    LightingSettings s;
    Settings()
    {
        for (size_t i = 0; i < kRadioraControls.count; i++) {
            const ControlRow &row = kRadioraControls.rows[i];
            if (row.n < SETTINGS_VALUES && row.value != CT_UNSET)
                s.values[row.n] = row.value;
        }
        s.values[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS_PRO;
    }
    Settings &Set(int n, int v)
    {
        s.values[n] = v;
        return *this;
    }
    Settings &Spot(int x, int y, int size = 2000, int intensity = 255)
    {
        s.spots.push_back(LightingSpot{{x, y, size, 0, 0, intensity, 0, 0}});
        return *this;
    }
};

struct RadioraWindowTest : ProductWindowTest {
    RadioraWindowTest() : ProductWindowTest("Radiora")
    {
        gProductReady = [] { return LightingStateOf(&gFilterState).windowLive == WINDOW_LIVE; };
    }
    // Radiora.ini from the settings; minSide is that of the picture the test opens.
    void WriteSettings(const Settings &settings, int minSide = 200)
    {
        CreateDirectoryA((appData + "\\Quorvane").c_str(), nullptr);
        CreateDirectoryA((appData + "\\Quorvane\\Radiora").c_str(), nullptr);
        ASSERT_TRUE(WriteLightingSettingsFile(DataFile("Radiora.ini").c_str(), settings.s, minSide));
    }
};

// A slider moved to v, as the window reports it.
inline void Slide(int control, int v)
{
    int previous = GetControlValue(control);
    SetControlValue(control, v);
    FireControlEvent(control, EV_VALUE_CHANGED, previous, 0, 0, 1, 0, 1);
}

// Presses a menu button and chooses the item of the pop-up menu reached with `downs` presses
// of the arrow-down key (the shared chooser).
inline void ChooseFromMenu(int button, int downs)
{
    product_window::ChooseFromMenu(downs, [button] { Press(button); });
}

// Presses a menu button and walks the pop-up menu that opens with the keys (posted to the
// menu from another thread while the menu's own loop runs on this one), for a walk into a
// submenu. A menu opens only
// for the window in the foreground, which another program's window may have taken: the
// press is made again (up to three times) until a menu was walked.
inline void WalkMenu(int button, std::vector<int> keys)
{
    for (int attempt = 0; attempt < 3; attempt++) {
        std::atomic<bool> walked{false}, returned{false};
        // the walker waits for the menu as long as the press has not come back: a menu that
        // opens late under load is still walked (or closed), never left open
        std::thread walker([&walked, &returned, keys] {
            HWND menu = nullptr;
            while (!menu && !returned) {
                std::vector<HWND> found = testdriver::FindProcessWindows("#32768");
                for (HWND w : found)
                    if (IsWindowVisible(w))
                        menu = w;
                if (!menu)
                    Sleep(20);
            }
            if (!menu)
                return;
            Sleep(100);
            for (int k : keys) {
                PostMessageA(menu, WM_KEYDOWN, (WPARAM)k, 1);
                PostMessageA(menu, WM_KEYUP, (WPARAM)k, 0xC0000001);
                Sleep(60);
            }
            // keys that reached the menu before its loop ran leave it open: it is closed and
            // the press made again
            for (int wait = 0; wait < 100 && !returned; wait++)
                Sleep(50);
            if (returned) {
                walked = true;
                return;
            }
            while (!returned) {
                for (HWND w : testdriver::FindProcessWindows("#32768"))
                    if (IsWindowVisible(w))
                        PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 1);
                Sleep(200);
            }
        });
        if (GetForegroundWindow() != gFilterWindow.window)
            SetForegroundWindow(gFilterWindow.window);
        FireControlEvent(button, EV_COMMAND, GetControlValue(button), 0, 0, 1, 0, 1);
        returned = true;
        walker.join();
        if (walked)
            return;
        Pump(100);
    }
    ADD_FAILURE() << "the menu of control " << button << " was never walked";
}

// The help box's text after the pointer entered a control.
inline std::string HoverHelp(int control)
{
    SetControlText(RC_HELP_TEXT, "");
    FireControlEvent(control, EV_MOUSE_ENTER, 0, 0, 0, 1, 0, 1);
    return GetControlText(RC_HELP_TEXT);
}

inline std::string Text(int row)
{
    return RadioraText(row);
}

// A language text with its backslashes as the line breaks a caption shows.
inline std::string Caption(int row)
{
    std::string s = Text(row);
    for (char &c : s)
        if (c == '\\')
            c = '\n';
    return s;
}

} // namespace radiora_test
