// Product state of the effects products' window side that lives for the process: what
// start-up creates and the event handler, the tools, the preset list and the thumbnails read
// and write. The render side's state is in render/effects_render_state.h. Each program links
// one product, so each holds one set.
#pragma once
#include <stdint.h>
#include "products/effects/effects_groups.h"   // EFFECT_GROUPS, gCurveGroup
#include "products/effects/effects_tools.h"    // gActiveTool

enum {
    PRESET_CATEGORIES = 22,
    PRESET_FOLDER_CHARS = 256,     // the preset folder, 255 characters
    PRESET_NAME_CHARS = 256,       // the last preset name, 255 characters
    OWN_DEFAULTS_PATH_CHARS = 512, // the Own Defaults preset, as the dialog-state file keeps it
};

// 0 until start-up has finished: the curve control is not painted before.
extern int gCurveGraphReady;
// The hue position (0..255) under the pointer at the last move over the hue range bar.
extern int gHueGrabPosition;
// The brush cursor made for the brush size and zoom (a cursor handle), 0 none.
extern intptr_t gBrushCursor;
// 1 once a skin (or "Sliders Only") came from the dialog-state file.
extern int gSkinInUse;
// 1 from program start until the first BeforeRender: the thumbnails start at most once there.
extern int gThumbnailsPending;
// The preset folder (with its trailing backslash), the name the preset dialogs offer, and the
// Own Defaults preset's path ("" none).
extern char gPresetFolder[PRESET_FOLDER_CHARS];
extern char gLastPresetName[PRESET_NAME_CHARS];
extern char gOwnDefaultsPath[OWN_DEFAULTS_PATH_CHARS];
// 1 = the group goes into the next saved preset or logged settings file.
extern int gPresetGroupFlags[EFFECT_GROUPS];
// The preset list: the user's preset files found in the preset folder, the folded state of
// its 22 category groups and its first visible item as the dialog-state file kept them (-1:
// none kept) and the thumbnail size option (0..4).
extern int gOwnPresetCount;
extern int gListGroupStates[PRESET_CATEGORIES];
extern int gListTopItem;
extern int gThumbnailSizeOption;
// What the preset list's thumbnails show: 0 the open image, 1 the built-in test pictures.
extern int gThumbnailSource;
// Renders finished (AfterRender) since the program started: the deferred preview and the
// drags render once per burst, which the window tests count.
extern int gRendersFinished;
