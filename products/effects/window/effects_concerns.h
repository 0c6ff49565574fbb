// The concerns of the effects products' event handler that other parts of the window own, one
// entry point each. The frame (effects_handler.cpp) calls them in its order of examination;
// each returns the handler's result for the event, or NOT_MINE where it says so.
#pragma once
#include "framework/filter_state.h"

struct EffectsProfile;

// EV_MENU_REQUEST: the menu bar's menus and the context menus (effects_menus.cpp).
int HandleMenuRequest(FilterState *state, const EffectsProfile &profile, int control, int previous);
// Every event on the preview 395: the preview mouse tools (effects_preview_tools.cpp).
int HandlePreviewEvent(FilterState *state, const EffectsProfile &profile, int event, int previous);
// EV_DOUBLE_CLICK on any control: the tool buttons' double clicks (effects_preview_tools.cpp).
int HandleDoubleClick(FilterState *state, const EffectsProfile &profile, int control);
// EV_MOUSE_ENTER and EV_MOUSE_LEAVE: the hover help (effects_hover.cpp).
int HandleHover(FilterState *state, const EffectsProfile &profile, int control, int event);
// EV_USER: the product's own commands by sub-code (effects_hover.cpp).
int HandleProductCommand(FilterState *state, const EffectsProfile &profile, int code, int value);
// EV_COMMAND: the commit event of each control, by the command table (effects_commands.cpp).
int HandleControlCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);
// The preset thumbnails (effects_thumbnails.cpp): whether the list's view has its thumbnails,
// and the build itself (timer 3 once its conditions hold).
int PresetThumbnailsExist(const EffectsProfile &profile);
void BuildPresetThumbnails(FilterState *state, const EffectsProfile &profile);
