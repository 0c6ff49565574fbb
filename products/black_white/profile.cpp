// Grisella's entries of the effects products' profile.
#include "products/effects/effects_profile.h"
#include "products/black_white/control_table.h"

#define TITLE "Grisella 2.09"

const EffectsProfile kBlackWhiteProfile = {
    "Grisella",
    TITLE,
    "Quorvane\n" TITLE "\nB&W Effects\nhttps://www.quorvane.example",
    "Grisella2",
    "Software\\Quorvane\\Grisella2ST",
    "Software\\Quorvane\\Grisella2LR",
    "Grisella.ini",
    "GRdialog.ini",
    "Grisella2.0",
    "gvp",
    "All Presets (*.gvp;*.grp;*.acv)",
    "Grisella Preset (*.gvp)",
    "ManualGR2.htm",
    &kBlackWhiteWindow,
};
