// Huevara's real window in this test process (the products' window fixture): the standalone
// host runs the product's own callbacks (its control table, event handler, start-up and
// renderer) on this thread, with a private registry key and a private application-data folder,
// so that every test starts from the settings file it writes beforehand (no first-run welcome
// unless a test wants it). The checks run on the window's thread once the first preview has
// rendered; the window then ends with Escape.
#pragma once
#include <gtest/gtest.h>
#include "products/colour_effects/tests/huevara_settings_text.h"
#include "products/effects/tests/effects_program_window.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "image_fixtures.h"
#include "product_window_fixture.h"

#include <map>
#include <string>

namespace huevara_test {

using product_window::gQuestion;
using product_window::AnswerWelcomeQuestion;
using product_window::Pump;
using namespace effects_program;

// Huevara's pages of the main tab.
enum { PAGE_PRESET = 0, PAGE_MAIN = 1, PAGE_SELECT = 2, PAGE_FX1 = 3, PAGE_FX2 = 4, PAGE_MASK = 5 };

// The products' window fixture on Huevara's data folder; the checks wait for the end of
// start-up (the curve may be painted from then on).
struct HuevaraProgramTest : product_window::ProductWindowTest {
    HuevaraProgramTest() : ProductWindowTest("Huevara") {}

    void SetUp() override
    {
        ProductWindowTest::SetUp();
        product_window::gProductReady = [] { return gCurveGraphReady != 0; };
        gHeld.clear();
        SetKeyStateReaderForTests(HeldKeys);
    }
    void TearDown() override
    {
        SetEventWatcherForTests(nullptr);
        product_window::gProductReady = nullptr;
        ProductWindowTest::TearDown();
    }
    void WriteSettings(const HuevaraSettings &s = HuevaraSettings()) { WriteDataFile("Huevara.ini", s.Text()); }
    // The window state the program starts with: these controls of 310..399, the others as built.
    void WriteWindowState(const std::map<int, int> &values)
    {
        WriteDataFile("HVdialog.ini", effects_test::DialogStateText("Huevara1.0", values));
    }
};

} // namespace huevara_test
