// The commit events (EV_COMMAND) of the controls around the preset list, the two tab panels
// and the settings history (effects_panel_commands.cpp), and of the controls that arrange the
// window rather than the effect: the tabs, histogram, split view, zoom and the Prefs choices
// (effects_view_commands.cpp). Each is a row of the command table (effects_commands.cpp): the
// handler's result, 1 handled, 0 the control's own action runs.
#pragma once
#include "framework/filter_state.h"

struct EffectsProfile;

#define EFFECTS_COMMAND(name) int name(FilterState *state, const EffectsProfile &profile, int control, int previous)

// ------------------------------------------------------------------ preset list, panels, slots
EFFECTS_COMMAND(PresetListCommand);        // 124: applies the chosen preset
EFFECTS_COMMAND(FoldButtonCommand);        // 126: folds or unfolds every category group
EFFECTS_COMMAND(PresetPanelCommand);       // 331: the wide preset list
EFFECTS_COMMAND(CategoryCommand);          // 349: the category filter
EFFECTS_COMMAND(PanelOrderCommand);        // 325: the info tab above or below the main tab
EFFECTS_COMMAND(HistogramOptionCommand);   // 330, 334: "No Gaps" and "Zoom"
EFFECTS_COMMAND(BackgroundColourCommand);  // 323: the preview background menu
EFFECTS_COMMAND(ResetSourceCommand);       // 324: the reset source menu
EFFECTS_COMMAND(PreviewSlotCommand);       // 141: Preview 1..3
EFFECTS_COMMAND(UndoRedoCommand);          // 294, 295
EFFECTS_COMMAND(GroupStepCommand);         // 305, 306: Prev and Next along the group combo

// ------------------------------------------------------------------ view and preferences
EFFECTS_COMMAND(MainTabCommand);           // 310
EFFECTS_COMMAND(InfoTabCommand);           // 311
EFFECTS_COMMAND(HistogramViewCommand);     // 312, 314: channel and style
EFFECTS_COMMAND(NavigatorCommand);         // 337: scrolls the preview to the clicked point
EFFECTS_COMMAND(SplitViewCommand);         // 39
EFFECTS_COMMAND(MultiCommand);             // 136
EFFECTS_COMMAND(ZoomComboCommand);         // 129
EFFECTS_COMMAND(ZoomButtonCommand);        // 91, 92
EFFECTS_COMMAND(ZoomPresetCommand);        // 138 "Fit", 139 "100%"
EFFECTS_COMMAND(SkinCommand);              // 381
EFFECTS_COMMAND(InstantPreviewCommand);    // 333
EFFECTS_COMMAND(LanguageCommand);          // 338
EFFECTS_COMMAND(ManualCommand);            // 98, also with MARK_PDF_MANUAL

#undef EFFECTS_COMMAND

