// What every product supplies to the framework: the six callbacks that ProductCallback
// dispatches and the text of the About box. Each program links exactly one product.
#pragma once
#include "framework/filter_state.h"

// Creates the product's controls (selector 0); also writes the product title (InfoStrings 2).
int BuildControls(FilterState *state);
// Handles one control event (selector 1): 1 when handled (no action runs), else 0.
int HandleControlEvent(FilterState *state, int controlIndex, int eventCode, int previousValue);
// Prepares the product once its controls and the host's exist (selector 2).
int ProductInit(FilterState *state);
int BeforeRender(FilterState *state);   // selector 3
int RenderImage(FilterState *state);    // selector 4
int AfterRender(FilterState *state);    // selector 5
// Four lines: the maker, the product title, its short description and the maker's address.
const char *GetAboutText();
