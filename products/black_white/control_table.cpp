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

namespace {

// The main tab 310 and its pages, the info tab 311 and its pages.
constexpr int MAIN_TAB = 310, INFO_TAB = 311;
constexpr ControlSheet kPresets{MAIN_TAB, 0}, kFx1{MAIN_TAB, 1}, kSelect{MAIN_TAB, 2}, kMain{MAIN_TAB, 3},
    kFx2{MAIN_TAB, 4}, kMask{MAIN_TAB, 5};
constexpr ControlSheet kHelp{INFO_TAB, 0}, kNavigator{INFO_TAB, 1}, kHisto{INFO_TAB, 2}, kInfo{INFO_TAB, 3},
    kPrefs{INFO_TAB, 4};
// Main page: list bar 352 (Tone, Color, RGB), on Color the list bar 348, on RGB the list bar 370.
constexpr ControlSheet kTone{352, 0}, kColourCurves{352, 1}, kRgbCurves{352, 2};
constexpr ControlSheet kColour{348, 0}, kBicolour{348, 1};
constexpr ControlSheet kRed{370, 0}, kGreen{370, 1}, kBlue{370, 2};
// Select page: list bar 353.
constexpr ControlSheet kSelBrightness{353, 0}, kSelContrast{353, 1}, kSelColorkey{353, 2};
// FX1 page: list bar 354.
constexpr ControlSheet kConvert{354, 0}, kDepth{354, 1}, kRetro{354, 2}, kNdGrad{354, 3};
// FX2 page: list bar 355.
constexpr ControlSheet kDiffusion{355, 0}, kHalo{355, 1}, kDetail{355, 2}, kFrame{355, 3};
// Mask page: list bar 356.
constexpr ControlSheet kBrush{356, 0}, kMaskSheet{356, 1}, kFade{356, 2};

constexpr int TOP_RIGHT = AF_RIGHT | AF_TOP;
constexpr int BOTTOM_LEFT = AF_LEFT | AF_BOTTOM;
constexpr int BOTTOM_RIGHT = AF_RIGHT | AF_BOTTOM;
constexpr int BOTTOM_CENTRE = AF_BOTTOM | AF_CENTER_X;

constexpr const char *kMenuButton = "buttonmenu_simple3.bmp";

// A preset combo of the quick modes and its "More..." link: hidden until a Mode shows them.
constexpr Ctl PresetCombo(int n, const char *label, int y, bool scrolls)
{
    return Combo(n, "None", 403, y, 95, 400)
        .AddStyle(scrolls ? STYLE_VSCROLL : 0)
        .Both(0)
        .Update()
        .Hidden()
        .Label(label);
}
constexpr Ctl MoreLink(int n, int y)
{
    return Text(n, "More...", 503, y, 25, 10).TextColour(0xFF0000).AddStyle(STYLE_NOTIFY).Hidden();
}
// The check box that links a curve group's Shadows and Highlights into one contrast control.
constexpr Ctl LinkCheck(int n, ControlSheet sheet)
{
    return Check(n, "", 356, 185, 10, 10).Value(0).Page(sheet);
}
// The "M" push button that shows a mask in the preview.
constexpr Ctl MaskButton(int n)
{
    return Check(n, "M", 508, 51, 11, 11)
        .AddStyle(STYLE_PUSHLIKE)
        .ExStyle(EXSTYLE_STATICEDGE)
        .Flags(CTF_CLASSIC)
        .Both(0);
}
// A tool-option picture on a page.
constexpr Ctl ToolOption(int n, int x, int y, const char *bitmap, ControlSheet sheet)
{
    return Picture(n, x, y, 13, 12, bitmap).Both(0).Page(sheet);
}
// A colour swatch with a sunken edge.
constexpr Ctl EdgedSwatch(int n, int x, int y, int size, int colour)
{
    return Swatch(n, x, y, size, size, colour).ExStyle(EXSTYLE_CLIENTEDGE);
}
// A colour marker of the Select page: grey value, the colour of its slot as background.
constexpr Ctl ColourMarker(int n, int x, int y, int size, int colour)
{
    return OwnerDrawn(n, x, y, size, size).Range(0, COLOUR_RANGE_MAX).Value(0x808080).Back(colour).Page(kSelect);
}

// Colours of the eight Select slots: red, orange, yellow, green, cyan, blue, magenta, grey.
constexpr int kSlotColours[8] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0xAAAAAA};
constexpr int kMarkerY[8] = {52, 62, 72, 82, 92, 102, 112, 124};
constexpr int kColourBoxX[8] = {380, 396, 412, 428, 444, 460, 476, 498};

// The six controls of an RGB curve group (red, green or blue): the same places on each sheet.
#define RGB_CURVE_GROUP(first, sheet)                                                                               \
    Slider(first, "Intensity", 159, 94, -100, 100, 0).Page(sheet).German("Intensität"),                            \
        Slider(first + 1, "Color", 171, 94, -300, 300, 0).Divisor(100).Page(sheet).German("Farbe     "),          \
        Slider(first + 2, "Shadows", 181, 94, -100, 100, 0).Page(sheet).German("Schatten  "),                      \
        Slider(first + 3, "Highlights", 191, 94, -100, 100, 0).Page(sheet).German("Lichter   "),                   \
        LinkCheck(first + 4, sheet),                                                                                 \
        Slider(first + 5, "Amplify", 201, 94, -127, 128, 0).Page(sheet).German("Verstärken")

// A Select slot slider of the Tonal layout (captions padded with blanks as the files hold them).
constexpr Ctl SlotSlider(int n, const char *caption, const char *german, int row, int min, int max,
                         ControlSheet sheet)
{
    return Slider(n, caption, kMarkerY[row], 94, min, max, 0).Page(sheet).German(german);
}

