// Tintora's real window in this test process (host/tests/product_window_fixture.h): its data
// folder, its settings file written beforehand, and its window-live marker as the sign that
// start-up is done.
#pragma once
#include "product_window_fixture.h"
#include "products/colour_correction/render_state.h"
#include "products/colour_correction/tests/settings_text.h"
#include "products/colour_correction/tintora_window.h"

namespace tintora_test {

using namespace product_window;

struct TintoraWindowTest : ProductWindowTest {
    TintoraWindowTest() : ProductWindowTest("Tintora2")
    {
        gProductReady = [] { return TintoraStateOf(&gFilterState).windowLive == WINDOW_LIVE; };
    }
    void WriteSettings(const SettingsText &s) { WriteDataFile("Tintora.ini", s.Text()); }
};

} // namespace tintora_test
