// Huevara's entries of the effects products' profile.
#include "products/effects/effects_profile.h"

#define TITLE "Huevara 1.09"

const EffectsProfile kColourEffectsProfile = {
    "Huevara",
    TITLE,
    "Quorvane\n" TITLE "\nColor Effects\nhttps://www.quorvane.example",
    "Huevara",
    "Software\\Quorvane\\HuevaraST",
    "Software\\Quorvane\\HuevaraLR",
    "Huevara.ini",
    "HVdialog.ini",
    "Huevara1.0",
    "hvp",
    "All Presets (*.hvp;*.acv)",
    "Huevara Preset (*.hvp)",
    "ManualHV.htm",
};
