// The text of a settings file "Huevara.ini" for tests (effects_settings_text.h): Huevara's
// control table under the header "Huevara1.0".
#pragma once
#include "products/colour_effects/control_table.h"
#include "products/effects/tests/effects_settings_text.h"

namespace huevara_test {

struct HuevaraSettings : effects_test::EffectsSettings {
    HuevaraSettings() : EffectsSettings(kColourEffectsWindow, "Huevara1.0") {}
};

} // namespace huevara_test
