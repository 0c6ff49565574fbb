// Grisella's filter window as data: every control in creation order (which is also the
// windows' z-order), with what BuildControls sets and the rows of the caption files
// "ENGLISHCONTROLS.TXT" and "GERMANCONTROLS.TXT". The builder (products/effects) walks it;
// the caption files are written from it at build time.
//
// Control numbers are the product's vocabulary: 0..309 are settings (rows of the settings
// state, saved in slots, presets and logged settings), 310..399 window state (the dialog-state
// file), 384..397 the host's. Geometry is in dialog units; a combo box's height is the height
// of its opened list.
#include "products/black_white/control_table.h"
#include "products/effects/effects_rows.h"

namespace {

// The main tab 310 and its pages; the info tab 311.
constexpr int MAIN_TAB = 310, INFO_TAB = 311;
constexpr ControlSheet kPresets{MAIN_TAB, 0}, kFx1{MAIN_TAB, 1}, kSelect{MAIN_TAB, 2}, kMain{MAIN_TAB, 3},
    kFx2{MAIN_TAB, 4}, kMask{MAIN_TAB, 5};
// Main page: list bar 352 (Tone, Color, RGB), on Color the list bar 348, on RGB the list bar 370.
constexpr ControlSheet kTone{352, 0}, kColourCurves{352, 1}, kRgbCurves{352, 2};
constexpr ControlSheet kColour{348, 0}, kBicolour{348, 1};
constexpr ControlSheet kRed{370, 0}, kGreen{370, 1}, kBlue{370, 2};
// Select page: list bar 353.
constexpr ControlSheet kSelBrightness{353, 0}, kSelContrast{353, 1}, kSelColorkey{353, 2};
// FX1 page: list bar 354.
constexpr ControlSheet kConvert{354, 0}, kDepth{354, 1}, kRetro{354, 2}, kNdGrad{354, 3};
// The Convert sheet's sliders start this much right of the slider column: their longest labels
// ("Color Contrast", "Highlight-Hue", "Schattenfarbe") need the room in the system's font.
constexpr int CONVERT_LABEL_ROOM = 10;
// The Aging sliders start this much right of the column: "Größe" and "Weichheit" would touch
// the Rand button and the swatch left of them.
constexpr int AGING_LABEL_ROOM = 5;
// FX2 page: list bar 355.
constexpr ControlSheet kDiffusion{355, 0}, kHalo{355, 1}, kDetail{355, 2}, kFrame{355, 3};
// Mask page: list bar 356.
constexpr ControlSheet kBrush{356, 0}, kMaskSheet{356, 1}, kFade{356, 2};

using namespace effects_rows;

constexpr EffectsControl kControls[] = {
    // ---------------------------------------------------------------- top bar (no sheet)
    EFFECTS_MENU_BAR_AND_PREVIEW_TABS,
    Picture(340, 273, 6, 13, 12, "hand_on.bmp").Anchors(TOP_RIGHT),
    EFFECTS_TOOL_BUTTONS(nullptr, nullptr),
    Combo(0, "Easy Mode\nQuick Edit Mode\nPhotography Mode\nAdvanced Mode", 405, 4, 70, 323)
        .Value(3)
        .Update()
        .Label("Mode")
        .English("Easy Mode\\Quick Edit Mode\\Photography Mode\\Advanced Mode\\Advanced+ Mode")
        .German("Einfachmodus\\Schnellmodus\\Fotografiemodus\\Hauptmodus\\Hauptmodus+"),
    EFFECTS_RESET_BUTTONS,

    // ---------------------------------------------------------------- preset combos and links
    PresetCombo(170, "Color Film", 23, true), MoreLink(189, 25).German("Mehr..."),
    PresetCombo(171, "Film Grain", 38, true), MoreLink(190, 40).German("Mehr..."),
    PresetCombo(172, "Color Filter", 57, true), MoreLink(191, 59).German("Mehr..."),
    PresetCombo(173, "Color Grad", 72, true), MoreLink(192, 74).German("Mehr..."),
    PresetCombo(174, "Diffusion", 87, true), MoreLink(193, 89).German("Mehr..."),
    PresetCombo(175, "Development", 106, true), MoreLink(194, 108).German("Mehr..."),
    PresetCombo(176, "Development", 121, true), MoreLink(195, 123).German("Mehr..."),
    PresetCombo(177, "Lab Color", 136, false), MoreLink(196, 138).German("Mehr..."),
    PresetCombo(178, "Saturation", 151, true), MoreLink(197, 153).German("Mehr..."),
    PresetCombo(179, "Paper", 166, false), MoreLink(198, 168).German("Mehr..."),
    PresetCombo(180, "Vignette", 185, false), MoreLink(199, 187).German("Mehr..."),
    PresetCombo(181, "Frame", 200, true), MoreLink(200, 202),   // no language row: "More..." in German too

    // ---------------------------------------------------------------- main tab, Presets page
    Tab(MAIN_TAB, "Presets\nFX1\nSelect\nMain\nFX2\nMask", 353, 20, 174, 192)
        .Value(0)
        .English("Preset\\FX1\\Select\\Main\\FX2\\Mask")
        .German("Preset\\FX1\\Wahl\\Haupt\\FX2\\Maske"),
    EFFECTS_PRESETS_PAGE(kPresets),

    // ---------------------------------------------------------------- group panel (Advanced+)
    // The group combo starts with the groups' English names; the group code refills it.
    Combo(303,
          "B&&W\nPolarizer\nDynamic Contrast\nTonal Look\nLab FX\nAging\nND-Grad\n"
          "--------------------------------------\nBrightness\nContrast\nColorkey\n"
          "--------------------------------------\nTone\nColor\nBicolor\nRed\nGreen\nBlue\n"
          "--------------------------------------\nDiffusion\nGlow\nVignette\nPaper\nGrain\nFrame\n"
          "--------------------------------------\nBrush\nMask\nFade",
          405, 36, 70, 400)
        .Value(0)
        .Hidden()
        .Label("Effect")
        .Page(kFx1),
    Button(305, "Prev", 480, 36, 22, 12).NoAction().Hidden().Page(kFx1),
    Button(306, "Next", 502, 36, 22, 12).NoAction().Hidden().Page(kFx1),

    // ---------------------------------------------------------------- Main page
    Picture(160, 356, 38, 11, 11, kMenuButton).Page(kMain),
    ListBar(352, "       Tone\n       Color\n       RGB\n Saturation", 373, 39, 145, 14)
        .PageSheetOnly(kMain)
        .English("       Tone\\       Color\\       RGB")
        .German("        Ton\\       Farbe\\       RGB"),
    OwnerDrawn(100, 395, 52, 112, 104).Flags(CTF_MOVE_EVENTS | CTF_DRAW_EVENTS).Back(0).Page(kMain),
    ToolOption(359, 356, 51, "eyedropper_off.bmp", kMain),
    Text(169, "255->255", 357, 146, 35, 10)
        .Flags(CTF_TEXT_CENTER | CTF_NOTIFY)
        .Back(CT_COLOUR_OF(MAIN_TAB))
        .Page(kMain),
    Check(38, "Sat Fix", 358, 99, 35, 10).Value(0).Page(kTone).English("Zones").German("Zonen"),
    // curve group 0 (Tone)
    Slider(19, "Intensity", 159, 94, -100, 100, 0).Page(kTone).German("Intensität"),
    Slider(20, "Brightness", 171, 94, -300, 300, 0).Divisor(100).Page(kTone).German("Helligkeit"),
    Slider(25, "Shadows", 181, 94, -100, 100, 0).Page(kTone).German("Schatten"),
    Slider(26, "Highlights", 191, 94, -100, 100, 0).Page(kTone).German("Lichter"),
    LinkCheck(27, kTone),
    Slider(22, "Exposure", 201, 94, -127, 128, 0).Page(kTone).German("Belichtung"),
    // sheet Color: list bar 348; curve group 1 (Color)
    ListBar(348, "Color\nBicolor", 357, 69, 35, 20).Page(kColourCurves).German("Farbe\\Zweifarbig"),
    EdgedSwatch(128, 364, 94, 20, 0x0080FF).Page(kColour),
    Check(135, "Partial", 358, 124, 35, 10).Both(0).Page(kColour).German("Partiell"),
    Slider(44, "Intensity", 159, 94, -100, 100, 0).Page(kColour).German("Intensität"),
    Slider(45, "Color", 171, 94, -300, 300, 0).Divisor(100).Page(kColour).German("Farbe"),
    Slider(46, "Shadows", 181, 94, -100, 100, 0).Page(kColour).German("Schatten"),
    Slider(48, "Highlights", 191, 94, -100, 100, 0).Page(kColour).German("Lichter"),
    LinkCheck(49, kColour),
    Slider(79, "Amplify", 201, 94, -127, 128, 0).Page(kColour).German("Verstärken"),
    // curve group 2 (Bicolor): the brightened tones orange, the darkened ones blue
    EdgedSwatch(123, 364, 94, 20, 0x0080FF).Page(kBicolour),
    EdgedSwatch(131, 364, 120, 20, 0xFF8000).Page(kBicolour),
    Slider(43, "Intensity", 159, 94, -100, 100, 0).Page(kBicolour).German("Intensität"),
    Slider(59, "Color", 171, 94, -300, 300, 0).Divisor(100).Page(kBicolour).German("Farbe"),
    Slider(80, "Shadows", 181, 94, -100, 100, 0).Page(kBicolour).German("Schatten"),
    Slider(88, "Highlights", 191, 94, -100, 100, 0).Page(kBicolour).German("Lichter"),
    LinkCheck(118, kBicolour),
    Slider(130, "Amplify", 201, 94, -127, 128, 0).Page(kBicolour).German("Verstärken"),
    // sheet RGB: list bar 370 (its three items one below the other, kept in both languages);
    // curve groups 3, 4 and 5
    ListBar(370, "Red\nGreen\nBlue", 357, 69, 35, 30).ColumnWidth(35).Page(kRgbCurves),
    EFFECTS_RGB_CURVE_GROUP(245, kRed),
    EFFECTS_RGB_CURVE_GROUP(251, kGreen),
    EFFECTS_RGB_CURVE_GROUP(257, kBlue),

    // ---------------------------------------------------------------- Select page
    Picture(161, 356, 38, 11, 11, kMenuButton).Page(kSelect),
    ListBar(353, " Brightness\n   Contrast\n      Hue\n Saturation", 373, 39, 145, 14)
        .PageSheetOnly(kSelect)
        .English("    Brightness\\     Contrast\\      Colorkey")
        .German("     Helligkeit\\      Kontrast\\      Colorkey"),
    ToolOption(360, 356, 51, "eyedropper_off.bmp", kSelect),
    EFFECTS_SLOT_SWATCHES(kSelect),
    // the Color layout: colour boxes, the frame around the chosen one, its sliders, the hue bar
    EFFECTS_SLOT_BOXES(kSelect),
    Slider(60, "Brightness", 59, 94, -100, 100, 0).Hidden().Page(kSelect).German("Helligkeit"),
    Slider(61, "Contrast", 69, 94, -100, 100, 0).Hidden().Page(kSelect).German("Kontrast"),
    Slider(62, "Colorkey", 79, 94, 0, 255, 0).Hidden().Page(kSelect).German("Farbton"),
    Slider(64, "Tolerance", 109, 94, 0, 100, 50).Hidden().Page(kSelect).German("Toleranz"),
    EFFECTS_SELECT_PAGE_END(kSelect),
    // the Tonal layout: a slider per colour on each sheet of 353 (Colorkey has no grey row)
    EFFECTS_COLOUR_SLOT_SLIDERS(142, -100, 100, kSelBrightness),
    EFFECTS_GREY_SLOT_SLIDER(149, -100, 100, kSelBrightness),
    EFFECTS_COLOUR_SLOT_SLIDERS(211, -100, 100, kSelContrast),
    EFFECTS_GREY_SLOT_SLIDER(218, -100, 100, kSelContrast),
    EFFECTS_COLOUR_SLOT_SLIDERS(111, 0, 255, kSelColorkey),

    // ---------------------------------------------------------------- FX1 page
    Picture(163, 356, 38, 11, 11, kMenuButton).Page(kFx1),
    ListBar(354, "     Color\n   Contrast\n     Grad\n  ND-Grad", 373, 39, 145, 14)
        .Page(kFx1)
        .English("   Convert\\    Depth\\     Retro\\  ND-Grad")
        .German("  Wandeln\\     Tiefe\\     Retro\\  ND-Grad"),
    // the cross option of Aging and ND-Grad: on the ND-Grad sheet until Retro is chosen
    ToolOption(361, 356, 51, "cross_off.bmp", kNdGrad),
    // sheet ND-Grad (group 6)
    EFFECTS_ND_GRAD_SHEET(kNdGrad),
    // sheet Convert: the conversion (group 0) and the Polarizer (group 1)
    Group(201, "B&W", 357, 52, 166, 58).Sheet(kConvert).Flags(CTF_HOME_SIZE).English("BW").German("BW"),
    Combo(270,
          "Color Filter\n----------------------------------------------------\nStandard\nDesaturation\nAverage\n"
          "----------------------------------------------------\nInfra-Red\nSplit B&W",
          405, 61, 70, 400)
        .Both(0)
        .Update()
        .Label("Conversion")
        .Page(kConvert)
        .German("Farbfilter\\----------------------------------------------------\\Standard\\Entsättigung\\"
                "Durchschnitt\\----------------------------------------------------\\Infra-Rot\\Gesplittetes S/W"),
    Slider(50, "Hue", 78, 92, 0, 255, 75).Page(kConvert).LabelRoom(CONVERT_LABEL_ROOM).German("Farbton"),
    // the filter colour's swatch (R 93, G 190, B 63); no value
    OwnerDrawn(231, 360, 74, 14, 14).Back(0x3FBE5D).ExStyle(EXSTYLE_CLIENTEDGE).Page(kConvert),
    Slider(232, "Saturation", 88, 92, -128, 128, 0).Page(kConvert).LabelRoom(CONVERT_LABEL_ROOM).German("Sättigung"),
    Slider(233, "Lightness", 98, 92, -128, 128, 0).Page(kConvert)
        .LabelRoom(CONVERT_LABEL_ROOM).German("Helligkeit (L)"),
    Slider(51, "Highlight-Hue", 88, 92, 0, 255, 25).Hidden().Page(kConvert)
        .LabelRoom(CONVERT_LABEL_ROOM).German("Lichterfarbe"),
    Slider(52, "Treshold", 101, 92, 0, 255, 128).Hidden().Page(kConvert)
        .LabelRoom(CONVERT_LABEL_ROOM).German("Grenzwert"),
    Slider(53, "Transition", 111, 92, 0, 255, 64).Hidden().Page(kConvert)
        .LabelRoom(CONVERT_LABEL_ROOM).German("Übergang"),
    Group(209, "Polarizer", 357, 152, 166, 53).PageSheetOnly(kConvert).German("Polfilter"),
    Slider(24, "Sky", 162, 92, -100, 100, 0).Gamma(200).Page(kConvert).LabelRoom(CONVERT_LABEL_ROOM).German("Himmel"),
    Slider(42, "Foliage", 172, 92, -100, 100, 0).Gamma(200).Page(kConvert)
        .LabelRoom(CONVERT_LABEL_ROOM).German("Blätter"),
    Slider(286, "Skin", 182, 92, -100, 100, 0).Gamma(200).Page(kConvert).LabelRoom(CONVERT_LABEL_ROOM).German("Haut"),
    Slider(56, "Color Contrast", 192, 92, -100, 100, 0).Page(kConvert)
        .LabelRoom(CONVERT_LABEL_ROOM).German("Helligkeit"),
    // sheet Depth: Dynamic Contrast (group 2) and Tonal Look (group 3)
    Group(35, "Dynamic Contrast", 357, 52, 166, 68).PageSheetOnly(kDepth).German("Dynamischer Kontrast"),
    Slider(76, "Intensity", 62, 92, 0, 100, 0).Page(kDepth).German("Intensität"),
    Slider(77, "Detail", 72, 92, 20, 160, 80).Divisor(10).Page(kDepth).German("Detail"),
    Slider(291, "Shadows", 87, 92, 0, 100, 0).Page(kDepth).German("Schatten"),
    Slider(292, "Midtones", 97, 92, 0, 100, 0).Page(kDepth).German("Mitteltöne"),
    Slider(293, "Highlights", 107, 92, 0, 100, 0).Page(kDepth).German("Lichter"),
    Group(297, "Tonal Look", 357, 131, 166, 38).PageSheetOnly(kDepth).German("Tonaler Look"),
    Combo(208,
          "Dark\nMid Hard\nMid Harder\nMid Soft\nBright\n----------------------------------------------------\n"
          "Stonevale: Dark\nStonevale: Dark Hard\nStonevale: Dark Harder\nStonevale: Mid\nStonevale: Mid Hard\n"
          "Stonevale: Mid Harder\nStonevale: Bright\nStonevale: Bright Hard\nStonevale: Bright Soft\n"
          "Stonevale: Highkey\nHighbeam: Mid\nBrightmoor: Mid Hard\nBrightmoor: Bright Hard\nTarnbury: Dark\n"
          "Tarnbury: Bright Hard\nRidgecombe: Mid Soft",
          405, 141, 100, 400)
        .Both(1)
        .Update()
        .Label("Type")
        .Page(kDepth)
        .German("Dunkel\\Mittelhart\\Mittelhärter\\Mittelweich\\Hell\\"
                "----------------------------------------------------\\Stonevale: Dunkel\\Stonevale: Dunkel Hart\\"
                "Stonevale: Dunkel Härter\\Stonevale: Mittel\\Stonevale: Mittel Hart\\Stonevale: Mittel Härter\\"
                "Stonevale: Hell\\Stonevale: Hell Hart\\Stonevale: Hell Weich\\Stonevale: Highkey\\"
                "Highbeam: Mittel\\Brightmoor: Mittel Hart\\Brightmoor: Hell Hart\\Tarnbury: Dunkel\\"
                "Tarnbury: Hell Hart\\Ridgecombe: Mittel Weich"),
    Slider(137, "Intensity", 156, 94, 0, 100, 0).Page(kDepth).German("Intensität"),
    // sheet Retro: Lab FX (group 4) and Aging (group 5)
    Group(296, "Lab FX", 357, 52, 166, 48).PageSheetOnly(kRetro).German("Labor FX"),
    Combo(36, "Lith Film\nMonochrome\nPosterization\nSolarization\nPseudo-Solarization", 405, 61, 70, 400)
        .Both(0)
        .Update()
        .Label("Type")
        .Page(kRetro)
        .German("Lith-Film\\Monochrom\\Posterisation\\Solarisation\\Pseudo-Solarisation"),
    Check(125, "Double", 480, 63, 40, 10).Both(0).Hidden().Page(kRetro).German("Doppelt"),
    Text(78, "Tones: ---", 480, 63, 40, 10).Hidden().Page(kRetro).German("Töne: ---"),
    Slider(140, "Intensity", 78, 94, 0, 100, 0).Page(kRetro).German("Intensität"),
    Slider(132, "Amount", 88, 94, 0, 255, 64).Page(kRetro).German("Menge"),
    Slider(47, "Amount B", 98, 94, 0, 255, 64).Hidden().Page(kRetro).German("Menge B"),
    Slider(34, "Threshold", 88, 94, 0, 255, 64).Hidden().Page(kRetro).German("Grenzwert"),
    Slider(207, "Shadows", 98, 94, 0, 255, 32).Hidden().Page(kRetro).German("Schatten"),
    Slider(54, "Highlights", 108, 94, 0, 255, 32).Hidden().Page(kRetro).German("Lichter"),
    Group(210, "Aging", 357, 129, 166, 78).PageSheetOnly(kRetro).German("Altern"),
    Combo(298, "Dust\nVapor\nSpots\nStains\nDrops", 405, 137, 40, 400)
        .Both(0)
        .Update()
        .Label("Type")
        .Page(kRetro)
        .German("Staub\\Dampf\\Punkte\\Flecken\\Tropfen"),
    Check(302, "Hard", 450, 139, 30, 10).Both(0).Page(kRetro).German("Hart"),
    Check(299, "Invert", 485, 139, 35, 10).Both(0).Page(kRetro).German("Negativ"),
    // (the Aging sliders leave their labels room beside the Rand button and the swatch)
    Slider(166, "Intensity", 154, 92, 0, 100, 0).LabelRoom(AGING_LABEL_ROOM).Page(kRetro).German("Intensität"),
    Slider(167, "Size", 164, 92, 1, 200, 100).LabelRoom(AGING_LABEL_ROOM).Page(kRetro).German("Größe"),
    Slider(242, "Softness", 174, 92, 0, 100, 50).LabelRoom(AGING_LABEL_ROOM).Page(kRetro).German("Weichheit"),
    Slider(55, "Details", 184, 92, 1, 8, 4).LabelRoom(AGING_LABEL_ROOM).Page(kRetro).German("Details"),
    Slider(263, "Reduction", 194, 92, -255, 255, 0).LabelRoom(AGING_LABEL_ROOM).Page(kRetro).German("Reduktion"),
    Button(300, "Rand", 359, 162, 18, 12).Value(0).Page(kRetro).German("Rand"),   // value: the aging seed
    EdgedSwatch(301, 359, 179, 14, 0x808080).Page(kRetro),

    // ---------------------------------------------------------------- FX2 page
    Picture(164, 356, 38, 11, 11, kMenuButton).Page(kFx2),
    ListBar(355, "  Diffusion\n     Halo\n    Detail\n     Frame", 373, 39, 145, 14)
        .PageSheetOnly(kFx2)
        .German("  Diffusion\\     Halo\\    Detail\\   Rahmen"),
    // sheet Diffusion (group 18)
    EFFECTS_DIFFUSION_SHEET(kDiffusion, "None\nLinear\nLinear Middle\nCircular", nullptr),
    // sheet Halo: Glow (group 19) and Vignette (group 20)
    EFFECTS_HALO_SHEET(kHalo, nullptr, nullptr),
    // sheet Detail: Paper (group 21) and Grain (group 22)
    EFFECTS_DETAIL_SHEET(kDetail, "Midtones ", nullptr),
    // sheet Frame (group 23); the frame's widths in tenths of a percent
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
    Check(57, "Color", 460, 53, 45, 8).Both(1).Page(kBrush).German("Farbe"),
    EFFECTS_BRUSH_SETTINGS(kBrush),
    // the colour masking of the last stroke: six items side by side
    ListBar(378, " Off\n  +1\n  +2\n  +3\n  +4\n  +5", 405, 144, 93, 14)
        .Both(0)
        .Update()
        .ColumnWidth(15)
        .Label("Mask")
        .Page(kBrush)
        .German(" Aus\\  +1\\  +2\\  +3\\  +4\\  +5"),
    EFFECTS_LAST_STROKE(kBrush),
    // sheet Mask (group 25): only the Method combo shows until a method is chosen
    EFFECTS_MASK_METHOD(kMaskSheet),
    Check(58, "Color", 460, 53, 45, 8).Both(1).Hidden().Page(kMaskSheet).German("Farbe"),
    EFFECTS_MASK_RANGES(kMaskSheet),
    // sheet Fade (group 26)
    EFFECTS_FADE_SHEET(kFade),

    // ---------------------------------------------------------------- info tab (right, bottom)
    EFFECTS_INFO_TAB(INFO_TAB, nullptr, nullptr, nullptr, nullptr),

    // ---------------------------------------------------------------- bottom row (no sheet)
    EFFECTS_BOTTOM_ROW,
};

// By page of the main tab: 0 Presets, 1 FX1, 2 Select, 3 Main, 4 FX2, 5 Mask.
constexpr int kPageMenuButtons[6] = {313, 163, 161, 160, 164, 162};
constexpr int kPageListBars[6] = {-1, 354, 353, 352, 355, 356};

} // namespace

// The pages in the order presets, FX1, Select, Main, FX2, Mask.
const EffectsWindow kBlackWhiteWindow =
    effects_rows::MakeEffectsWindow(kControls, {0, 1, 2, 3, 4, 5}, kPageMenuButtons, kPageListBars);
