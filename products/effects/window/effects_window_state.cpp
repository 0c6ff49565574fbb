/*
 * Defines the window side's process-wide state; variables without an initialiser start at zero or
 * as empty strings.
 */
#include "products/effects/window/effects_window_state.h"

int gCurveGraphReady;
int gHueGrabPosition;
intptr_t gBrushCursor;
int gSkinInUse;
int gThumbnailsPending = 1;
char gPresetFolder[PRESET_FOLDER_CHARS];
char gLastPresetName[PRESET_NAME_CHARS];
char gOwnDefaultsPath[OWN_DEFAULTS_PATH_CHARS];
int gOwnPresetCount;
int gListGroupStates[PRESET_CATEGORIES];
// Not 0, which would be a real item.
int gListTopItem = -1;
int gThumbnailSizeOption = 2;
int gRendersFinished;
int gThumbnailSource;
