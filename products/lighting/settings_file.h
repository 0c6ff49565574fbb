// Radiora's settings file: "Radiora.ini" (the last settings), "*.rdp" presets and the logs
// of Log Settings share one text format, one value a line ("%d"):
//   1        the tag "Radiora1.01" (files of the old format "Radiora1.0" are read too);
//   2..257   the values of controls 0..255 in index order;
//   then, in the spot modes (control 0 is 2 or 6), the spot count n and n rows of the eight
//   spot fields, x and y as 1/10000 of min(width, height) of the image; in the colour modes
//   (8, 9, 10) the 24 cells of the colour table, colour by colour (intensity, radius, range,
//   impact); in the other modes nothing;
//   last     the Own Defaults preset path (an empty line when none is set).
// The old format differs in three places: spot x and y are image pixels, the spot size
// (spot field 2 and control 60) is a radius in pixels, and it has no Fade of its own.
//
// This file only moves the contents between the file and a LightingSettings record, so
// that the format can be tested without a window; settings_commands.cpp applies them.
#pragma once
#include <string>
#include <vector>

#include "products/lighting/render_state.h"

enum {
    SETTINGS_VALUES = 256,
    SETTINGS_STORED_VALUES = 240,   // ids 240..255 are written but never read back
    SETTINGS_COLOUR_CELLS = COLOR_COLUMNS * COLOR_FIELDS,
    SETTINGS_MAX_SPOTS = 4096,      // a spot count above this is a damaged file
    SETTINGS_TAG_CHARS = 254,
    SETTINGS_PATH_CHARS = 255,      // the Own Defaults path line
};

#define RADIORA_SETTINGS_TAG "Radiora1.01"
#define RADIORA_OLD_SETTINGS_TAG "Radiora1.0"

struct LightingSpot {
    int field[SPOT_FIELDS];   // SpotField order; x, y in image pixels, size in 1/10000
};

struct LightingSettings {
    int values[SETTINGS_VALUES] = {};
    std::vector<LightingSpot> spots;        // the spot modes
    int colours[SETTINGS_COLOUR_CELLS] = {};   // the colour modes: column c, field f at c * 4 + f
    std::string ownDefaultsPath;
    // what a read found
    bool oldFormat = false;
    int valuesRead = 0;          // values 0..255 that the file held (fewer in a short file)
    bool tailRead = false;       // the spot or colour part was complete
    bool ownDefaultsRead = false;
};

bool IsSpotMode(int mode);     // 2, 6
bool IsColourMode(int mode);   // 8, 9, 10

// Writes the file (temporary file, then renamed over the old one). The spot and colour parts
// follow values[0]; minSide is min(width, height) of the image (below 1: coordinates are
// stored as value * 10). False when the file could not be written (reported).
bool WriteLightingSettingsFile(const char *path, const LightingSettings &settings, int minSide);

// Reads the file into out. The tail (spots or colours) follows tailMode, the mode the window
// has after the read: -1 for the file's own mode (clamped to 0..10 as the mode combo takes it), the window's mode in a silent load; the Own Defaults line is read only when
// readOwnDefaults is set. A short or damaged file stops at its end: valuesRead tells how far
// the values went, a spot count outside 1..SETTINGS_MAX_SPOTS or larger than the rest of the
// file leaves spots empty. In the old format the spot sizes (and control 60) are converted to
// 1/10000 of minSide and control 129 (Fade) becomes 100. False when the file cannot be opened.
bool ReadLightingSettingsFile(const char *path, LightingSettings *out, int minSide, int tailMode,
                              bool readOwnDefaults);
