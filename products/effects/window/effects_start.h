// Start-up and the render hooks of the effects products, on the product's profile: ProductInit
// (the working state, the window state of the dialog-state file, the settings file or the
// first run with its welcome, the start-up choice), BeforeRender and AfterRender.
#pragma once
#include "framework/filter_state.h"

struct EffectsProfile;

int EffectsProductInit(FilterState *state, const EffectsProfile &profile);
int EffectsBeforeRender(FilterState *state, const EffectsProfile &profile);
int EffectsAfterRender(FilterState *state, const EffectsProfile &profile);

// The frame-width readout: min(width, height) x (Inside + Outside + Border) / 4000 pixels,
// the three frame sliders in tenths of a percent.
int FrameWidthPixels(int width, int height, int inside, int outside, int border);
// The thumbnail size option of the preset-list options (bits 3..7 give options 0..4, the
// lowest set bit deciding); keep when none of them is set.
int ThumbnailSizeOption(int listOptions, int keep);
// "Multi-CPU Off" captioned with the processor count by short text 170, on a machine with
// more than one processor (one processor keeps the caption without a count).
void CaptionMultiCpu();
