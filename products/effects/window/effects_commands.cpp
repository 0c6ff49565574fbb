// The commit events (EV_COMMAND) of the effects products' controls: one row per control that
// reacts to its own command, walked by HandleControlCommand. A control without a row runs its
// own action (the handler's result 0).
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_layout_commands.h"
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_view_commands.h"

namespace {

// previous is whatever the sender of the event passed on: SetAndCommand gives the value before its
// change, CommandOn without a second argument gives 0, and the S key's Split sends -1. A row's
// function therefore cannot count on it being the control's real old value.
typedef int (*CommandFn)(FilterState *state, const EffectsProfile &profile, int control, int previous);

// Several rows may share one function, which is why run is handed the control number as well: the
// rows 170 to 182 all lead to QuickPresetCommand, and only that argument tells it which of them
// was committed.
struct CommandRow {
    int control;
    CommandFn run;
};

// The first row with a matching number wins, so a second row for the same control would never run;
// between different controls the order has no effect. Some rows carry plain numbers and others EC_
// names, so before adding a row compare its number with both kinds. A row also shuts the control
// off from ProductTypeCommand and ProductPairOrColourCommand, which see only controls that the
// table does not list.
const CommandRow kCommands[] = {
    // the preset list, the panels and the settings slots (effects_panel_commands.cpp)
    {EC_PRESET_LIST, PresetListCommand},
    {EC_PRESET_FILTER_BUTTON, FoldButtonCommand},
    {EC_PRESET_PANEL_WIDTH, PresetPanelCommand},
    {EC_CATEGORY_COMBO, CategoryCommand},
    {EC_PANEL_ORDER, PanelOrderCommand},
    {EC_HISTOGRAM_NO_GAPS, HistogramOptionCommand},
    {EC_HISTOGRAM_ZOOM, HistogramOptionCommand},
    {EC_PREVIEW_BACKGROUND, BackgroundColourCommand},
    {EC_RESET_SOURCE, ResetSourceCommand},
    {EC_PREVIEW_TABS, PreviewSlotCommand},
    {EC_UNDO, UndoRedoCommand},
    {EC_REDO, UndoRedoCommand},
    {EC_GROUP_PREV, GroupStepCommand},
    {EC_GROUP_NEXT, GroupStepCommand},
    // the view and the preferences (effects_view_commands.cpp)
    {EC_MAIN_TAB, MainTabCommand},
    {EC_INFO_TAB, InfoTabCommand},
    {EC_HISTOGRAM_CHANNEL, HistogramViewCommand},
    {EC_HISTOGRAM_STYLE, HistogramViewCommand},
    {EC_NAVIGATOR, NavigatorCommand},
    {EC_SPLIT_VIEW, SplitViewCommand},
    {EC_MULTI, MultiCommand},
    {EC_ZOOM_COMBO, ZoomComboCommand},
    {EC_ZOOM_IN, ZoomButtonCommand},
    {EC_ZOOM_OUT, ZoomButtonCommand},
    // type combos, seeds and brush buttons
    {EC_ZONES, ZonesCommand},
    {EC_MASK_PRESET_BAR, MaskPresetCommand},
    {EC_MASK_KEY_COLOUR, KeyColourOptionsCommand},
    {90, GrainSeedCommand},
    {278, EdgeSeedCommand},
    {206, BrushClearCommand},
    {288, BrushApplyCommand},
    {289, BrushRemoveCommand},
    {283, FrameEdgeCommand},
    {75, DiffusionGradientCommand},
    {227, NdGradTypeCommand},
    {EC_SELECT_CONTROLS, SelectiveControlsCommand},
    // colour slots, the mask, the group combo, the curve's look
    {150, ColourSlotCommand},
    {151, ColourSlotCommand},
    {152, ColourSlotCommand},
    {153, ColourSlotCommand},
    {154, ColourSlotCommand},
    {155, ColourSlotCommand},
    {156, ColourSlotCommand},
    {157, ColourSlotCommand},
    {EC_MASK_METHOD, MaskMethodCommand},
    {159, MaskRangeCommand},
    {EC_GROUP_COMBO, GroupComboCommand},
    {EC_ANTI_ALIASED_CURVE, AntiAliasedCurveCommand},
    // the Mode
    {EC_MODE, ModeCommand},
    // the tools (effects_tool_buttons.cpp)
    {EC_HAND_TOOL, ToolButtonCommand},
    {EC_EYEDROPPER_TOOL, ToolButtonCommand},
    {EC_CROSS_TOOL, ToolButtonCommand},
    {EC_BRUSH_TOOL, ToolButtonCommand},
    {EC_SPLIT_TOOL, ToolButtonCommand},
    {359, ToolOptionCommand},
    {360, ToolOptionCommand},
    {361, ToolOptionCommand},
    {362, ToolOptionCommand},
    {363, ToolOptionCommand},
    {364, ToolOptionCommand},
    {365, ToolOptionCommand},
    {366, ToolOptionCommand},
    {367, ToolOptionCommand},
    {368, ToolOptionCommand},
    {369, ToolOptionCommand},
    {371, ToolOptionCommand},
    {352, CurveSheetCommand},
    {EC_MAIN_COLOUR_SHEETS, CurveSheetCommand},
    {EC_MAIN_RGB_SHEETS, CurveSheetCommand},
    {EC_SELECT_SHEETS, SelectSheetCommand},
    {354, Fx1SheetCommand},
    // the preset controls, OK and Cancel
    {170, QuickPresetCommand},
    {171, QuickPresetCommand},
    {172, QuickPresetCommand},
    {173, QuickPresetCommand},
    {174, QuickPresetCommand},
    {175, QuickPresetCommand},
    {176, QuickPresetCommand},
    {177, QuickPresetCommand},
    {178, QuickPresetCommand},
    {179, QuickPresetCommand},
    {180, QuickPresetCommand},
    {181, QuickPresetCommand},
    {182, QuickPresetCommand},
    {189, MoreLinkCommand},
    {190, MoreLinkCommand},
    {191, MoreLinkCommand},
    {192, MoreLinkCommand},
    {193, MoreLinkCommand},
    {194, MoreLinkCommand},
    {195, MoreLinkCommand},
    {196, MoreLinkCommand},
    {197, MoreLinkCommand},
    {198, MoreLinkCommand},
    {199, MoreLinkCommand},
    {200, MoreLinkCommand},
    {160, PresetArrowCommand},
    {161, PresetArrowCommand},
    {162, PresetArrowCommand},
    {163, PresetArrowCommand},
    {164, PresetArrowCommand},
    {165, PresetArrowCommand},
    {EC_PRESET_LIST_OPTIONS, ListOptionsCommand},
    {EC_RESET, ResetButtonCommand},
    {EC_ON_START_UP, OnStartUpCommand},
    {398, CancelCommand},
    {399, OkCommand},
    {EC_ZOOM_FIT, ZoomPresetCommand},
    {EC_ZOOM_100, ZoomPresetCommand},
    {EC_SKIN, SkinCommand},
    {EC_INSTANT_PREVIEW, InstantPreviewCommand},
    {EC_LANGUAGE, LanguageCommand},
    {EC_MANUAL, ManualCommand},
};

} // namespace