constexpr EffectsControl kControls[] = {
    // ---------------------------------------------------------------- top bar (no sheet)
    Ctl(357, CK_TOOLBAR, "Preset\nShow\nDisable\nHelp", 5, 6, 130, 13)
        .Anchors(AF_LEFT | AF_TOP)
        .German("Preset\\Zeigen\\Aus\\Hilfe"),
    Tab(141, "Preview 1\nPreview 2\nPreview 3", 140, 8, 120, 13)
        .Value(0)
        .Flags(CTF_MENU_EVENTS | CTF_ON_TOP)
        .Anchors(AF_TOP | AF_CENTER_X)
        .German("Vorschau1\\Vorschau2\\Vorschau3"),
    Picture(340, 273, 6, 13, 12, "hand_on.bmp").Anchors(TOP_RIGHT),
    Picture(341, 288, 6, 13, 12, "eyedropper2_off.bmp").Value(1).Anchors(TOP_RIGHT),
    Picture(342, 303, 6, 13, 12, "cross2_off.bmp").Value(1).Anchors(TOP_RIGHT),
    Picture(343, 318, 6, 13, 12, "brush2_off.bmp").Value(1).Anchors(TOP_RIGHT),
    Picture(344, 333, 6, 13, 12, "splitdrag_off.bmp").Anchors(TOP_RIGHT),
    Picture(294, 352, 5, 13, 12, "undo_grey.bmp").Anchors(TOP_RIGHT),
    Picture(295, 365, 5, 13, 12, "redo_grey.bmp").Anchors(TOP_RIGHT),
    Combo(0, "Easy Mode\nQuick Edit Mode\nPhotography Mode\nAdvanced Mode", 405, 4, 70, 323)
        .Value(3)
        .Update()
        .Label("Mode")
        .English("Easy Mode\\Quick Edit Mode\\Photography Mode\\Advanced Mode\\Advanced+ Mode")
        .German("Einfachmodus\\Schnellmodus\\Fotografiemodus\\Hauptmodus\\Hauptmodus+"),
    Button(84, "Reset", 483, 3, 32, 15).German("Reset"),
    // the Reset menu's arrow: "6" in WebDings (font slot 0) is the drop-down glyph
    Button(324, "6", 515, 3, 11, 15).Value(0).NoAction().Font(0),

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
    Picture(313, 356, 38, 11, 11, kMenuButton).Value(289).Sheet(kPresets),
    Combo(349, "Show All", 370, 36, 58, 300).Both(0).Sheet(kPresets),
    Button(126, "-", 439, 37, 12, 12).NoAction().Sheet(kPresets),
    Check(351, "Combine", 460, 39, 50, 8).Value(0).NoAction().Sheet(kPresets).German("Kombinieren"),
    Picture(331, 511, 39, 10, 10, "arrow_left.bmp").Value(0).Sheet(kPresets),
    Ctl(124, CK_LISTVIEW, "", 357, 53, 165, 155, STYLE_VSCROLL | STYLE_HSCROLL | STYLE_SINGLESEL)
        .ExStyle(EXSTYLE_CLIENTEDGE)
        .Flags(CTF_MENU_EVENTS | CTF_EXPLORER)
        .Anchors(AF_RIGHT | AF_TOP | AF_BOTTOM)
        .Back(CT_SYSTEM_COLOUR(SYSTEM_COLOUR_WINDOW))
        .Both(-1)
        .Update()
        .Sheet(kPresets),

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
    RGB_CURVE_GROUP(245, kRed),
    RGB_CURVE_GROUP(251, kGreen),
    RGB_CURVE_GROUP(257, kBlue),

    // ---------------------------------------------------------------- Select page
    Picture(161, 356, 38, 11, 11, kMenuButton).Page(kSelect),
    ListBar(353, " Brightness\n   Contrast\n      Hue\n Saturation", 373, 39, 145, 14)
        .PageSheetOnly(kSelect)
        .English("    Brightness\\     Contrast\\      Colorkey")
        .German("     Helligkeit\\      Kontrast\\      Colorkey"),
    ToolOption(360, 356, 51, "eyedropper_off.bmp", kSelect),
    ColourMarker(219, 395, kMarkerY[0], 8, kSlotColours[0]),
    ColourMarker(220, 395, kMarkerY[1], 8, kSlotColours[1]),
    ColourMarker(221, 395, kMarkerY[2], 8, kSlotColours[2]),
    ColourMarker(222, 395, kMarkerY[3], 8, kSlotColours[3]),
    ColourMarker(223, 395, kMarkerY[4], 8, kSlotColours[4]),
    ColourMarker(224, 395, kMarkerY[5], 8, kSlotColours[5]),
    ColourMarker(225, 395, kMarkerY[6], 8, kSlotColours[6]),
    ColourMarker(226, 395, kMarkerY[7], 8, kSlotColours[7]),
    // the Color layout: colour boxes, the frame around the chosen one, its sliders, the hue bar
    ColourMarker(150, kColourBoxX[0], 39, 15, kSlotColours[0]).Hidden(),
    ColourMarker(151, kColourBoxX[1], 39, 15, kSlotColours[1]).Hidden(),
    ColourMarker(152, kColourBoxX[2], 39, 15, kSlotColours[2]).Hidden(),
    ColourMarker(153, kColourBoxX[3], 39, 15, kSlotColours[3]).Hidden(),
    ColourMarker(154, kColourBoxX[4], 39, 15, kSlotColours[4]).Hidden(),
    ColourMarker(155, kColourBoxX[5], 39, 15, kSlotColours[5]).Hidden(),
    ColourMarker(156, kColourBoxX[6], 39, 15, kSlotColours[6]).Hidden(),
    ColourMarker(157, kColourBoxX[7], 39, 15, kSlotColours[7]).Hidden(),
    Text(158, "", 380, 39, 15, 15).Value(0).ExStyle(EXSTYLE_DLGMODALFRAME).NoHover().Hidden().Page(kSelect),
    Slider(60, "Brightness", 59, 94, -100, 100, 0).Hidden().Page(kSelect).German("Helligkeit"),
    Slider(61, "Contrast", 69, 94, -100, 100, 0).Hidden().Page(kSelect).German("Kontrast"),
    Slider(62, "Colorkey", 79, 94, 0, 255, 0).Hidden().Page(kSelect).German("Farbton"),
    Slider(64, "Tolerance", 109, 94, 0, 100, 50).Hidden().Page(kSelect).German("Toleranz"),
    Text(240, "Hue Range", 360, 120, 40, 10).Flags(CTF_TEXT_RIGHT).Hidden().Page(kSelect).German("Farbumfang"),
    OwnerDrawn(67, 405, 122, 116, 10).Flags(CTF_DRAW_EVENTS | CTF_MOVE_EVENTS).Hidden().Page(kSelect),
    Group(127, "", 357, 141, 166, 5).Flags(CTF_CLASSIC).Page(kSelect),   // a separator line
    Slider(97, "Intensity", 151, 94, -100, 100, 0).Page(kSelect).German("Intensität"),
    Slider(40, "Tolerance", 161, 94, -50, 50, 0).Page(kSelect).German("Toleranz"),
    Combo(358, "Tonal\nColor", 405, 176, 70, 10).Value(0).Update().Label("Controls").Page(kSelect).German(
        "Tonal\\Farbe"),
    // the Tonal layout: a slider per colour on each sheet of 353 (Colorkey has no grey row)
    SlotSlider(142, "Red    ", "Rot    ", 0, -100, 100, kSelBrightness),
    SlotSlider(143, "Orange    ", "Orange    ", 1, -100, 100, kSelBrightness),
    SlotSlider(144, "Yellow    ", "Gelb    ", 2, -100, 100, kSelBrightness),
    SlotSlider(145, "Green    ", "Grün    ", 3, -100, 100, kSelBrightness),
    SlotSlider(146, "Cyan    ", "Cyan    ", 4, -100, 100, kSelBrightness),
    SlotSlider(147, "Blue    ", "Blau    ", 5, -100, 100, kSelBrightness),
    SlotSlider(148, "Magenta    ", "Magenta    ", 6, -100, 100, kSelBrightness),
    SlotSlider(149, "Gray    ", "Grau    ", 7, -100, 100, kSelBrightness),
    SlotSlider(211, "Red    ", "Rot    ", 0, -100, 100, kSelContrast),
    SlotSlider(212, "Orange    ", "Orange    ", 1, -100, 100, kSelContrast),
    SlotSlider(213, "Yellow    ", "Gelb    ", 2, -100, 100, kSelContrast),
    SlotSlider(214, "Green    ", "Grün    ", 3, -100, 100, kSelContrast),
    SlotSlider(215, "Cyan    ", "Cyan    ", 4, -100, 100, kSelContrast),
    SlotSlider(216, "Blue    ", "Blau    ", 5, -100, 100, kSelContrast),
    SlotSlider(217, "Magenta    ", "Magenta    ", 6, -100, 100, kSelContrast),
    SlotSlider(218, "Gray    ", "Grau    ", 7, -100, 100, kSelContrast),
    SlotSlider(111, "Red    ", "Rot    ", 0, 0, 255, kSelColorkey),
    SlotSlider(112, "Orange    ", "Orange    ", 1, 0, 255, kSelColorkey),
    SlotSlider(113, "Yellow    ", "Gelb    ", 2, 0, 255, kSelColorkey),
    SlotSlider(114, "Green    ", "Grün    ", 3, 0, 255, kSelColorkey),
    SlotSlider(115, "Cyan    ", "Cyan    ", 4, 0, 255, kSelColorkey),
    SlotSlider(116, "Blue    ", "Blau    ", 5, 0, 255, kSelColorkey),
    SlotSlider(117, "Magenta    ", "Magenta    ", 6, 0, 255, kSelColorkey),

    // ---------------------------------------------------------------- FX1 page
    Picture(163, 356, 38, 11, 11, kMenuButton).Page(kFx1),
    ListBar(354, "     Color\n   Contrast\n     Grad\n  ND-Grad", 373, 39, 145, 14)
        .Page(kFx1)
        .English("   Convert\\    Depth\\     Retro\\  ND-Grad")
        .German("  Wandeln\\     Tiefe\\     Retro\\  ND-Grad"),
    // the cross option of Aging and ND-Grad: on the ND-Grad sheet until Retro is chosen
    ToolOption(361, 356, 51, "cross_off.bmp", kNdGrad),
    // sheet ND-Grad (group 6)
    Combo(227, "Linear\nLinear Middle\nCircular", 405, 51, 70, 200)
        .Both(0)
        .Update()
        .Label("Type")
        .Page(kNdGrad)
        .German("Linear\\Linear Mittig\\Kreisförmig"),
    Check(228, "Invert", 480, 53, 43, 8).Both(0).Page(kNdGrad).German("Umkehren"),
    Slider(184, "Brightness", 68, 94, -300, 300, 0).Divisor(100).Page(kNdGrad).German("Helligkeit"),
    Slider(185, "Contrast", 78, 94, -128, 128, 0).Page(kNdGrad).German("Kontrast"),
    Slider(229, "Shadows", 91, 94, 0, 128, 0).Page(kNdGrad).German("Schatten"),
    Slider(230, "Highlights", 101, 94, 0, 128, 0).Page(kNdGrad).German("Lichter"),
    Slider(186, "Offset", 114, 94, 0, 255, 128).Page(kNdGrad).German("Versatz"),
    Slider(187, "Density", 124, 94, 0, 255, 128).Page(kNdGrad).German("Dichte"),
    Slider(234, "Elliptical", 134, 94, 0, 100, 0).Page(kNdGrad),   // no language row
    Slider(188, "Rotation", 144, 94, -180, 180, 0).Page(kNdGrad).German("Rotation"),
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
    Slider(50, "Hue", 78, 92, 0, 255, 75).Page(kConvert).German("Farbton"),
    // the filter colour's swatch (R 93, G 190, B 63); no value
    OwnerDrawn(231, 360, 74, 14, 14).Back(0x3FBE5D).ExStyle(EXSTYLE_CLIENTEDGE).Page(kConvert),
    Slider(232, "Saturation", 88, 92, -128, 128, 0).Page(kConvert).German("Sättigung"),
    Slider(233, "Lightness", 98, 92, -128, 128, 0).Page(kConvert).German("Helligkeit (L)"),
    Slider(51, "Highlight-Hue", 88, 92, 0, 255, 25).Hidden().Page(kConvert).German("Lichterfarbe"),
    Slider(52, "Treshold", 101, 92, 0, 255, 128).Hidden().Page(kConvert).German("Grenzwert"),
    Slider(53, "Transition", 111, 92, 0, 255, 64).Hidden().Page(kConvert).German("Übergang"),
    Group(209, "Polarizer", 357, 152, 166, 53).PageSheetOnly(kConvert).German("Polfilter"),
    Slider(24, "Sky", 162, 92, -100, 100, 0).Gamma(200).Page(kConvert).German("Himmel"),
    Slider(42, "Foliage", 172, 92, -100, 100, 0).Gamma(200).Page(kConvert).German("Blätter"),
    Slider(286, "Skin", 182, 92, -100, 100, 0).Gamma(200).Page(kConvert).German("Haut"),
    Slider(56, "Color Contrast", 192, 92, -100, 100, 0).Page(kConvert).German("Helligkeit"),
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
    Slider(166, "Intensity", 154, 92, 0, 100, 0).Page(kRetro).German("Intensität"),
    Slider(167, "Size", 164, 92, 1, 200, 100).Page(kRetro).German("Größe"),
    Slider(242, "Softness", 174, 92, 0, 100, 50).Page(kRetro).German("Weichheit"),
    Slider(55, "Details", 184, 92, 1, 8, 4).Page(kRetro).German("Details"),
    Slider(263, "Reduction", 194, 92, -255, 255, 0).Page(kRetro).German("Reduktion"),
    Button(300, "Rand", 355, 162, 25, 12).Value(0).Page(kRetro).German("Rand"),   // value: the aging seed
    EdgedSwatch(301, 359, 179, 14, 0x808080).Page(kRetro),

    // ---------------------------------------------------------------- FX2 page
    Picture(164, 356, 38, 11, 11, kMenuButton).Page(kFx2),
    ListBar(355, "  Diffusion\n     Halo\n    Detail\n     Frame", 373, 39, 145, 14)
        .PageSheetOnly(kFx2)
        .German("  Diffusion\\     Halo\\    Detail\\   Rahmen"),
    // sheet Diffusion (group 18)
    Slider(30, "Intensity", 52, 94, 0, 100, 0).Page(kDiffusion).German("Intensität"),
    Slider(31, "Radius", 62, 94, 1, 100, 25).Page(kDiffusion).German("Radius"),
    Slider(3, "Opacity", 72, 94, 0, 100, 50).Page(kDiffusion).German("Deckkraft"),
    Slider(243, "Brightness", 85, 94, -300, 300, 0).Divisor(100).Page(kDiffusion).German("Helligkeit"),
    Slider(244, "Contrast", 95, 94, -128, 128, 0).Page(kDiffusion).German("Kontrast"),
    ToolOption(371, 358, 111, "cross_off.bmp", kDiffusion),
    Combo(75, "None\nLinear\nLinear Middle\nCircular", 405, 110, 50, 200)
        .Both(0)
        .Update()
        .Label("Gradient")
        .Page(kDiffusion)
        .German("Aus\\Linear\\Linear Mittig\\Kreisförmig"),
    Check(280, "Invert", 480, 112, 43, 8).Both(0).Page(kDiffusion).German("Umkehren"),
    Slider(274, "Offset", 125, 94, 0, 255, 128).Page(kDiffusion).German("Versatz"),
    Slider(275, "Density", 135, 94, 0, 255, 128).Page(kDiffusion).German("Dichte"),
    Slider(276, "Elliptical", 145, 94, 0, 100, 0).Page(kDiffusion).German("Elliptisch"),
    Slider(277, "Rotation", 155, 94, -180, 180, 0).Page(kDiffusion).German("Rotation"),
    // sheet Halo: Glow (group 19) and Vignette (group 20)
    Group(268, "Glow", 357, 52, 166, 70).PageSheetOnly(kHalo).German("Glühen"),
    ToolOption(362, 358, 62, "eyedropper_off.bmp", kHalo),
    Slider(121, "Intensity", 62, 92, 0, 100, 0).Page(kHalo).German("Intensität"),
    Slider(122, "Radius", 72, 92, 1, 100, 50).Page(kHalo).German("Radius"),
    Slider(235, "Exposure", 85, 92, -128, 128, 0).Page(kHalo).German("Belichtung"),
    Slider(32, "Limit", 98, 92, 0, 255, 48).Page(kHalo).German("Limit"),
    Slider(33, "Tone", 108, 92, 0, 255, 255).Page(kHalo).German("Ton"),
    EdgedSwatch(120, 359, 100, 14, 0xFFFFFF).Page(kHalo),
    Group(267, "Vignette", 357, 131, 166, 74).PageSheetOnly(kHalo).German("Vignette"),
    ToolOption(363, 358, 141, "cross_off.bmp", kHalo),
    Slider(28, "Intensity", 142, 92, 0, 100, 0).Page(kHalo).German("Intensität"),
    Slider(93, "Size", 152, 92, 1, 255, 128).Page(kHalo).German("Größe"),
    Slider(94, "Density", 162, 92, 0, 255, 128).Page(kHalo).German("Dichte"),
    Slider(95, "Shape", 172, 92, -100, 100, -100).Page(kHalo).German("Form"),
    Slider(96, "Rotation", 182, 92, -90, 90, 0).Page(kHalo).German("Rotation"),
    EdgedSwatch(119, 359, 159, 14, 0x000000).Page(kHalo),
    Check(236, "Invert", 405, 192, 43, 8).Both(0).Page(kHalo).German("Umkehren"),
    // sheet Detail: Paper (group 21) and Grain (group 22)
    Group(265, "Paper", 357, 52, 166, 43).PageSheetOnly(kDetail).German("Papier"),
    Slider(21, "Intensity", 62, 92, 0, 100, 0).Page(kDetail).German("Intensität"),
    Slider(23, "Gloss", 72, 92, 0, 100, 0).Page(kDetail).German("Glanz"),
    Slider(41, "Highlights", 82, 92, 0, 128, 64).Page(kDetail).German("Lichter"),
    Group(266, "Grain", 357, 107, 166, 89).PageSheetOnly(kDetail).German("Korn"),
    Slider(70, "Intensity", 117, 92, 0, 200, 0).Page(kDetail).German("Intensität"),
    Slider(71, "Size", 127, 92, 0, 40, 0).Divisor(10).Page(kDetail).German("Größe"),
    Check(304, "Scale to Image Size", 405, 137, 90, 10).Both(0).Page(kDetail),   // no language row
    Slider(134, "Color", 150, 92, 0, 100, 0).Page(kDetail).German("Farbe"),
    Button(90, "Rand", 355, 126, 25, 12).Value(1).Page(kDetail).German("Zufall"),   // a new grain texture
    Slider(72, "Highlights", 163, 92, -100, 100, 0).Page(kDetail).German("Lichter"),
    Slider(74, "Midtones ", 173, 92, -100, 100, 0).Page(kDetail).German("Mitteltöne"),
    Slider(73, "Shadows", 183, 92, -100, 100, 0).Page(kDetail).German("Schatten"),
    // sheet Frame (group 23); the frame's widths in tenths of a percent
    Slider(110, "Intensity", 52, 92, 0, 100, 0).Page(kFrame).German("Intensität"),
    Slider(66, "Outside", 65, 92, 0, 1000, 250).Divisor(10).Gamma(200).Page(kFrame).German("Außen"),
    Slider(65, "Inside", 75, 92, 0, 1000, 80).Divisor(10).Gamma(200).Page(kFrame).German("Innen"),
    Slider(69, "Border", 85, 92, 0, 1000, 20).Divisor(10).Gamma(200).Page(kFrame).German("Rand"),
    EdgedSwatch(29, 359, 67, 14, 0xFFFFFF).Page(kFrame),
    EdgedSwatch(68, 359, 82, 14, 0x000000).Page(kFrame),
    Check(285, "Border Only", 405, 95, 60, 8).Both(0).Page(kFrame).German("Nur Rand"),
    Combo(283, "None\nWave 1\nWave 2\nPetal 1\nPetal 2\nTriangle\nRandom", 405, 110, 50, 200)
        .Both(0)
        .Update()
        .Label("Edge")
        .Page(kFrame)
        .German("Aus\\Welle 1\\Welle 2\\Blatt 1\\Blatt 2\\Dreieck\\Zufall"),
    Check(284, "Rectangular", 465, 112, 60, 8).Both(0).Page(kFrame).German("Rechteckig"),
    Slider(264, "Outer Edge", 126, 92, 0, 100, 0).Page(kFrame).German("Muster Außen"),
    Slider(271, "Middle Edge", 136, 92, 0, 100, 0).Page(kFrame).German("Muster Mitte"),
    Slider(272, "Inner Edge", 146, 92, 0, 100, 0).Page(kFrame).German("Muster Innen"),
    Slider(273, "Size", 158, 92, 10, 1280, 160).Divisor(10).Gamma(310).Page(kFrame).German("Größe"),
    Slider(281, "Roundness", 168, 92, 10, 320, 10).Divisor(10).Page(kFrame).German("Rundung"),
    Slider(282, "Softness", 178, 92, -100, 100, 0).Page(kFrame).German("Weichheit"),
    Button(278, "Rand", 375, 190, 25, 12).Value(1).Page(kFrame).German("Zufall"),   // a new edge seed
    // the edge seed of the Random pattern, shown as its number
    Ctl(279, CK_EDIT, "0", 405, 191, 30, 10).ExStyle(EXSTYLE_CLIENTEDGE).Back(CT_COLOUR_OF(MAIN_TAB)).Page(kFrame),
    Text(290, "", 405, 203, 90, 8).Page(kFrame),   // "Frame Width: %d pixel" after each render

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
    MaskButton(17).Page(kBrush),   // no language row
    Slider(99, "Intensity", 69, 90, 0, 100, 100).Page(kBrush).German("Intensität"),
    Check(37, "Invert", 405, 80, 50, 8).Both(0).Page(kBrush).German("Umkehren"),
    Group(202, "Tool Settings", 357, 94, 166, 32).Page(kBrush).German("Werkzeugeinstellungen"),
    Slider(350, "Size", 104, 90, 1, 500, 50).Gamma(300).NoAction().Page(kBrush).German("Größe"),
    Slider(345, "Hardness", 114, 90, 0, 100, 50).NoAction().Page(kBrush).German("Härte"),
    Group(287, "Last Brush Stroke", 357, 134, 166, 50).Page(kBrush).German("Letzter Pinselstrich"),
    // the colour masking of the last stroke: six items side by side
    ListBar(378, " Off\n  +1\n  +2\n  +3\n  +4\n  +5", 405, 144, 93, 14)
        .Both(0)
        .Update()
        .ColumnWidth(15)
        .Label("Mask")
        .Page(kBrush)
        .German(" Aus\\  +1\\  +2\\  +3\\  +4\\  +5"),
    Check(379, "", 505, 144, 10, 8).Value(0).NoAction().Page(kBrush),
    EdgedSwatch(376, 360, 143, 13, 0xFF8000).Page(kBrush),
    Slider(346, "Amount", 156, 90, 0, 100, 0).Hidden().Page(kBrush).German("Stärke"),
    Slider(377, "Tolerance", 166, 90, -100, 100, 0).Hidden().Page(kBrush).German("Toleranz"),
    Slider(347, "Opacity", 157, 90, 0, 100, 100).Page(kBrush).German("Deckkraft"),
    Button(288, "Apply", 405, 169, 40, 12).Both(0).NoAction().Page(kBrush).German("Anwenden"),
    Button(289, "Remove", 450, 169, 40, 12).Both(0).NoAction().Page(kBrush).German("Entfernen"),
    // sheet Mask (group 25): only the Method combo shows until a method is chosen
    ToolOption(366, 359, 75, "eyedropper_off.bmp", kMaskSheet).Hidden(),
    ToolOption(367, 385, 133, "eyedropper_off.bmp", kMaskSheet).Hidden(),
    ToolOption(368, 359, 174, "eyedropper_off.bmp", kMaskSheet).Hidden(),
    ToolOption(369, 356, 51, "cross_off.bmp", kMaskSheet).Hidden(),
    MaskButton(16).Hidden().Page(kMaskSheet).German("M"),
    Combo(1, "Off\n----------------------------------------------------\nTonal\nLinear\nCircular", 405, 51, 50, 400)
        .Both(0)
        .Update()
        .Label("Method")
        .Page(kMaskSheet)
        .German("Aus\\----------------------------------------------------\\Tonal\\Linear\\Kreisförmig"),
    Check(58, "Color", 460, 53, 45, 8).Both(1).Hidden().Page(kMaskSheet).German("Farbe"),
    Slider(11, "Offset", 69, 94, 0, 255, 128).Hidden().Page(kMaskSheet).German("Versatz"),
    Slider(12, "Density", 79, 94, 0, 255, 128).Hidden().Page(kMaskSheet).German("Dichte"),
    Slider(13, "Ovality", 89, 94, 0, 100, 0).Hidden().Page(kMaskSheet).English("Elliptical").German("Elliptisch"),
    Slider(14, "Rotation", 99, 94, -180, 180, 0).Hidden().Page(kMaskSheet).German("Rotation"),
    Check(2, "Invert", 405, 109, 45, 8).Both(0).Hidden().Page(kMaskSheet).German("Umkehren"),
    Group(239, "Brightness", 357, 66, 166, 57).Hidden().Page(kMaskSheet).German("Helligkeit"),
    Combo(159, "Range\nTones", 405, 74, 50, 200)
        .Both(0)
        .Update()
        .Label("Type")
        .Hidden()
        .Page(kMaskSheet)
        .German("Umfang\\Töne"),
    Check(6, "Invert", 460, 76, 45, 8).Both(0).Hidden().Page(kMaskSheet).German("Umkehren"),
    Slider(9, "Limit", 90, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Limit"),
    Slider(8, "Tone", 100, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Ton"),
    Slider(87, "Highlights", 90, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Lichter"),
    Slider(86, "Midtones", 100, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Mitteltöne"),
    Slider(85, "Shadows", 110, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Schatten"),
    Group(237, "Color", 357, 127, 166, 33).Hidden().Page(kMaskSheet).German("Farbe"),
    EdgedSwatch(15, 360, 136, 20, 0xFF8000).Hidden().Page(kMaskSheet),
    Check(4, "Invert", 460, 135, 45, 8).Both(0).Hidden().Page(kMaskSheet).German("Umkehren"),
    Slider(18, "Limit", 145, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Limit"),
    Group(238, "Saturation", 357, 164, 166, 43).Hidden().Page(kMaskSheet).German("Sättigung"),
    Check(5, "Invert", 460, 172, 45, 8).Both(0).Hidden().Page(kMaskSheet).German("Umkehren"),
    Slider(7, "Limit", 184, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Limit"),
    Slider(10, "Tone", 194, 92, 0, 255, 0).Hidden().Page(kMaskSheet).German("Ton"),
    // sheet Fade (group 26)
    Slider(101, "Intensity", 52, 90, -100, 100, 0)
        .Page(kFade)
        .English("Main Intensity")
        .German("Hauptintensität"),
    Slider(203, "Luminance", 67, 90, -100, 100, 0).Page(kFade).German("Luminanz"),
    Slider(204, "Color", 77, 90, -100, 100, 0).Page(kFade).German("Farbe"),
    Slider(241, "Lightness", 89, 90, -100, 100, 0).Page(kFade).German("Helligkeit (L)"),
    Slider(205, "Saturation", 99, 90, -100, 100, 0).Page(kFade).German("Sättigung"),

    // ---------------------------------------------------------------- info tab (right, bottom)
    Tab(INFO_TAB, "Help\nNavigator\nHisto\nInfo\nPrefs", 353, 217, 174, 93)
        .Value(0)
        .Anchors(BOTTOM_RIGHT)
        .German("Hilfe\\Navigator\\Histo\\Info\\Prefs"),
    // the panel-order toggle (on no sheet): arrow up while the info tab is below the main tab
    Picture(325, 515, 218, 10, 10, "arrow_up.bmp").Anchors(BOTTOM_RIGHT),
    // Help page: the hover help on a white frame, and the box that stops its updates
    Text(327, "", 355, 231, 170, 76).Back(0xFFFFFF).TextColour(0).Anchors(BOTTOM_RIGHT).Sheet(kHelp),
    Text(326,
         "This text box displays useful information when moving the mouse over a control or when creating a "
         "sample area on the preview. If you know Grisella very well, you can deactivate the check box at the "
         "right bottom to keep this text box from updating.",
         357, 232, 165, 74)
        .Back(0xFFFFFF)
        .TextColour(0)
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kHelp),
    Check(328, "", 514, 298, 9, 9).Both(1).NoAction().Anchors(BOTTOM_RIGHT).Sheet(kHelp),
    // Navigator and Histo pages
    OwnerDrawn(337, 357, 233, 165, 74)
        .Flags(CTF_MOVE_EVENTS | CTF_DRAW_EVENTS)
        .Back(CT_SYSTEM_COLOUR(SYSTEM_COLOUR_BUTTON_FACE))
        .NoAction()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kNavigator),
    OwnerDrawn(332, 354, 233, 171, 58)
        .Flags(CTF_DRAW_EVENTS)
        .Back(CT_SYSTEM_COLOUR(SYSTEM_COLOUR_BUTTON_FACE))
        .NoAction()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kHisto),
    Combo(312,
          "RGB\nIntensity\nLuminosity\nRed\nGreen\nBlue\nHue\nSaturation\nLightness\nColors\nCyan\nMagenta\nYellow\n"
          "Black\nWhite",
          357, 293, 40, 200)
        .Both(9)
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kHisto)
        .German("RGB\\Intensität\\Luminanz\\Rot\\Grün\\Blau\\Farbton\\Sättigung\\Helligkeit\\Farben\\Cyan\\"
                "Magenta\\Gelb\\Schwarz\\Weiss"),
    Combo(314, "Filled\nGradient\nLine\nDot", 482, 293, 40, 200)
        .Both(0)
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kHisto)
        .German("Gefüllt\\Gradient\\Linie\\Punkt"),
    Check(334, "Zoom", 402, 296, 33, 8).Both(1).NoAction().Anchors(BOTTOM_RIGHT).Sheet(kHisto).German("Zoom"),
    Check(330, "No Gaps", 436, 296, 43, 8).Both(0).NoAction().Anchors(BOTTOM_RIGHT).Sheet(kHisto).German(
        "Lückenlos"),
    // Info page: blown highlights, the colour under the pointer, its readouts, the image
    Check(316, "Show Blown Highlights", 358, 237, 138, 8)
        .Both(0)
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kInfo)
        .German("Zeige Überbelichtung"),
    Swatch(317, 357, 262, 18, 18, 0x808080)
        .Range(0, COLOUR_RANGE_MAX)
        .NoHover()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kInfo),
    Text(318, "RGB: 0,0,0", 377, 262, 100, 10)
        .Back(CT_COLOUR_OF(INFO_TAB))
        .NoHover()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kInfo)
        .German("RGB: 0,0,0"),
    Text(319, "HSL: 0,0,0", 377, 272, 100, 10)
        .Back(CT_COLOUR_OF(INFO_TAB))
        .NoHover()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kInfo)
        .German("HSL: 0,0,0"),
    Text(336, "x: 0\ny: 0", 482, 262, 35, 20)
        .Back(CT_COLOUR_OF(INFO_TAB))
        .NoHover()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kInfo),
    Text(320, "", 357, 285, 160, 20).NoHover().Anchors(BOTTOM_RIGHT).Sheet(kInfo),
    // Prefs page
    Combo(322, "Default Settings\nPrevious Settings\nOwn Defaults\nLogged Settings", 405, 234, 70, 200)
        .Both(1)
        .Label("On Start Up")
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Standardwerte\\Vorherige Werte\\Eigene Werte\\Geloggte Werte"),
    Combo(338, "English\nGerman", 405, 248, 70, 200)
        .Both(0)
        .Label("Language")
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Englisch\\Deutsch"),
    Combo(381,
          "None\nSliders Only\nLightroom\nPhotoshop Dark\nPhotoshop Light\nPhotoshop Classic\nElements Light\n"
          "Elements Dark\nPaintShop Dark\nPaintShop Medium\nPaintShop Light\nPaintShop Blue\nAero Dark\nAero Light\n"
          "Vimbrel Medium",
          405, 262, 70, 200)
        .Label("Skin")
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Aus\\Nur Regler\\Lightroom\\Photoshop Dunkel\\Photoshop Hell\\Photoshop Klassisch\\Elements Hell\\"
                "Elements Dunkel\\PaintShop Dunkel\\PaintShop Mittel\\PaintShop Hell\\PaintShop Blau\\Aero Dunkel\\"
                "Aero Hell\\Vimbrel Medium"),
    Text(321, "Preview:", 485, 234, 34, 10)
        .Flags(CTF_TEXT_CENTER)
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Vorschau:"),
    // the preview's background: the button face colour as value and background
    Swatch(323, 495, 244, 15, 15, CT_SYSTEM_COLOUR(SYSTEM_COLOUR_BUTTON_FACE))
        .Range(0, COLOUR_RANGE_MAX)
        .ExStyle(EXSTYLE_CLIENTEDGE)
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs),
    Check(375, "Host Color Dialog", 450, 278, 70, 8)
        .Both(0)
        .NoAction()
        .Hidden()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Gast-Farbdialog"),
    // shown disabled on a one-processor machine (the builder)
    Check(329, "Multi-CPU Off", 358, 288, 90, 8).Both(0).Anchors(BOTTOM_RIGHT).Sheet(kPrefs).German("Multi-CPU Aus"),
    Check(372, "Anti-Aliased Curve", 450, 288, 73, 8)
        .Both(1)
        .NoAction()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Weiche Kurve"),
    Check(333, "Instant Preview", 358, 298, 70, 8)
        .Both(1)
        .NoAction()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Sofort-Vorschau"),
    Check(335, "Log Settings", 450, 298, 60, 8)
        .Both(0)
        .NoAction()
        .Anchors(BOTTOM_RIGHT)
        .Sheet(kPrefs)
        .German("Werte Loggen"),

    // ---------------------------------------------------------------- bottom row (no sheet)
    Check(339, "Preview", 3, 317, 45, 8).Value(1).Anchors(BOTTOM_LEFT).German("Vorschau"),
    Ctl(394, CK_PROGRESS, "", 52, 317, 68, 9).Anchors(BOTTOM_LEFT),   // the template's progress bar
    Text(315, "", 56, 317, 60, 10).Flags(CTF_TEXT_CENTER).Anchors(BOTTOM_LEFT),   // the render time
    Combo(39,
          "Split View Off\n------------------------------\nRight View\nLeft View\nBottom View\nTop View", 132,
          315, 65, 200)
        .Both(0)
        .Update()
        .Anchors(BOTTOM_CENTRE)
        .German("Split View Aus\\------------------------------\\Rechts\\Links\\Unten\\Oben"),
    Check(136, "Multi", 200, 317, 37, 8).Value(0).Anchors(BOTTOM_CENTRE).German("Multi"),
    Button(138, "Fit", 239, 315, 23, 13).Value(0).Anchors(BOTTOM_RIGHT).German("Pass."),
    Button(139, "100%", 266, 315, 23, 13).Value(0).Anchors(BOTTOM_RIGHT),
    // the template's zoom group gives way to the product's buttons 91, 92 and combo 129
    Ctl(392, CK_ZOOM, "", -1, -1, -1, -1).Hidden().Anchors(BOTTOM_RIGHT),
    Button(91, "-", 292, 315, 11, 13).Anchors(BOTTOM_RIGHT).German("-"),
    Combo(129,
          "3200%\n1600%\n1200%\n800%\n700%\n600%\n500%\n400%\n300%\n200%\n---------------\n100%\n50%\n33%\n25%\n"
          "20%\n16%\n14%\n12%\n11%\n10%\n9%\n8%\n7%\n6%\n---------------\nFit",
          304, 315, 33, 200)
        .Both(26)
        .Update()
        .Anchors(BOTTOM_RIGHT)
        .German("3200%\\1600%\\1200%\\800%\\700%\\600%\\500%\\400%\\300%\\200%\\---------------\\100%\\50%\\33%\\"
                "25%\\20%\\16%\\14%\\12%\\11%\\10%\\9%\\8%\\7%\\6%\\---------------\\Passend"),
    Button(92, "+", 338, 315, 11, 13).Anchors(BOTTOM_RIGHT).German("+"),
    Button(98, "?", 404, 313, 15, 15).Anchors(BOTTOM_RIGHT),   // the manual
    Button(398, "Cancel", 428, 313, 40, 15).Anchors(BOTTOM_RIGHT).German("Abbruch"),
    Button(399, "OK", 472, 313, 40, 15).Anchors(BOTTOM_RIGHT).German("OK"),
    // the preview switch that the colour dialog with live preview is given
    Check(374, "", -1, -1, -1, -1).Value(1).NoHover().Hidden(),
};

