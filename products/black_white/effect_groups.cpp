// Grisella's 27 effect groups as data: per group its key in preset files, its names, its
// saved controls in preset order, the controls shown with it on the group panel, its quick
// panel count, its place in the main tab (page, list bar and item, third-level list bar and
// item) and its lift flag, and the type control whose commit re-applies its visibility.
#include "products/black_white/group_panel.h"

namespace {

// Pages of the main tab 310 and its list bars.
enum { FX1 = 1, SELECT = 2, MAIN = 3, FX2 = 4, MASK = 5 };
enum { MAIN_BAR = 352, SELECT_BAR = 353, FX1_BAR = 354, FX2_BAR = 355, MASK_BAR = 356 };
enum { COLOUR_BAR = 348, RGB_BAR = 370 };

const EffectGroupRow kGroups[EFFECT_GROUPS] = {
    // key, English, German, saved controls, extra controls, quick, tab place, lift, type control
    {"gFX1BW", "B&&W", "S/W", {270, 50, 51, 52, 53, 231, 232, 233}, {}, 5, {FX1, FX1_BAR, 0}, 1, 270},
    {"gFX1Polarizer", "Polarizer", "Polfilter", {24, 42, 286, 56}, {}, 5, {FX1, FX1_BAR, 0}, 1, -1},
    {"gFX1DynaContrast", "Dynamic Contrast", "Dynamischer Kontrast", {76, 77, 291, 292, 293}, {}, 2,
     {FX1, FX1_BAR, 1}, 1, -1},
    {"gFX1TonalLook", "Tonal Look", "Tonaler Look", {208, 137}, {}, 5, {FX1, FX1_BAR, 1}, 1, -1},
    {"gFX1Lab", "Lab FX", "Labor", {36, 125, 140, 132, 47, 34, 207, 54}, {}, 5, {FX1, FX1_BAR, 2}, 1, -1},
    {"gFX1Aging", "Aging", "Alterung", {298, 302, 299, 166, 167, 242, 55, 263, 300, 301}, {361}, 5,
     {FX1, FX1_BAR, 2}, 1, -1},
    {"gFX1NDGrad", "ND-Grad", "ND-Grad", {227, 228, 184, 185, 229, 230, 186, 187, 188, 234}, {361}, 4,
     {FX1, FX1_BAR, 3}, 0, 227},
    {"gSelBrightness", "Brightness", "Helligkeit", {142, 143, 144, 145, 146, 147, 148, 149, 97, 40},
     {360, 127, 358, 219, 220, 221, 222, 223, 224, 225, 226}, 7, {SELECT, SELECT_BAR, 0}, 0, 358},
    {"gSelContrast", "Contrast", "Kontrast", {211, 212, 213, 214, 215, 216, 217, 218, 97, 40},
     {360, 127, 358, 219, 220, 221, 222, 223, 224, 225, 226}, 7, {SELECT, SELECT_BAR, 1}, 0, 358},
    {"gSelColorkey", "Colorkey", "Colorkey", {111, 112, 113, 114, 115, 116, 117, 97, 40},
     {360, 127, 358, 219, 220, 221, 222, 223, 224, 225}, 6, {SELECT, SELECT_BAR, 2}, 0, 358},
    // the fourth item of the Select list bar, which this product does not show
    {"", "", "", {}, {}, 7, {SELECT, SELECT_BAR, 3}, 0, 358},
    {"gGenTone", "Tone", "Ton", {19, 20, 25, 26, 22, 38}, {359, 100, 169, 27}, 4, {MAIN, MAIN_BAR, 0}, 0, -1},
    {"gGenColor", "Color", "Farbe", {44, 45, 46, 48, 79, 128, 135}, {359, 100, 169, 49, 348}, 5,
     {MAIN, MAIN_BAR, 1, COLOUR_BAR, 0}, 0, -1},
    {"gGenBicolor", "Bicolor", "Zweifarbig", {43, 59, 80, 88, 130, 123, 131}, {359, 100, 169, 118, 348}, 4,
     {MAIN, MAIN_BAR, 1, COLOUR_BAR, 1}, 0, -1},
    {"gGenRed", "Red", "Rot", {245, 246, 247, 248, 250}, {359, 100, 169, 249, 370}, 2,
     {MAIN, MAIN_BAR, 2, RGB_BAR, 0}, 0, -1},
    {"gGenGreen", "Green", "Grün", {251, 252, 253, 254, 256}, {359, 100, 169, 255, 370}, 3,
     {MAIN, MAIN_BAR, 2, RGB_BAR, 1}, 0, -1},
    {"gGenBlue", "Blue", "Blau", {257, 258, 259, 260, 262}, {359, 100, 169, 261, 370}, 5,
     {MAIN, MAIN_BAR, 2, RGB_BAR, 2}, 0, -1},
    // the fourth item of the Main list bar, which this product does not show
    {"", "", "", {}, {}, 4, {MAIN, MAIN_BAR, 3}, 0, -1},
    {"gFX2Diffusion", "Diffusion", "Diffusion", {30, 31, 3, 243, 244, 75, 280, 274, 275, 277, 276}, {371}, 5,
     {FX2, FX2_BAR, 0}, 0, 75},
    {"gFX2Glow", "Glow", "Glühen", {121, 122, 32, 33, 235, 120}, {362}, 6, {FX2, FX2_BAR, 1}, 1, -1},
    {"gFX2Vignette", "Vignette", "Vignette", {28, 93, 94, 95, 96, 119, 236}, {363}, 6, {FX2, FX2_BAR, 1}, 1, -1},
    {"gFX2Paper", "Paper", "Papier", {21, 23, 41}, {}, 3, {FX2, FX2_BAR, 2}, 1, -1},
    {"gFX2Grain", "Grain", "Korn", {70, 71, 134, 72, 74, 73, 304}, {90}, 3, {FX2, FX2_BAR, 2}, 1, -1},
    {"gFX2Frame", "Frame", "Rahmen", {110, 66, 65, 69, 29, 68, 285, 283, 284, 264, 271, 272, 273, 281, 282, 279},
     {278, 290}, 7, {FX2, FX2_BAR, 3}, 0, -1},
    {"gSelBrush", "Brush", "Pinsel", {57, 99, 37, 350, 345, 378, 346, 377, 347},
     {364, 365, 206, 17, 379, 376, 288, 289, 202, 287}, 5, {MASK, MASK_BAR, 0}, 0, -1},
    {"gSelMask", "Mask", "Maske", {1, 2, 11, 12, 13, 14, 4, 18, 15, 5, 7, 10, 159, 6, 9, 8, 85, 86, 87, 58},
     {16, 366, 367, 368, 369, 239, 237, 238}, 19, {MASK, MASK_BAR, 1}, 0, 1},
    {"gSelFade", "Fade", "Verblassen", {101, 203, 204, 241, 205}, {}, 4, {MASK, MASK_BAR, 2}, 0, -1},
};

} // namespace

const EffectGroups kBlackWhiteGroups = {
    kGroups,
    FX1,   // the group panel: page 1 of the main tab in Advanced+ Mode
    342,   // CrossTarget
    // targets 1 Aging, 2 ND-Grad, 3 Diffusion, 4 Vignette, 5 Mask Linear, 6 Mask Circular
    {-1, 5, 6, 18, 20, 25, 25},
    1,     // the mask's Method
    SelectGroup,
};