// Examine calls this as its last step, so commit events on EC_PREVIEW do not arrive here;
// HandlePreviewEvent has taken them by then. A commit on EC_CURVE does arrive, after the curve
// editor has seen it. The result goes back through HandleEffectsEvent unchanged, where 0 lets the
// control's own action run.
int HandleControlCommand(FilterState *state, const EffectsProfile &profile, int control, int previous)
{
    // A row's result is returned as it stands, without the NOT_MINE conversion made at the end, so
    // the functions in the table have to answer with a handler result themselves. For control 153
    // the walk stops at its row and returns what ColourSlotCommand answers.
    for (const CommandRow &row : kCommands)
        if (row.control == control)
            return row.run(state, profile, control, previous);
    // the controls that the product's command data names (type combos of one product, merged
    // slider pairs, colour boxes)
    int result = ProductTypeCommand(state, profile, control, previous);
    // Only NOT_MINE passes the event on. A 0 from ProductTypeCommand is already an answer, meaning
    // that it took the event and the control's own action should still run, so the second function
    // is not asked then.
    if (result == NOT_MINE)
        result = ProductPairOrColourCommand(state, profile, control, previous);
    // NOT_MINE is -1 and has a meaning only between these functions; the caller expects 0 or 1.
    // When both product functions answer -1, the result becomes 0 and the control runs its own
    // action.
    return result == NOT_MINE ? 0 : result;
}
