// An effects product's controls as the plain control table that the manual generator walks
// (tools/manual/make_manual.cpp): compiled natively with the product's control_table.cpp and
// the name of its EffectsWindow in QV_EFFECTS_WINDOW. Only the controls whose help text is
// their own row are listed; a row that stands for a group of controls (the preset combos, the
// "More..." links, the colour boxes) is listed once, under its first control.
#include "products/effects/effects_texts.h"

extern const EffectsWindow QV_EFFECTS_WINDOW;
extern const ControlTable kEffectsManualTable;

namespace {
// (the window is constant-initialised, so it is complete before these rows are taken)
const std::vector<ControlRow> kRows = EffectsControlRows(QV_EFFECTS_WINDOW, true);
} // namespace

const ControlTable kEffectsManualTable = AsControlTable(kRows);
