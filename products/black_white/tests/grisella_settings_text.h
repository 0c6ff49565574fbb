// The text of a settings file "Grisella.ini" for tests (effects_settings_text.h): Grisella's
// control table under the header "Grisella2.0".
#pragma once
#include "products/black_white/control_table.h"
#include "products/effects/tests/effects_settings_text.h"

namespace grisella_test {

struct GrisellaSettings : effects_test::EffectsSettings {
    GrisellaSettings() : EffectsSettings(kBlackWhiteWindow, "Grisella2.0") {}
};

} // namespace grisella_test
