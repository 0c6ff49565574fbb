// Huevara's filter window as data: every control in creation order (which is also the
// windows' z-order), with what BuildControls sets and the rows of the caption files
// "ENGLISHCONTROLS.TXT" and "GERMANCONTROLS.TXT". The builder (products/effects) walks it;
// the caption files are written from it at build time. The rows that both effects products
// share come from products/effects/effects_rows.h.
//
// Control numbers are the product's vocabulary: 0..309 are settings (rows of the settings
// state, saved in slots, presets and logged settings), 310..399 window state (the dialog-state
// file), 386..397 the host's. Geometry is in dialog units; a combo box's height is the height
// of its opened list. Colours are 0x00BBGGRR.
#include "products/colour_effects/control_table.h"
#include "products/effects/effects_rows.h"

namespace {

using namespace effects_rows;

// The main tab 310 and its pages; the info tab 311.
constexpr int MAIN_TAB = 310, INFO_TAB = 311;
constexpr ControlSheet kPresets{MAIN_TAB, 0}, kMain{MAIN_TAB, 1}, kSelect{MAIN_TAB, 2}, kFx1{MAIN_TAB, 3},
    kFx2{MAIN_TAB, 4}, kMask{MAIN_TAB, 5};
// Main page: list bar 352 (Tone, Color, RGB, Saturation), on Color the list bar 348, on RGB
// the list bar 370.
constexpr ControlSheet kTone{352, 0}, kColourCurves{352, 1}, kRgbCurves{352, 2}, kSaturationCurve{352, 3};
constexpr ControlSheet kColour{348, 0}, kBicolour{348, 1};
constexpr ControlSheet kRed{370, 0}, kGreen{370, 1}, kBlue{370, 2};
// Select page: list bar 353.
constexpr ControlSheet kSelBrightness{353, 0}, kSelContrast{353, 1}, kSelHue{353, 2}, kSelSaturation{353, 3};
// FX1 page: list bar 354 (the colour filters, Colorshift, Grad, ND-Grad).
constexpr ControlSheet kFilters{354, 0}, kColorshift{354, 1}, kGrad{354, 2}, kNdGrad{354, 3};
// The Colorshift sheet's sliders start this much right of the slider column: the link boxes 47
// and 36 stand left of "Green Hue" and "Green Sat.".
constexpr int COLORSHIFT_LABEL_ROOM = 6;
// FX2 page: list bar 355.
constexpr ControlSheet kDiffusion{355, 0}, kHalo{355, 1}, kDetail{355, 2}, kFrame{355, 3};
// Mask page: list bar 356.
constexpr ControlSheet kBrush{356, 0}, kMaskSheet{356, 1}, kFade{356, 2};

// Colours of the curve groups' and the Grad's colour boxes.
constexpr int ORANGE = 0x0080FF;      // RGB 255, 128, 0
constexpr int SKY_BLUE = 0xFF8000;    // RGB 0, 128, 255
constexpr int GREEN = 0x00FF00;       // RGB 0, 255, 0

// The intensity and the second slider of a Main curve group; the Shadows and Highlights, their
// link and the amplify slider follow in each group's rows.
constexpr Ctl CurveIntensity(int n, ControlSheet sheet)
{
    return Slider(n, "Intensity", 159, 94, -100, 100, 0).Page(sheet).German("Intensität");
}
constexpr Ctl CurveSecond(int n, const char *caption, const char *german, ControlSheet sheet)
{
    return Slider(n, caption, 171, 94, -300, 300, 0).Divisor(100).Page(sheet).German(german);
}
constexpr Ctl CurveLevel(int n, const char *caption, const char *german, int y, ControlSheet sheet)
{
    return Slider(n, caption, y, 94, -100, 100, 0).Page(sheet).German(german);
}
constexpr Ctl CurveAmplify(int n, const char *caption, const char *german, ControlSheet sheet)
{
    return Slider(n, caption, 201, 94, -127, 128, 0).Page(sheet).German(german);
}

constexpr EffectsControl kControls[] = {
    // ---------------------------------------------------------------- row above the preview
    EFFECTS_MENU_BAR_AND_PREVIEW_TABS,
    // the hand tool; its caption rows hold the colour names that the RGB sub-tabs show
    Picture(340, 273, 6, 13, 12, "hand_on.bmp").Anchors(TOP_RIGHT).English("Red\nGreen\nBlue").German(
        "Rot\\Grün\\Blau"),
    EFFECTS_TOOL_BUTTONS("Sat\\Tonal Sat", "Sät\\Tonal Sät"),
    Combo(0, "Easy Mode\nQuick Edit Mode\nPhotography Mode\nAdvanced Mode", 405, 4, 70, 323)
        .Value(3)
        .Update()
        .Label("Mode")
        .German("Einfachmodus\\Schnellmodus\\Fotografiemodus\\Hauptmodus"),
    EFFECTS_RESET_BUTTONS,

    // ---------------------------------------------------------------- quick preset combos
    // one per preset category 3..14 with its "More..." link; 182 holds the grad variants
    PresetCombo(170, "Color Film", 23, true), MoreLink(189, 25).German("Mehr..."),
    PresetCombo(171, "Film Grain", 38, true), MoreLink(190, 40).German("Mehr..."),
    PresetCombo(172, "Color Filter", 57, true), MoreLink(191, 59).German("Mehr..."),
    PresetCombo(173, "Color Grad", 72, true, 403, 60),
    PresetCombo(182, nullptr, 72, false, 464, 35),
    MoreLink(192, 74).German("Mehr..."),
    PresetCombo(174, "Neutral Filter", 87, false), MoreLink(193, 89).German("Mehr..."),
    PresetCombo(175, "Diffusion", 102, false), MoreLink(194, 104).German("Mehr..."),
    PresetCombo(176, "Development", 121, true), MoreLink(195, 123).German("Mehr..."),
    PresetCombo(177, "Lab Color", 136, false), MoreLink(196, 138).German("Mehr..."),
    PresetCombo(178, "Saturation", 151, false), MoreLink(197, 153).German("Mehr..."),
    PresetCombo(179, "Paper", 166, false), MoreLink(198, 168).German("Mehr..."),
    PresetCombo(180, "Vignette", 185, false), MoreLink(199, 187).German("Mehr..."),
    PresetCombo(181, "Frame", 200, true), MoreLink(200, 202),   // no language row: "More..." in German too

    // ---------------------------------------------------------------- main tab, Presets page
    Tab(MAIN_TAB, "Presets\nMain\nSelect\nFX1\nFX2\nMask", 353, 20, 174, 192)
        .Value(0)
        .English("Preset\\Main\\Select\\FX1\\FX2\\Mask")
        .German("Preset\\Haupt\\Wahl\\FX1\\FX2\\Maske"),
    EFFECTS_PRESETS_PAGE(kPresets),

    // ---------------------------------------------------------------- Main page
    // the effect-group combo with Prev and Next (Advanced+ layouts; hidden), which the group
    // code refills in the user's language with the active groups marked
    Combo(303,
          "Tone\nColor\nBicolor\nRed\nGreen\nBlue\nSaturation\n--------------------------------------\nBrightness\n"
          "Contrast\nHue\nSaturation\n--------------------------------------\nColor Warmth\nSummer Color\nPolarizer\n"
          "Colorshift\nGrad\nND-Grad\n--------------------------------------\nDiffusion\nGlow\nVignette\nPaper\n"
          "Grain\nFrame\n--------------------------------------\nBrush\nMask\nFade",
          405, 36, 70, 400)
        .Value(0)
        .Hidden()
        .Label("Effect")
        .PageSheetOnly(kMain),
    Button(305, "Prev", 480, 36, 22, 12).NoAction().Hidden().PageSheetOnly(kMain),
    Button(306, "Next", 502, 36, 22, 12).NoAction().Hidden().PageSheetOnly(kMain),
    Picture(160, 356, 38, 11, 11, kMenuButton).Page(kMain),
    ListBar(352, "     Tone\n     Color\n     RGB\n Saturation", 373, 39, 145, 14)
        .PageSheetOnly(kMain)
        .German("      Ton\\     Farbe\\     RGB\\  Sättigung"),
    // the curve editor of the chosen group, its eyedropper and the readout under the pointer
    OwnerDrawn(100, 395, 52, 112, 104).Flags(CTF_MOVE_EVENTS | CTF_DRAW_EVENTS).Back(0).Page(kMain),
    ToolOption(359, 356, 51, "eyedropper_off.bmp", kMain),
    Text(169, "255->255", 357, 146, 35, 10)
        .Flags(CTF_TEXT_CENTER | CTF_NOTIFY)
        .Back(CT_COLOUR_OF(MAIN_TAB))
        .Page(kMain),
    // sheet Tone (group 0)
    // (two units left and three wider than the column gives it: "Sät.korr." whole)
    Check(38, "Sat Fix", 356, 99, 38, 10).Both(0).Page(kTone).German("Sät.korr."),
    CurveIntensity(19, kTone),
    CurveSecond(20, "Brightness", "Helligkeit", kTone),
    CurveLevel(25, "Shadows", "Schatten", 181, kTone),
    CurveLevel(26, "Highlights", "Lichter", 191, kTone),
    LinkCheck(27, kTone),
    CurveAmplify(22, "Exposure", "Belichtung", kTone),
    // sheet Color: list bar 348; group 1 (Color)
    ListBar(348, "Color\nBicolor", 357, 69, 35, 20).Page(kColourCurves).German("Farbe\\Zweifarbig"),
    EdgedSwatch(128, 364, 94, 20, ORANGE).Page(kColour),
    CurveIntensity(44, kColour),
    CurveSecond(45, "Color", "Farbe", kColour),
    CurveLevel(46, "Shadows", "Schatten", 181, kColour),
    CurveLevel(48, "Highlights", "Lichter", 191, kColour),
    LinkCheck(49, kColour),
    CurveAmplify(79, "Amplify", "Verstärken", kColour),
    // group 2 (Bicolor)
    EdgedSwatch(123, 364, 94, 20, ORANGE).Page(kBicolour),
    EdgedSwatch(131, 364, 120, 20, SKY_BLUE).Page(kBicolour),
    CurveIntensity(43, kBicolour),
    CurveSecond(59, "Color", "Farbe", kBicolour),
    CurveLevel(80, "Shadows", "Schatten", 181, kBicolour),
    CurveLevel(88, "Highlights", "Lichter", 191, kBicolour),
    LinkCheck(118, kBicolour),
    CurveAmplify(130, "Amplify", "Verstärken", kBicolour),
    // sheet RGB: list bar 370, its three items one below the other, in the user's language
    // like every other sub-tab (the colour names in the hand tool's row above reach no text
    // the user sees); groups 3, 4 and 5
    ListBar(370, "Red\nGreen\nBlue", 357, 69, 35, 30).ColumnWidth(35).Page(kRgbCurves).German("Rot\\Grün\\Blau"),
    EFFECTS_RGB_CURVE_GROUP(245, kRed),
    EFFECTS_RGB_CURVE_GROUP(251, kGreen),
    EFFECTS_RGB_CURVE_GROUP(257, kBlue),
    // sheet Saturation (group 6); the mode combo's items end with a line break, which adds
    // no item (the English row has none)
    Check(269, "Tonal", 358, 94, 35, 10).Both(0).Page(kSaturationCurve).German("Tonal"),
    Combo(168, "Normal\nMild\n-------------------\nRed\nYellow\nGreen\nCyan\nBlue\nMagenta\n", 356, 109, 37, 200)
        .Both(0)
        .Update()
        .Page(kSaturationCurve)
        .English("Normal\\Mild\\-------------------\\Red\\Yellow\\Green\\Cyan\\Blue\\Magenta")
        .German("Normal\\Mild\\-------------------\\Rot\\Gelb\\Grün\\Zyan\\Blau\\Magenta"),
    CurveIntensity(81, kSaturationCurve),
    CurveSecond(82, "Saturation", "Sättigung ", kSaturationCurve),
    CurveLevel(83, "Low Sat.", "Schwach", 181, kSaturationCurve),
    CurveLevel(133, "High Sat.", "Stark", 191, kSaturationCurve),
    LinkCheck(57, kSaturationCurve),
    CurveAmplify(58, "Amplify", "Verstärken", kSaturationCurve),

    // ---------------------------------------------------------------- Select page
    Picture(161, 356, 38, 11, 11, kMenuButton).Page(kSelect),
    ListBar(353, " Brightness\n   Contrast\n      Hue\n Saturation", 373, 39, 145, 14)
        .PageSheetOnly(kSelect)
        .German("  Helligkeit\\   Kontrast\\   Farbton\\  Sättigung"),
    ToolOption(360, 356, 51, "eyedropper_off.bmp", kSelect),
    // a slider per slot on each sheet of 353 (groups 7 to 10; Hue has no grey slot)
    EFFECTS_COLOUR_SLOT_SLIDERS(142, -100, 100, kSelBrightness),
    EFFECTS_GREY_SLOT_SLIDER(149, -100, 100, kSelBrightness),
    EFFECTS_COLOUR_SLOT_SLIDERS(211, -100, 100, kSelContrast),
    EFFECTS_GREY_SLOT_SLIDER(218, -100, 100, kSelContrast),
    EFFECTS_COLOUR_SLOT_SLIDERS(111, -128, 128, kSelHue),
    EFFECTS_COLOUR_SLOT_SLIDERS(102, -100, 100, kSelSaturation),
    EFFECTS_GREY_SLOT_SLIDER(109, -100, 100, kSelSaturation),
    // on the page itself: the slot swatches beside the sliders; the per-slot controls
    // (hidden until the Color controls are chosen): the slot boxes, the frame around the chosen
    // one, its five sliders and its hue range
    EFFECTS_SLOT_SWATCHES(kSelect),
    EFFECTS_SLOT_BOXES(kSelect),
    Slider(60, "Brightness", 59, 94, -100, 100, 0).Hidden().Page(kSelect).German("Helligkeit"),
    Slider(61, "Contrast", 69, 94, -100, 100, 0).Hidden().Page(kSelect).German("Kontrast"),
    Slider(62, "Hue", 79, 94, -128, 128, 0).Hidden().Page(kSelect).German("Farbton"),
    Slider(63, "Saturation", 89, 94, -100, 100, 0).Hidden().Page(kSelect).German("Sättigung"),
    Slider(64, "Tolerance", 109, 94, 0, 100, 50).Hidden().Page(kSelect).German("Toleranz"),
    EFFECTS_SELECT_PAGE_END(kSelect),

    // ---------------------------------------------------------------- FX1 page
    Picture(163, 356, 38, 11, 11, kMenuButton).Page(kFx1),
    ListBar(354, "     Color\n   Contrast\n     Grad\n  ND-Grad", 373, 39, 145, 14)
        .Page(kFx1)
        .English("     Filter\\  Colorshift\\     Grad\\  ND-Grad")
        .German("     Filter\\Farbschub\\     Grad\\  ND-Grad"),   // whole in its column
    // the cross option of the ND-Grad (shown with its sheet only)
    ToolOption(361, 356, 51, "cross_off.bmp", kNdGrad),
    // sheet of the colour filters: Color Warmth (group 11), Summer Color (12), Polarizer (13)
    Group(208, "Color", 357, 52, 166, 33).PageSheetOnly(kFilters).English("Color Warmth").German("Farbwärme"),
    Slider(132, "Cool/Warm", 62, 92, -100, 100, 0).Gamma(200).Page(kFilters).German("Kühl/Warm"),
    Slider(34, "Green/Mag.", 72, 92, -128, 128, 0).Gamma(200).Page(kFilters).German("Grün/Mag."),
    Group(207, "Summer Color", 357, 92, 166, 33).PageSheetOnly(kFilters).German("Sommerfarben"),
    Slider(54, "Intensity", 102, 92, 0, 100, 0).Page(kFilters).German("Intensität"),
    Slider(55, "Red-Yellow", 112, 92, 0, 100, 50).Page(kFilters).German("Rot-Gelb"),
    Group(209, "Polarizer", 357, 132, 166, 53).PageSheetOnly(kFilters).German("Polfilter"),
    Slider(24, "Sky", 142, 92, -100, 100, 0).Gamma(200).Page(kFilters).German("Himmel"),
    Slider(42, "Foliage", 152, 92, -100, 100, 0).Gamma(200).Page(kFilters).German("Blätter"),
    Slider(286, "Skin", 162, 92, -100, 100, 0).Gamma(200).Page(kFilters).German("Haut"),
    Slider(56, "Brightness", 172, 92, -128, 128, 0).Page(kFilters).German("Helligkeit"),
    // sheet Colorshift (group 14): the saturations and their link show for the types other
    // than Classic
    Combo(270, "Classic\nEnhanced\nTechniColor\nInfra Red", 405, 51, 70, 200)
        .Both(0)
        .Update()
        .Label("Type")
        .Page(kColorshift)
        .German("Klassisch\\Erweitert\\TechniColor\\Infrarot"),
    // (the sheet's sliders start COLORSHIFT_LABEL_ROOM right of the column, so that "Green Hue"
    // and "Green Sat." clear the link boxes left of them)
    Slider(50, "Intensity", 68, 92, 0, 100, 0).LabelRoom(COLORSHIFT_LABEL_ROOM).Page(kColorshift)
        .German("Intensität"),
    Slider(51, "Red Hue", 81, 92, -128, 128, 0).LabelRoom(COLORSHIFT_LABEL_ROOM).Page(kColorshift)
        .German("Rot"),
    Slider(52, "Green Hue", 91, 92, -128, 128, 0).LabelRoom(COLORSHIFT_LABEL_ROOM).Page(kColorshift)
        .German("Grün"),
    Slider(53, "Blue Hue", 101, 92, -128, 128, 0).LabelRoom(COLORSHIFT_LABEL_ROOM).Page(kColorshift)
        .German("Blau"),
    Check(47, "", 355, 91, 10, 10).Both(0).Page(kColorshift),   // one hue for all three
    Slider(291, "Red Sat", 114, 92, -128, 128, 0)
        .LabelRoom(COLORSHIFT_LABEL_ROOM)
        .Hidden()
        .Page(kColorshift)
        .English("Red Sat.")
        .German("Sät. Rot "),
    Slider(292, "Green Sat", 124, 92, -128, 128, 0)
        .LabelRoom(COLORSHIFT_LABEL_ROOM)
        .Hidden()
        .Page(kColorshift)
        .English("Green Sat.")
        .German("Sät. Grün"),
    Slider(293, "Blue Sat", 134, 92, -128, 128, 0)
        .LabelRoom(COLORSHIFT_LABEL_ROOM)
        .Hidden()
        .Page(kColorshift)
        .English("Blue Sat.")
        .German("Sät. Blau"),
    Check(36, "", 355, 124, 10, 10).Both(0).Hidden().Page(kColorshift),   // one saturation for all three
    // sheet Grad (group 16): the type decides how many of the three colours show
    Combo(76,
          "Linear One Color\nLinear Middle Color\nLinear Two Colors\nLinear Three Colors\n"
          "------------------------------------------\nCircular One Color\nCircular Two Colors\n"
          "Circular Three Colors",
          405, 51, 70, 200)
        .Both(0)
        .Update()
        .Label("Type")
        .Page(kGrad)
        .German("Linear Einfarbig\\Linear Mittenfarbig\\Linear Zweifarbig\\Linear Dreifarbig\\"
                "------------------------------------------\\Kreisförmig Einfarbig\\Kreisförmig Zweifarbig\\"
                "Kreisförmig Dreifarbig"),
    Check(125, "Invert", 480, 53, 43, 8).Both(0).Page(kGrad).German("Umkehren"),
    Slider(77, "Intensity", 68, 94, 0, 100, 0).Page(kGrad).German("Intensität"),
    Slider(263, "Brightness", 81, 94, -300, 300, 0).Divisor(100).Page(kGrad).German("Helligkeit"),
    Slider(242, "Contrast", 91, 94, -128, 128, 0).Page(kGrad).German("Kontrast"),
    Slider(231, "Shadows", 101, 94, 0, 128, 0).Page(kGrad).German("Schatten"),
    Slider(232, "Highlights", 111, 94, 0, 128, 0).Page(kGrad).German("Lichter"),
    Slider(78, "Offset", 124, 94, 0, 255, 128).Page(kGrad).German("Versatz"),
    Slider(140, "Density", 134, 94, 0, 255, 128).Page(kGrad).German("Dichte"),
    Slider(167, "Elliptical", 144, 94, 0, 100, 0).Page(kGrad).German("Elliptisch"),
    Slider(166, "Rotation", 154, 94, -180, 180, 0).Page(kGrad).German("Rotation"),
    Text(233, "Colors", 369, 169, 30, 10).Flags(CTF_TEXT_RIGHT).NoHover().Page(kGrad).German("Farben"),
    EdgedSwatch(135, 405, 167, 14, ORANGE).Page(kGrad),
    EdgedSwatch(35, 421, 167, 14, GREEN).Hidden().Page(kGrad),
    EdgedSwatch(137, 437, 167, 14, SKY_BLUE).Hidden().Page(kGrad),
    // sheet ND-Grad (group 17)
    EFFECTS_ND_GRAD_SHEET(kNdGrad),

    // ---------------------------------------------------------------- FX2 page
    Picture(164, 356, 38, 11, 11, kMenuButton).Page(kFx2),
    ListBar(355, "  Diffusion\n     Halo\n    Detail\n     Frame", 373, 39, 145, 14)
        .PageSheetOnly(kFx2)
        .German("  Diffusion\\     Halo\\    Detail\\   Rahmen"),
    // sheet Diffusion (group 18): the declared "Middel" is set right by the English row
    EFFECTS_DIFFUSION_SHEET(kDiffusion, "None\nLinear\nLinear Middel\nCircular", "None\\Linear\\Linear Middle\\Circular"),
    // sheet Halo: Glow (group 19) and Vignette (group 20); the glow colour box's rows hold
    // the glow kinds, which a colour box does not show
    EFFECTS_HALO_SHEET(kHalo, "Off\\----------------------------------------------------\\Bright Glow\\Dark Glow",
                       "Off\\----------------------------------------------------\\Helles Glühen\\Dunkles Glühen"),
    // sheet Detail: Paper (group 21) and Grain (group 22)
    EFFECTS_DETAIL_SHEET(kDetail, "Midtones", "Midtones "),
    // sheet Frame (group 23)
    EFFECTS_FRAME_SHEET(kFrame, MAIN_TAB),

    // ---------------------------------------------------------------- Mask page
    Picture(162, 356, 38, 11, 11, kMenuButton).PageSheetOnly(kMask),
    ListBar(356, "        Brush\n        Mask\n        Fade", 373, 39, 145, 14)
        .PageSheetOnly(kMask)
        .German("       Pinsel\\        Maske\\   Verblassen"),
    // sheet Brush (group 24)
    ToolOption(364, 356, 51, "eraser_on.bmp", kBrush),
    ToolOption(365, 371, 51, "brush_off.bmp", kBrush),
    Button(206, "Clear", 405, 51, 40, 12).Both(0).NoAction().Page(kBrush).German("Löschen"),
    EFFECTS_BRUSH_SETTINGS(kBrush),
    // the colour masking of the last stroke: six levels side by side
    ListBar(378, "  Off\n  +1\n  +2\n  +3\n  +4\n  +5", 405, 144, 93, 14)
        .Both(0)
        .Update()
        .ColumnWidth(15)
        .Label("Mask")
        .Page(kBrush)
        .English(" Off\\  +1\\  +2\\  +3\\  +4\\  +5")
        .German(" Aus\\  +1\\  +2\\  +3\\  +4\\  +5"),
    EFFECTS_LAST_STROKE(kBrush),
    // sheet Mask (group 25): only the Method combo shows until a method is chosen
    EFFECTS_MASK_METHOD(kMaskSheet),
    EFFECTS_MASK_RANGES(kMaskSheet),
    // sheet Fade (group 26)
    EFFECTS_FADE_SHEET(kFade),

    // ---------------------------------------------------------------- info tab (right, bottom)
    EFFECTS_INFO_TAB(INFO_TAB, "Language:", "Sprache:", "On Reset:", "Bei Reset:"),

    // ---------------------------------------------------------------- row below the preview
    EFFECTS_BOTTOM_ROW,
};

// By page of the main tab: 0 Presets, 1 Main, 2 Select, 3 FX1, 4 FX2, 5 Mask.
constexpr int kPageMenuButtons[6] = {313, 160, 161, 163, 164, 162};
constexpr int kPageListBars[6] = {-1, 352, 353, 354, 355, 356};

} // namespace

// The pages in the order presets, FX1, Select, Main, FX2, Mask.
const EffectsWindow kColourEffectsWindow =
    effects_rows::MakeEffectsWindow(kControls, {0, 3, 2, 1, 4, 5}, kPageMenuButtons, kPageListBars);