// Without visual styles the menu bar and the preview tabs sit lower, and the preset-menu
// buttons take the classic bitmap.
constexpr ClassicVariant kClassic[] = {
    {357, {5, 5, 130, 14}, nullptr},
    {141, {-1, 9, -1, -1}, nullptr},
    {313, {}, "buttonmenu_simple2.bmp"},
    {160, {}, "buttonmenu_simple2.bmp"},
    {161, {}, "buttonmenu_simple2.bmp"},
    {162, {}, "buttonmenu_simple2.bmp"},
    {164, {}, "buttonmenu_simple2.bmp"},
    {163, {}, "buttonmenu_simple2.bmp"},
};

// By page of the main tab: 0 Presets, 1 FX1, 2 Select, 3 Main, 4 FX2, 5 Mask.
constexpr int kPageMenuButtons[6] = {313, 163, 161, 160, 164, 162};
constexpr int kPageListBars[6] = {-1, 354, 353, 352, 355, 356};

} // namespace

const EffectsWindow kBlackWhiteWindow = {
    kControls,
    CountOf(kControls),
    kClassic,
    sizeof kClassic / sizeof kClassic[0],
    MAIN_TAB,
    INFO_TAB,
    {0, 1, 2, 3, 4, 5},
    kPageMenuButtons,
    kPageListBars,
    0,     // Mode combo
    338,   // language combo
    // long texts in array 24 (rows 0..415), short texts in 25 (0..175), files read into 99;
    // the preview tabs 141 take the language's width
    {24, 25, 99, 141, 415, 175},
    126,   // the "-" button of the preset list: visual styles on Windows Vista or later
    329,   // "Multi-CPU Off"
};
