// Huevara's preview tools as data of its profile: its eyedropper targets (the seven Main
// curves, the four Select columns, the Glow and the tonal masks), its cross targets (the Grad
// first), their menus, the Modes each tool is offered in (no Advanced+ Mode) and the targets of
// the tool-option buttons.
#include "products/colour_effects/tool_targets.h"
#include "products/colour_effects/group_selection.h"
#include "products/effects/window/effects_window_ids.h"

namespace {

enum {
    SAT_FIX = 38,                // the Tone curve at the luma
    TONAL = 269,                 // the Saturation curve at the luma
    SELECT_BRIGHTNESS = 142,     // slot 0 of each Select column; the Gray sliders 149, 218, 109
    SELECT_CONTRAST = 211,
    SELECT_HUE = 111,
    SELECT_SATURATION = 102,
    GRAD_TYPE = 76,              // 0..3 linear, 4 separator, 5..7 circular
    GRAD_INTENSITY = 77,
    GRAD_OFFSET = 78,
    NDGRAD_BRIGHTNESS = 184,
    NDGRAD_OFFSET = 186,
    NDGRAD_TYPE = 227,
    DIFFUSION_INTENSITY = 30,
    DIFFUSION_SHAPE = 75,
    DIFFUSION_OFFSET = 274,
    VIGNETTE_INTENSITY = 28,
    MASK_OFFSET = 11,
    BRUSH_GROUP = 24,
};

const EyedropperTargetRow kEyedropperTargets[] = {
    {1, PICK_CURVE, 0, SAT_FIX, CURVE_MEAN_UNLESS_SWITCH},   // Tone
    {2, PICK_CURVE, 1, 0, CURVE_LUMA},                       // Color
    {3, PICK_CURVE, 2, 0, CURVE_LUMA},                       // Bicolor
    {4, PICK_CURVE, 3, 0, CURVE_RED},
    {5, PICK_CURVE, 4, 0, CURVE_GREEN},
    {6, PICK_CURVE, 5, 0, CURVE_BLUE},
    {7, PICK_CURVE, 6, TONAL, CURVE_SATURATION_UNLESS_SWITCH},
    {9, PICK_SELECT, SELECT_BRIGHTNESS, 149, CURVE_LUMA},
    {10, PICK_SELECT, SELECT_CONTRAST, 218, CURVE_LUMA},
    {11, PICK_SELECT, SELECT_HUE, -1, CURVE_LUMA},
    {12, PICK_SELECT, SELECT_SATURATION, 109, CURVE_LUMA},
    {14, PICK_GLOW, 0, 0, CURVE_LUMA},
    {16, PICK_MASK_BRIGHTNESS, 0, 0, CURVE_LUMA},
    {17, PICK_MASK_COLOUR, 0, 0, CURVE_LUMA},
    {18, PICK_MASK_SATURATION, 0, 0, CURVE_LUMA},
};

const ToolMenuRow kEyedropperMenu[] = {
    {1, 10, "Main - Tone"},           {2, 11, "Main - Color"},         {3, 12, "Main - Bicolor"},
    {4, 22, "Main - Red"},            {5, 23, "Main - Green"},         {6, 24, "Main - Blue"},
    {7, 13, "Main - Saturation"},     {8, -1, "---"},                  {9, 14, "Select - Brightness"},
    {10, 15, "Select - Contrast"},    {11, 16, "Select - Hue"},        {12, 17, "Select - Saturation"},
    {13, -1, "---"},                  {14, 18, "FX2 - Glow"},          {15, -1, "---"},
    {16, 19, "Mask - Tonal - Brightness"}, {17, 20, "Mask - Tonal - Color"},
    {18, 21, "Mask - Tonal - Saturation"},
};

const ToolMenuRow kCrossMenu[] = {
    {1, 25, "FX1 - Grad"},     {2, 26, "FX1 - ND-Grad"}, {3, 27, "FX2 - Diffusion"},
    {4, 28, "FX2 - Vignette"}, {5, 29, "Mask - Linear"}, {6, 30, "Mask - Circular"},
};

const ToolMenuRow kBrushMenu[] = {
    {1, 2, "Eraser"},
    {2, 3, "Brush"},
};

const CrossSwitchOnRow kCrossSwitchOn[] = {
    {1, GRAD_INTENSITY, 100, -1},
    {2, NDGRAD_BRIGHTNESS, -100, -1},
    {3, DIFFUSION_INTENSITY, 100, DIFFUSION_SHAPE},
    {4, VIGNETTE_INTENSITY, 100, -1},
    {5, MASK_OFFSET, 128, -1},
    {6, MASK_OFFSET, 128, -1},
};

const CrossOffsetRow kCrossDrag[] = {
    {1, GRAD_TYPE, 0, 3, GRAD_OFFSET},
    {2, NDGRAD_TYPE, 0, 1, NDGRAD_OFFSET},
    {3, DIFFUSION_SHAPE, 1, 2, DIFFUSION_OFFSET},
    {5, -1, 0, 0, MASK_OFFSET},
};

const CrossOffsetRow kCrossReset[] = {
    {1, GRAD_TYPE, 0, 3, GRAD_OFFSET},
    {2, NDGRAD_TYPE, 0, 1, NDGRAD_OFFSET},
    {3, DIFFUSION_SHAPE, 0, 2, DIFFUSION_OFFSET},
    {5, EC_MASK_METHOD, 3, 3, MASK_OFFSET},
};

const ToolOptionRow kOptions[] = {
    {359, TOOL_EYEDROPPER, 1, OPTION_CURVE_GROUP},
    {360, TOOL_EYEDROPPER, 9, OPTION_SELECT_SHEET},
    {361, TOOL_CROSS, -1, OPTION_FX1_SHEET},
    {362, TOOL_EYEDROPPER, 14, OPTION_FIXED},
    {363, TOOL_CROSS, 4, OPTION_FIXED},
    {371, TOOL_CROSS, 3, OPTION_FIXED},
    {366, TOOL_EYEDROPPER, 16, OPTION_FIXED},
    {367, TOOL_EYEDROPPER, 17, OPTION_FIXED},
    {368, TOOL_EYEDROPPER, 18, OPTION_FIXED},
    {369, TOOL_CROSS, 2, OPTION_MASK_METHOD},
};

} // namespace

const EffectsToolRules kColourEffectsTools = {
    kEyedropperTargets, TableCount(kEyedropperTargets),
    kEyedropperMenu, TableCount(kEyedropperMenu),
    9, 12,   // Quick Edit: the four Select targets
    kCrossMenu, TableCount(kCrossMenu),
    kBrushMenu, TableCount(kBrushMenu),
    (1 << 1) | (1 << 3),   // the eyedropper in Quick Edit and Advanced Mode
    1 << 3,                // the cross and the brush in Advanced Mode
    1 << 3,
    kCrossSwitchOn, TableCount(kCrossSwitchOn),
    kCrossDrag, TableCount(kCrossDrag),
    kCrossReset, TableCount(kCrossReset),
    kOptions, TableCount(kOptions),
    -1, -1,   // the FX1 cross option keeps its place on the Grad and ND-Grad sheets
    BRUSH_GROUP,
    colour_effects::SelectGroupForEyedropper,
    1,   // the brush warns once when no effect is on and the brush mask is hidden
};
