// Steps 3 and 5 of the render: the cast colour and target of the render (measured anew while a
// sample area is dragged with Instant Preview, or once after an automatic start-up option),
// the effective cast type with its gains and offsets, and the cast pass that removes the cast
// pixel by pixel and gathers the statistics of the later passes.
#pragma once
#include "products/colour_correction/render_run.h"

// Measures when asked, reads the two boxes, applies Adjust Cast, tints the cast sliders and
// decides whether the cast pass runs (run.castPassNeeded); when it does, the effective type,
// gains and offsets are in run.cast.
void SettleCastColour(RenderRun &run);
// The removal rule of a cast colour: control 60, with Autodetect resolved by the colour
// (green leading: CAST_GREEN; hue up to 24: CAST_RED_ORANGE; else CAST_STANDARD, which the hue
// and temperature patterns also force).
int ResolveCastType(const RenderRun &run, const int cast[3]);
// Gains and offsets of a cast colour for its type: with plainForms the forms that use the
// green channel as reference whatever Precise and the method say (the patterns use them).
void DeriveGainsAndOffsets(const RenderRun &run, CastWork &cast, bool plainForms);
// The removal of one pixel's cast (brightness weighting of the offsets, then the rule of the
// type) on the corrected channels; v holds the pixel after B/W Before Correction.
void RemoveCast(const RenderRun &run, const CastWork &cast, int v[3], Dither &dither);
// Step 5. Returns false when the user cancelled.
bool RunCastPass(RenderRun &run);
