// Grisella's preview tools as data of its profile: the eyedropper's and the cross tool's
// targets with their menus, the brush menu, the Modes each tool is offered in and the targets
// of the tool-option buttons on the effect pages.
#include "products/black_white/tool_targets.h"
#include "products/black_white/group_panel.h"
#include "products/effects/window/effects_window_ids.h"

namespace {

// Controls the tables name.
enum {
    ZONES = 38,                  // the Tone curve's Zones switch
    SELECT_BRIGHTNESS = 142,     // slot 0 of the Select page's Brightness column, 149 Gray
    SELECT_CONTRAST = 211,       // 218 Gray
    SELECT_COLORKEY = 111,       // no Gray slider
    AGING_INTENSITY = 166,
    NDGRAD_BRIGHTNESS = 184,
    NDGRAD_OFFSET = 186,
    NDGRAD_TYPE = 227,           // 0 Linear, 1 Linear Middle, 2 Circular
    DIFFUSION_INTENSITY = 30,
    DIFFUSION_SHAPE = 75,        // 0 None, 1 Linear, 2 Linear Middle, 3 Circular
    DIFFUSION_OFFSET = 274,
    VIGNETTE_INTENSITY = 28,
    MASK_OFFSET = 11,
    AGING_BOX = 210,             // the Aging group box on the Retro sheet
    FX1_ARROW = 163,             // a preset arrow of the FX1 page: the column of its options
    BRUSH_GROUP = 24,
};

const EyedropperTargetRow kEyedropperTargets[] = {
    {1, PICK_POLARIZER, 0, 0, CURVE_LUMA},
    {2, PICK_DYNAMIC_CONTRAST, 0, 0, CURVE_LUMA},
    {4, PICK_SELECT, SELECT_BRIGHTNESS, 149, CURVE_LUMA},
    {5, PICK_SELECT, SELECT_CONTRAST, 218, CURVE_LUMA},
    {6, PICK_SELECT, SELECT_COLORKEY, -1, CURVE_LUMA},
    {8, PICK_CURVE, 0, ZONES, CURVE_MEAN_UNLESS_SWITCH},   // Tone
    {9, PICK_CURVE, 1, 0, CURVE_LUMA},                     // Color
    {10, PICK_CURVE, 2, 0, CURVE_LUMA},                    // Bicolor
    {11, PICK_CURVE, 3, 0, CURVE_RED},
    {12, PICK_CURVE, 4, 0, CURVE_GREEN},
    {13, PICK_CURVE, 5, 0, CURVE_BLUE},
    {15, PICK_GLOW, 0, 0, CURVE_LUMA},
    {17, PICK_MASK_BRIGHTNESS, 0, 0, CURVE_LUMA},
    {18, PICK_MASK_COLOUR, 0, 0, CURVE_LUMA},
    {19, PICK_MASK_SATURATION, 0, 0, CURVE_LUMA},
};

const ToolMenuRow kEyedropperMenu[] = {
    {1, 8, "Polarizer"},   {2, 9, "Dynamic Contrast"}, {3, -1, "---"},    {4, 14, "Brightness"},
    {5, 15, "Contrast"},   {6, 16, "Colorkey"},        {7, -1, "---"},    {8, 10, "Tone"},
    {9, 11, "Color"},      {10, 12, "Bicolor"},        {11, 22, "Red"},   {12, 23, "Green"},
    {13, 24, "Blue"},      {14, -1, "---"},            {15, 18, "Glow"},  {16, -1, "---"},
    {17, 19, "Mask Brightness"}, {18, 20, "Mask Color"}, {19, 21, "Mask Saturation"},
};

const ToolMenuRow kCrossMenu[] = {
    {1, 25, "Aging"},       {2, 26, "ND-Grad"},     {3, 27, "Diffusion"},
    {4, 28, "Vignette"},    {5, 29, "Mask Linear"}, {6, 30, "Mask Circular"},
};

const ToolMenuRow kBrushMenu[] = {
    {1, 2, "Eraser"},
    {2, 3, "Brush"},
};

const CrossSwitchOnRow kCrossSwitchOn[] = {
    {1, AGING_INTENSITY, 100, -1},
    {2, NDGRAD_BRIGHTNESS, -100, -1},
    {3, DIFFUSION_INTENSITY, 100, DIFFUSION_SHAPE},
    {4, VIGNETTE_INTENSITY, 100, -1},
    {5, MASK_OFFSET, 128, -1},
    {6, MASK_OFFSET, 128, -1},
};

// A drag moves the ND-Grad and Diffusion offsets while their shapes are linear, and the
// linear mask's offset always.
const CrossOffsetRow kCrossDrag[] = {
    {2, NDGRAD_TYPE, 0, 1, NDGRAD_OFFSET},
    {3, DIFFUSION_SHAPE, 1, 2, DIFFUSION_OFFSET},
    {5, -1, 0, 0, MASK_OFFSET},
};

// A double click centres them again (the Diffusion offset also without a shape; the mask's
// offset only with the Linear method).
const CrossOffsetRow kCrossReset[] = {
    {2, NDGRAD_TYPE, 0, 1, NDGRAD_OFFSET},
    {3, DIFFUSION_SHAPE, 0, 2, DIFFUSION_OFFSET},
    {5, EC_MASK_METHOD, 3, 3, MASK_OFFSET},
};

const ToolOptionRow kOptions[] = {
    {359, TOOL_EYEDROPPER, 8, OPTION_CURVE_GROUP},
    {360, TOOL_EYEDROPPER, 4, OPTION_SELECT_SHEET},
    {361, TOOL_CROSS, -1, OPTION_FX1_SHEET},
    {362, TOOL_EYEDROPPER, 15, OPTION_FIXED},
    {363, TOOL_CROSS, 4, OPTION_FIXED},
    {371, TOOL_CROSS, 3, OPTION_FIXED},
    {366, TOOL_EYEDROPPER, 17, OPTION_FIXED},
    {367, TOOL_EYEDROPPER, 18, OPTION_FIXED},
    {368, TOOL_EYEDROPPER, 19, OPTION_FIXED},
    {369, TOOL_CROSS, 2, OPTION_MASK_METHOD},
};

} // namespace

const EffectsToolRules kBlackWhiteTools = {
    kEyedropperTargets, TableCount(kEyedropperTargets),
    kEyedropperMenu, TableCount(kEyedropperMenu),
    4, 6,   // Quick Edit: Brightness, Contrast, Colorkey
    kCrossMenu, TableCount(kCrossMenu),
    kBrushMenu, TableCount(kBrushMenu),
    (1 << 1) | (1 << 3) | (1 << 4),   // the eyedropper in Quick Edit and the Advanced modes
    (1 << 3) | (1 << 4),              // the cross and the brush in the Advanced modes
    (1 << 3) | (1 << 4),
    kCrossSwitchOn, TableCount(kCrossSwitchOn),
    kCrossDrag, TableCount(kCrossDrag),
    kCrossReset, TableCount(kCrossReset),
    kOptions, TableCount(kOptions),
    AGING_BOX, FX1_ARROW,
    BRUSH_GROUP,
    SelectGroupForEyedropper,
    0,   // the brush paints without asking whether an effect is on
};
