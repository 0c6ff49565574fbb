/*
 * Picks the bitmaps of the tool buttons from the tool in use and its target. UpdateToolIcons walks
 * the option table and asks ToolOptionBitmap for each button's name, which finds the button's kind
 * and lets OptionIsOn compare gActiveTool, the tool buttons' values and the sheet controls. No
 * on/off state is kept here, so UpdateToolIcons has to run after those values change for the
 * buttons to show it. SetHandEyedropperIcons works apart from this, with a state given by its
 * caller.
 */
#include "products/effects/effects_tools.h"
#include "products/effects/effects_groups.h"
#include "framework/controls.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"

#include <stddef.h>
#include <string.h>

int gActiveTool;

namespace {

enum {
    IMAGE_OPTION = 66,
    FX1_BAR = 354,
};

// SetHandEyedropperIcons' names by button and index (state + 3 x variant).
const char *const kHandNames[6] = {"hand_off.bmp", "hand_on.bmp", nullptr, nullptr, nullptr, nullptr};
const char *const kEyedropperNames[6] = {"eyedropper_off.bmp",  "eyedropper_on.bmp",  "eyedropper_grey.bmp",
                                         "eyedropper2_off.bmp", "eyedropper2_on.bmp", "eyedropper2_grey.bmp"};

// What a tool-option button is for: the tool whose target it sets, and its two bitmaps.
enum OptionKind { EYEDROPPER_OPTION, CROSS_OPTION, ERASER_OPTION, BRUSH_OPTION };
struct ToolOption {
    int button;
    OptionKind kind;
};
// In the order their bitmaps are set and repainted.
const ToolOption kOptions[] = {
    {359, EYEDROPPER_OPTION}, {360, EYEDROPPER_OPTION}, {362, EYEDROPPER_OPTION}, {366, EYEDROPPER_OPTION},
    {367, EYEDROPPER_OPTION}, {368, EYEDROPPER_OPTION}, {361, CROSS_OPTION},      {371, CROSS_OPTION},
    {363, CROSS_OPTION},      {369, CROSS_OPTION},      {364, ERASER_OPTION},     {365, BRUSH_OPTION},
};
// Indexed by OptionKind, as is kOffNames, so both must keep the order of that enum.
const char *const kOnNames[] = {"eyedropper_on.bmp", "cross_on.bmp", "eraser_on.bmp", "brush_on.bmp"};
const char *const kOffNames[] = {"eyedropper_off.bmp", "cross_off.bmp", "eraser_off.bmp", "brush_off.bmp"};

// Whether the button's tool and target are the active ones.
bool OptionIsOn(int button)
{
    const int eyedropper = GetControlValue(EC_EYEDROPPER_TOOL);
    const int cross = GetControlValue(EC_CROSS_TOOL);
    const int brush = GetControlValue(EC_BRUSH_TOOL);
    const bool crossActive = gActiveTool == TOOL_CROSS;
    // Eyedropper values 8 to 13 stand for curve groups 0 to 5 and 4 to 6 for sheets 0 to 2; value
    // 10 lights 359 only while gCurveGroup is 2.
    switch (button) {
    case 359: return eyedropper > 7 && eyedropper < 14 && eyedropper - 8 == gCurveGroup;
    case 360: return eyedropper > 3 && eyedropper < 7 && eyedropper - 4 == GetControlValue(EC_SELECT_SHEETS);
    case 362: return eyedropper == 15;
    case 366: case 367: case 368:
        return gActiveTool == TOOL_EYEDROPPER && eyedropper == 17 + (button - 366);
    // Cross target 1 needs the bar at 2, target 2 needs it at 3; 369 pairs targets 5 and 6 with
    // mask methods 3 and 4.
    case 361: return crossActive && (cross == 1 || cross == 2) && GetControlValue(FX1_BAR) == cross + 1;
    case 371: return crossActive && cross == 3;
    case 363: return crossActive && cross == 4;
    case 369: return crossActive && (cross == 5 || cross == 6) && GetControlValue(EC_MASK_METHOD) == cross - 2;
    case 364: return gActiveTool == TOOL_BRUSH && brush == 1;
    case 365: return gActiveTool == TOOL_BRUSH && brush == 2;
    }
    return false;
}

const ToolOption *FindOption(int button)
{
    for (const ToolOption &o : kOptions)
        if (o.button == button)
            return &o;
    return nullptr;
}

} // namespace

int SetHandEyedropperIcons(int button, int state, int variant)
{
    const char *const *names = button == EC_HAND_TOOL         ? kHandNames
                               : button == EC_EYEDROPPER_TOOL ? kEyedropperNames
                                                                  : nullptr;
    const int index = state + 3 * variant;
    // The range checks come before names[index] and hold the index to 0..5: state 1 with variant 1
    // gives 4, eyedropper2_on.bmp. The hand has no grey bitmap, so its state 2 returns 0.
    if (!names || state < 0 || state > 2 || variant < 0 || variant > 1 || !names[index])
        return 0;
    return SetControlImage(button, names[index], IMAGE_OPTION);
}

const char *ToolOptionBitmap(int button)
{
    const ToolOption *option = FindOption(button);
    if (!option)
        return nullptr;
    return OptionIsOn(button) ? kOnNames[option->kind] : kOffNames[option->kind];
}

void UpdateToolIcons()
{
    for (const ToolOption &o : kOptions) {
        const char *name = ToolOptionBitmap(o.button);
        // The name cannot be null, as the button comes from kOptions. A control without an image
        // compares as an empty name and so gets its bitmap; an unchanged one is not set again.
        if (strcmp(name, GetControlImageName(o.button) ? GetControlImageName(o.button) : "") != 0)
            SetControlImage(o.button, name, IMAGE_OPTION);
    }
    PumpMessages();
    for (const ToolOption &o : kOptions)
        RedrawControl(o.button, 0);
}
