// Depthon's per-image settings: the controls an image's record never sets (the interface
// state of the window, the zoom combo 129 among them) and the owner-drawn control 85 that
// is no colour box. The colour boxes are stored and restored as the colours they show.
// Between the two applications of a record the mode layout runs (it shows the controls the
// second application sets) and the S-/H-Contrast link takes its captions.
#include "framework/image_settings.h"

static const int kKept[] = {7, 8, 9, 39, 47, 86, 129, 130, 132, 136, 138, 229};
static const ImageSettingsReaction kReactions[] = {{0, -1}, {45, -1}};

extern const ImageSettingsRules kDepthonImageSettings;
const ImageSettingsRules kDepthonImageSettings = {
    kKept, sizeof kKept / sizeof kKept[0],
    85,    // no colour box: keeps its value
    129,   // the zoom combo
    230,   // the preview-slot tab
    kReactions, sizeof kReactions / sizeof kReactions[0],
};

namespace {
struct InstallRules {
    InstallRules() { gImageSettingsRules = &kDepthonImageSettings; }
} gInstallRules;
} // namespace
