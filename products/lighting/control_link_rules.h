// The rules by which Radiora's controls follow each other, as data free of window types (the
// window code applies them; tests check them without a window): the Auto Mask combos and
// the Fine-Tune sliders they preset and that set them back, the sliders each mask method
// shows, and the hover help text of every control by mode and mask method.
#pragma once

// One value an Auto Mask choice sets.
struct AutoMaskValue {
    int control, value;
};
// The Fine-Tune values of row `row` of Auto Mask combo `combo` (130..135), at most two, into
// out; the number of values (0 for a row the combo does not have). Radius values are not yet
// clamped to the slider's range.
int AutoMaskPreset(int combo, int row, AutoMaskValue out[2]);

// The Auto Mask combo that follows Fine-Tune slider `slider`, with its row for the slider
// values; -1 for a slider that sets no combo. cv holds the control values (Anti-Halo and Shift
// both count for combo 132).
struct AutoMaskFollow {
    int combo, row;
};
// Up to two combos follow one slider change (Shift and Anti-Halo set 133 and 132); returns
// how many were written to out.
int AutoMaskFollowing(int slider, const int *cv, AutoMaskFollow out[2]);

// Whether Fine-Tune slider n shows under mask method `method` in mode `mode`; -1 when the
// method changes nothing (methods other than 0..4) or n is no Fine-Tune slider.
int FineTuneShown(int n, int method, int mode);
// The Fine-Tune sliders that the mask method shows and hides.
extern const int kFineTuneSliders[7];

// The language text that explains control n in mode `mode` with mask method `method`; -1
// when the control has none in that mode (the general text is shown then).
int HoverHelpRow(int n, int mode, int method);
