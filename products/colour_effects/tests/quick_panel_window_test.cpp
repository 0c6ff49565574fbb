// Huevara's quick panel under the preset list in Easy Mode: the rows it lends stand whole
// between the list and the info tab, in English and German, for a preset of one group (its
// first controls) and of several groups (the Main Intensity slider), after the window is
// sized and after a visit to another Mode.
#include "huevara_program_window.h"
#include "products/effects/tests/effects_quick_panel_checks.h"

using namespace huevara_test;

TEST_F(HuevaraProgramTest, TheQuickPanelShowsItsRowsWholeBelowThePresetList)
{
    WriteSettings();
    Run({Picture()}, [] { effects_quick_panel::CheckQuickPanelRounds(kColourEffectsProfile, "huevara"); });
}
