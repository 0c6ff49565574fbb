// Lookup rows that both effects renderers build on the main thread before their kernels run:
// the Main groups' curve rows (the group's curve from CurvePoints, array 70, scaled to the
// depth and splined, with its five tone sliders and link switch composed onto it) and the rows
// made of tone sliders alone (Select slots, ND-Grad, Grad, Diffusion). A row holds entries
// 0..maxValue; the point and scratch arrays are 71, 74 and 75.
#pragma once

// The controls of Main group g composed onto its row: intensity, brightness (colour,
// saturation), shadows, highlights, the shadow/highlight link and exposure (amplify).
extern const int kMainCurveControls[7][6];

// Entry k = k for k = 0..maxValue.
void FillIdentityRow(int slot, int row, int maxValue);
// An identity row with brightness, shadows and highlights composed onto it.
void BuildSliderRow(int slot, int row, int maxValue, int brightness, int shadows, int highlights);
// Row g of tableSlot from curve g: the identity when the curve has no points, or just the two
// corners (0, 0) and (159, 159); otherwise its points scaled from 0..159 to 0..maxValue
// (capped) into curve g of array 71 and the natural spline through them. Then the group's
// controls of kMainCurveControls[g] from controls. Array 71 is created when missing.
void BuildMainCurveRow(int tableSlot, int g, int maxValue, const int *controls);
