// Radiora's names as the user sees them, and the rows of its long-text table (language
// resource "...TEXT.TXT", array 14) that the code shows by number. Row n of 0..255 is also
// the hover help of control n.
#pragma once

#define RADIORA_TITLE "Radiora 1.09"
#define RADIORA_DATA_FOLDER "Radiora"
// The product's key below HKEY_LOCAL_MACHINE "Software\Quorvane" (its InstallPath value) for
// the edition that runs: "...RadioraST" or "...RadioraLR".
const char *RadioraInstallKey();

enum RadioraText {
    TEXT_WELCOME_STANDALONE = 155,
    TEXT_TABS_VIRTUAL_STUDIO_PRO = 156,
    TEXT_WELCOME_LIGHTROOM = 159,
    TEXT_LAST_SPOT = 160,
    TEXT_PRESET_OPEN_FAILED = 162,
    TEXT_PRESET_SAVE_FAILED = 172,
    TEXT_SATURATION = 180,
    TEXT_TABS_IMAGE = 183,
    TEXT_TABS_SHADOWS_HIGHLIGHTS = 184,
    TEXT_TABS_AUTO_MASK = 187,
    TEXT_TABS_SPOT_MASK = 188,
    TEXT_TABS_SPOTS = 189,
    TEXT_TABS_COLOR_MASK = 190,
    TEXT_TABS_COLORS = 191,
    TEXT_TABS_COLOR_REPLACE = 192,
    TEXT_TABS_COLORS_PRO = 193,
    TEXT_TABS_SHADOWS_HIGHLIGHTS_PRO = 194,
    TEXT_TABS_AUTO_MASK_PRO = 195,
    TEXT_LABEL_COLOR = 196,
    TEXT_LABEL_METHOD = 197,
    TEXT_TABS_SPOT_MASK_PRO = 198,
    TEXT_NO_DESCRIPTION = 256,
    TEXT_COUNT = 265,   // rows 0..265 of the table
};
