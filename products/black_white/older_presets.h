// Grisella's older preset files (".grp"): a first line, then 257, 269 or 350 integers one a
// line, imported into today's controls, curves and selection tables.
#pragma once
#include <stdio.h>

enum {
    OLDER_PRESET_SHORT = 257,    // without vignette, frame and colour slots
    OLDER_PRESET_MEDIUM = 269,   // with vignette and frame
    OLDER_PRESET_LONG = 350,     // with the nine colour slots and their hue ranges
};

// Reads the open file (at its start) and imports it. 1 when it held one of the three sizes;
// 0 when it was damaged (a line that is no number, or fewer than 257 values): the values read
// are imported with the missing ones 0.
int LoadOlderPreset(FILE *file);
