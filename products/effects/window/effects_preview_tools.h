// The preview tools of the effects products as the rest of the window uses them: the state
// the tools keep between events, the commit of a pending brush stroke (also run by the brush
// page's Apply button and by OK), the brush cursor, the help box, and the commands of the
// tool buttons, their option buttons and the sub-tabs that re-point them, which the command
// table (effects_commands.cpp) names.
#pragma once
#include <stdint.h>
#include "framework/filter_state.h"
#include "products/effects/render/effects_render_controls.h"

struct EffectsProfile;

// Besides the brush mask of the image (ARRAY_BRUSH_MASK, 255 untouched) and the stroke not
// yet merged into it (ARRAY_BRUSH_STROKE) that the renderer reads: the brush tip of the size
// and hardness in use.
enum { ARRAY_BRUSH_TIP = 89 };

// The preview cursors of the tools (cursor resources of the program).
enum EffectsToolCursors {
    CURSOR_HAND = 103,
    CURSOR_EYEDROPPER = 105,
    CURSOR_BRUSH = 106,
    CURSOR_SPLIT_SIDEWAYS = 107,
    CURSOR_SPLIT_UPDOWN = 108,
    CURSOR_CROSS = 110,
    CURSOR_DRAG_SLIDER = 113,    // an eyedropper drag moving a slider
    CURSOR_DRAG_POINT = 114,     // an eyedropper drag moving a curve point
};

// The preview cursor of the active tool (ToolCursorId).
extern int gToolCursorId;
// A drag of the cross, the eyedropper or the split line is running.
extern int gCrossDragActive, gEyedropperDragActive;
// Where the stroke was last painted (image pixels; -1, -1 before the first stroke).
extern int gBrushLastPosition[2];

// Merges the pending stroke (array 91) into the brush mask (array 90) with the brush's
// opacity, stroke kind and key colour on the worker pool, then drops the stroke. Nothing
// without a pending stroke.
void CommitBrushStroke(FilterState *state);
// A new brush cursor (BrushCursor) for the brush size at the preview's scale, shown while the
// brush is the tool in use.
void RemakeBrushCursor(FilterState *state);
// Writes text into the help box in the help's text colour (the skin's, else black) and
// repaints the help check box over it. Nothing for an empty text.
void ShowHelpText(const char *text);
// Long text row n of the language files, "" where they hold none.
const char *HelpRow(const EffectsProfile &profile, int row);

// EV_COMMAND of the tool buttons 340..344, of the tool-option buttons 359..371 and of the
// sub-tabs 352, 348, 370 (the curve group), 353 (Select) and 354 (FX1): the handler's result.
int ToolButtonCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);
int ToolOptionCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);
int CurveSheetCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);
int SelectSheetCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);
int Fx1SheetCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);
