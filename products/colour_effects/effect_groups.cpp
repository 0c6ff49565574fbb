// Huevara's 27 effect groups as data: per group its key in preset files, its names, its saved
// controls in preset order, its quick-panel count and its place in the main tab (page, list
// bar and item, third-level list bar and item). The product has no group panel: no group has controls shown with it, none is
// lifted. Group 15 is empty: no controls, no name, never in use, never written.
#include "products/colour_effects/group_selection.h"

namespace {

// Pages of the main tab 310 and its list bars.
enum { MAIN = 1, SELECT = 2, FX1 = 3, FX2 = 4, MASK = 5 };
enum { MAIN_BAR = 352, SELECT_BAR = 353, FX1_BAR = 354, FX2_BAR = 355, MASK_BAR = 356 };
enum { COLOUR_BAR = 348, RGB_BAR = 370 };

const EffectGroupRow kGroups[EFFECT_GROUPS] = {
    // key, English, German, saved controls, extra controls, quick, tab place, lift, type control
    {"gGenTone", "Main - Tone", "Haupt - Ton", {19, 20, 25, 26, 22, 38}, {}, 5, {MAIN, MAIN_BAR, 0}, 0, -1},
    {"gGenColor", "Main - Color", "Haupt - Farbe", {44, 45, 46, 48, 79, 128}, {}, 4,
     {MAIN, MAIN_BAR, 1, COLOUR_BAR, 0}, 0, -1},
    {"gGenBicolor", "Main - Bicolor", "Haupt - Zweifarbig", {43, 59, 80, 88, 130, 123, 131}, {}, 4,
     {MAIN, MAIN_BAR, 1, COLOUR_BAR, 1}, 0, -1},
    {"gGenRed", "Main - Red", "Haupt - Rot", {245, 246, 247, 248, 250}, {}, 5, {MAIN, MAIN_BAR, 2, RGB_BAR, 0}, 0, -1},
    {"gGenGreen", "Main - Green", "Haupt - Grün", {251, 252, 253, 254, 256}, {}, 5, {MAIN, MAIN_BAR, 2, RGB_BAR, 1}, 0,
     -1},
    {"gGenBlue", "Main - Blue", "Haupt - Blau", {257, 258, 259, 260, 262}, {}, 5, {MAIN, MAIN_BAR, 2, RGB_BAR, 2}, 0, -1},
    {"gGenSaturation", "Main - Saturation", "Haupt - Sättigung", {81, 82, 83, 133, 58, 269, 168}, {}, 4,
     {MAIN, MAIN_BAR, 3}, 0, -1},
    {"gSelBrightness", "Select - Brightness", "Wahl - Helligkeit", {142, 143, 144, 145, 146, 147, 148, 149, 97, 40},
     {}, 7, {SELECT, SELECT_BAR, 0}, 0, -1},
    {"gSelContrast", "Select - Contrast", "Wahl - Kontrast", {211, 212, 213, 214, 215, 216, 217, 218, 97, 40}, {}, 7,
     {SELECT, SELECT_BAR, 1}, 0, -1},
    {"gSelHue", "Select - Hue", "Wahl - Farbton", {111, 112, 113, 114, 115, 116, 117, 97, 40}, {}, 6,
     {SELECT, SELECT_BAR, 2}, 0, -1},
    {"gSelSaturation", "Select - Saturation", "Wahl - Sättigung", {102, 103, 104, 105, 106, 107, 108, 109, 97, 40},
     {}, 7, {SELECT, SELECT_BAR, 3}, 0, -1},
    {"gFX1ColorWarmth", "FX1 - Color Warmth", "FX1 - Farbwärme", {132, 34}, {}, 2, {FX1, FX1_BAR, 0}, 0, -1},
    {"gFX1SummerColor", "FX1 - Summer Color", "FX1 - Sommerfarben", {54, 55}, {}, 2, {FX1, FX1_BAR, 0}, 0, -1},
    {"gFX1Polarizer", "FX1 - Polarizer", "FX1 - Polfilter", {24, 42, 286, 56}, {}, 4, {FX1, FX1_BAR, 0}, 0, -1},
    {"gFX1FalseColor", "FX1 - Colorshift", "FX1 - Farbschub", {270, 50, 51, 52, 53, 47, 291, 292, 293, 36}, {}, 2,
     {FX1, FX1_BAR, 1}, 0, 270},
    // an empty group: its key is known to the reader, but it holds nothing and is never written
    {"gFX1ColorContrast", "", "", {}, {}, 3, {FX1, FX1_BAR, 1}, 0, -1},
    {"gFX1Grad", "FX1 - Grad", "FX1 - Grad", {76, 125, 77, 263, 242, 231, 232, 78, 140, 167, 166, 135, 35, 137}, {}, 5,
     {FX1, FX1_BAR, 2}, 0, 76},
    {"gFX1NDGrad", "FX1 - ND-Grad", "FX1 - ND-Grad", {227, 228, 184, 185, 229, 230, 186, 187, 188, 234}, {}, 4,
     {FX1, FX1_BAR, 3}, 0, 227},
    {"gFX2Diffusion", "FX2 - Diffusion", "FX2 - Diffusion", {30, 31, 3, 243, 244, 75, 280, 274, 275, 277, 276}, {}, 5,
     {FX2, FX2_BAR, 0}, 0, 75},
    {"gFX2Glow", "FX2 - Glow", "FX2 - Glühen", {121, 122, 32, 33, 235, 120}, {}, 6, {FX2, FX2_BAR, 1}, 0, -1},
    {"gFX2Vignette", "FX2 - Vignette", "FX2 - Vignette", {28, 93, 94, 95, 96, 119, 236}, {}, 6, {FX2, FX2_BAR, 1}, 0,
     -1},
    {"gFX2Paper", "FX2 - Paper", "FX2 - Papier", {21, 23, 41}, {}, 3, {FX2, FX2_BAR, 2}, 0, -1},
    {"gFX2Grain", "FX2 - Grain", "FX2 - Korn", {70, 71, 134, 72, 74, 73, 304}, {}, 3, {FX2, FX2_BAR, 2}, 0, -1},
    {"gFX2Frame", "FX2 - Frame", "FX2 - Rahmen",
     {110, 66, 65, 69, 29, 68, 285, 283, 284, 264, 271, 272, 273, 281, 282, 279}, {}, 7, {FX2, FX2_BAR, 3}, 0, 283},
    {"gSelBrush", "Mask - Brush", "Maske - Pinsel", {99, 37, 350, 345, 378, 346, 377, 347}, {}, 5,
     {MASK, MASK_BAR, 0}, 0, -1},
    // positions 3 to 6 hold the Grad's geometry (78, 140, 167, 166), not the mask's own
    {"gSelMask", "Mask - Mask", "Maske - Maske", {1, 2, 78, 140, 167, 166, 4, 18, 15, 5, 7, 10, 159, 6, 9, 8, 85, 86, 87},
     {}, 19, {MASK, MASK_BAR, 1}, 0, 1},
    {"gSelFade", "Mask - Fade", "Maske - Verblassen", {101, 203, 204, 241, 205}, {}, 4, {MASK, MASK_BAR, 2}, 0, -1},
};

} // namespace

const EffectGroups kColourEffectsGroups = {
    kGroups,
    -1,    // no group panel
    342,   // CrossTarget
    // targets 1 Grad, 2 ND-Grad, 3 Diffusion, 4 Vignette, 5 Mask Linear, 6 Mask Circular
    {-1, 16, 17, 18, 20, 25, 25},
    1,     // the mask's method
    colour_effects::SelectGroup,
};
