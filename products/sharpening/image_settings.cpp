// Keenwick's per-image settings: the controls an image's record never sets (split view,
// Multi, the Preview check box, the zoom, the tabs and the other interface state), and the
// reactions run between the applications of a record: Mode 99, Workflow 36 and Method 28,
// whose layouts show and re-range the controls that the next application then sets; the
// main tab 107 is repainted when the method changed.
#include "framework/image_settings.h"

static const int kKept[] = {25, 26, 38, 39, 58, 65, 87, 89, 107, 109, 140};
static const ImageSettingsReaction kReactions[] = {{99, -1}, {36, -1}, {28, 107}};

extern const ImageSettingsRules kKeenwickImageSettings;
const ImageSettingsRules kKeenwickImageSettings = {
    kKept, sizeof kKept / sizeof kKept[0],
    207,   // the picked colour's box keeps its value
    87,    // the zoom combo
    230,   // the preview-slot tab
    kReactions, sizeof kReactions / sizeof kReactions[0],
};

namespace {
struct InstallRules {
    InstallRules() { gImageSettingsRules = &kKeenwickImageSettings; }
} gInstallRules;
} // namespace
