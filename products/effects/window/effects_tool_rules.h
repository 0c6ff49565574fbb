// What the preview tools of the two effects products do differently, as data of each
// product's profile: the eyedropper's targets (what a pick reads and which control it then
// drags), the cross tool's targets (the effect a placement switches on, the offset sliders a
// drag moves for linear shapes), the long-press menus of the tool buttons, the Modes each tool
// is offered in and the targets the small tool-option buttons set. The code that walks these
// tables is shared (effects_preview_tools.cpp, effects_tool_buttons.cpp).
#pragma once

// How an eyedropper target reads the picked pixel and what it drags afterwards.
enum EyedropperPick {
    PICK_POLARIZER = 1,          // Sky, Foliage, Skin or Color Contrast by the hue
    PICK_DYNAMIC_CONTRAST,       // Shadows, Midtones or Highlights by the mean
    PICK_SELECT,                 // a colour slot's slider of one column by the hue
    PICK_CURVE,                  // a point of one of the Main curves
    PICK_GLOW,                   // the Glow tone from the luma, then its Limit
    PICK_MASK_BRIGHTNESS,        // the brightness mask (Range or Tones)
    PICK_MASK_COLOUR,            // the colour mask's colour box, then its Limit
    PICK_MASK_SATURATION,        // the saturation mask's tone, then its Limit
};

// The value a curve target places its point at.
enum CurvePickValue {
    CURVE_MEAN_UNLESS_SWITCH,    // (R + G + B) / 3, the luma while the switch control is on
    CURVE_RED,
    CURVE_GREEN,
    CURVE_BLUE,
    CURVE_LUMA,
    CURVE_SATURATION_UNLESS_SWITCH,   // the pixel's saturation, the luma while the switch is on
};

struct EyedropperTargetRow {
    int target;                  // the value of the eyedropper button 341
    EyedropperPick pick;
    // PICK_SELECT: the slider of slot 0 of the column (slot k: first + k) and the slider a
    // grey pick takes (-1: the hue decides also on grey pixels). PICK_CURVE: the curve (0..6)
    // in first, how the value is read in value and its switch control in second.
    int first, second;
    CurvePickValue value;
};

// A long-press menu item: its number (the menu command and the button's value; a separator
// when text is "---"), its row of the short texts and its English text while the language
// files hold none.
struct ToolMenuRow {
    int number;
    int shortText;
    const char *text;
};

// Placing a cross target switches its effect on: control := value when it is 0; shape, when
// not -1, is a shape combo set to its first shape (1) with its commit event when it is 0.
struct CrossSwitchOnRow {
    int target, control, value, shape;
};

// A cross target whose effect has a linear shape moves an offset slider in place of its
// centre: while the shape control's value lies in low..high (shape -1: always).
struct CrossOffsetRow {
    int target, shape, low, high, offset;
};

// What a tool-option button's target follows.
enum OptionSource {
    OPTION_FIXED,                // the base itself
    OPTION_CURVE_GROUP,          // base + the curve group shown
    OPTION_SELECT_SHEET,         // base + the sheet of the Select page's bar 353
    OPTION_FX1_SHEET,            // base + the sheet of the FX1 page's bar 354
    OPTION_MASK_METHOD,          // base + the mask method (control 1)
};

struct ToolOptionRow {
    int button;
    int tool;                    // TOOL_EYEDROPPER or TOOL_CROSS
    int base;
    OptionSource source;
};

struct EffectsToolRules {
    const EyedropperTargetRow *eyedropperTargets;
    int eyedropperTargetCount;
    const ToolMenuRow *eyedropperMenu;
    int eyedropperMenuCount;
    int quickEditFirst, quickEditLast;   // the eyedropper menu's items in Quick Edit Mode
    const ToolMenuRow *crossMenu;
    int crossMenuCount;
    const ToolMenuRow *brushMenu;
    int brushMenuCount;
    // Bit m set: the tool is offered in Mode m.
    int eyedropperModes, crossModes, brushModes;
    const CrossSwitchOnRow *crossSwitchOn;
    int crossSwitchOnCount;
    const CrossOffsetRow *crossDrag;       // offsets a cross drag moves
    int crossDragCount;
    const CrossOffsetRow *crossReset;      // offsets a double click sets back to 128
    int crossResetCount;
    const ToolOptionRow *options;
    int optionCount;
    // The FX1 page's cross option 361 on the Retro sheet in Advanced Mode stands beside this
    // group box (3, 10 units inside it), on the other sheets at the x of the column control;
    // -1: the option keeps its place.
    int crossOptionBox, crossOptionColumn;
    // The brush group shown on the group panel when the brush is taken in Advanced+ Mode.
    int brushGroup;
    // Shows the eyedropper target's group and sets the curve group (null: nothing).
    void (*SelectGroupForEyedropper)();
    // 1: a brush stroke begun while no effect group is in use and the brush mask is hidden
    // warns once a run (long text row 411) and paints nothing, since it would show nothing.
    int warnWithoutEffect;
};

// The number of rows of a table, for the counts above.
template <typename T, int N>
constexpr int TableCount(const T (&)[N])
{
    return N;
}
