// Grisella's real window in this test process (the products' window fixture): the standalone
// host runs the product's own callbacks (its control table, event handler, start-up and
// renderer) on this thread, with a private registry key and a private application-data folder,
// so that every test starts from the settings file it writes beforehand (no first-run welcome
// unless a test wants it) and keeps its skin file to itself. The checks run on the window's
// thread once the first preview has rendered; the window then ends with Escape.
#pragma once
#include <gtest/gtest.h>
#include "products/black_white/tests/grisella_settings_text.h"
#include "products/effects/tests/effects_program_window.h"
#include "products/effects/effects_profile.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/skins.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "host/render_road.h"
#include "host/run_host.h"
#include "image_fixtures.h"
#include "product_window_fixture.h"
#include "window_driver.h"

#include <stdio.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace grisella_test {

using product_window::gQuestion;
using product_window::AnswerWelcomeQuestion;
using product_window::Pump;

using namespace effects_program;

// The products' window fixture on Grisella's data folder; the checks wait for the end of
// start-up (the curve may be painted from then on).
struct GrisellaProgramTest : product_window::ProductWindowTest {
    GrisellaProgramTest() : ProductWindowTest("Grisella2") {}

    void SetUp() override
    {
        ProductWindowTest::SetUp();
        // the skin file in the test's own folder: a skin one test chooses must not reach the
        // next test's window
        SetSkinFilePathForTests((appData + "\\Quorvane\\skinST.ini").c_str());
        product_window::gProductReady = [] { return gCurveGraphReady != 0; };
        gHeld.clear();
        SetKeyStateReaderForTests(HeldKeys);
    }
    void TearDown() override
    {
        SetEventWatcherForTests(nullptr);
        SetSkinFilePathForTests(nullptr);
        product_window::gProductReady = nullptr;
        ProductWindowTest::TearDown();
    }
    void WriteSettings(const GrisellaSettings &s = GrisellaSettings()) { WriteDataFile("Grisella.ini", s.Text()); }
    // A PNG of the image, written once per test.
    std::string Picture(const qvfix::Image &image, const char *tag = "")
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        return hostfix::WritePng(std::string(info->name()) + tag + ".png", image);
    }
};

} // namespace grisella_test
