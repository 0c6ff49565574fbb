// The filter window of the effects products as data: each product's control table (one row a
// control, in creation order, with the captions of its language files) and the few entries
// that differ by product, walked by one builder (BuildEffectsControls). The rows and the row
// makers use no Win32 types, so that a native build tool can read the same table and write
// the language files from it (tools/write_caption_files.cpp).
#pragma once
#include <stddef.h>
#include <string>

#include "framework/control_table.h"

// One control: its row (what BuildControls sets) and its rows in the caption files
// "ENGLISHCONTROLS.TXT" and "GERMANCONTROLS.TXT", items joined by backslashes as the files
// hold them. german null: the control has no caption row and keeps its text in both
// languages. english null: the English row is the control's text; a control whose English
// row differs (other items, an item more or fewer) gives it here.
struct EffectsControl {
    ControlRow row;
    const char *german = nullptr;
    const char *english = nullptr;
};

// A place or bitmap that a control takes instead of its row's when visual styles are off.
struct ClassicVariant {
    int n;
    ControlPlace place;        // -1 fields keep the row's
    const char *image;         // null keeps the row's
};

// The pages of the main tab, by what they show (the two products order them differently).
struct EffectsPages {
    int presets, fx1, select, main, fx2, mask;
};

// The language files' part of the window: the arrays that LoadLanguageTexts fills and the
// rows it reads (the caption rows come from the control table).
struct EffectsLanguage {
    int textArray;         // LanguageTextTable
    int shortTextArray;    // ShortTextTable
    int scratchArray;      // one file while it is read
    int widthControl;      // the control whose width follows the language
    int maxText, maxShortText;
};

struct EffectsWindow {
    const EffectsControl *controls;
    size_t controlCount;
    const ClassicVariant *classic;
    size_t classicCount;
    int mainTab, infoTab;
    EffectsPages pages;
    const int *pageMenuButtons;   // per page of the main tab: its preset-menu button
    const int *pageListBars;      // per page: its list bar of sheets (-1: none)
    int modeCombo, languageCombo;
    EffectsLanguage language;
    int vistaStylesOnly;   // shown only with visual styles on Windows Vista or later (-1 none)
    int multiCpuSwitch;    // shown disabled on a one-processor machine (-1 none)
};

template <size_t N>
constexpr size_t CountOf(const EffectsControl (&)[N])
{
    return N;
}

// The effects product's row of control n, null when it has none.
inline const EffectsControl *FindEffectsControl(const EffectsWindow &window, int n)
{
    for (size_t i = 0; i < window.controlCount; i++)
        if (window.controls[i].row.n == n)
            return &window.controls[i];
    return nullptr;
}
// The control's row in the English (german 0) or German caption file as the file holds it:
// items joined by backslashes. False when the control has no row.
inline bool EffectsCaptionRow(const EffectsControl &control, int german, std::string *out)
{
    if (!control.german)
        return false;
    *out = german ? control.german : control.english ? control.english : control.row.text;
    for (char &c : *out)
        if (c == '\n')
            c = '\\';
    return true;
}

// ------------------------------------------------------------------ row makers
//
// The conventions of the control tables, written once: each maker gives a kind its window
// style, action and usual size; the chained setters add what a row's notes say. A table row
// reads like a line of the control list, for example
//   Slider(19, "Intensity", 159, 94, -100, 100, 0).Page(kToneSheet).German("Intensität")

// Window styles and colours that the rows use (their Win32 values).
enum : int {
    STYLE_AUTOCHECKBOX = 0x3,      // BS_AUTOCHECKBOX
    STYLE_DROPDOWNLIST = 0x3,      // CBS_DROPDOWNLIST
    STYLE_GROUPBOX = 0x7,          // BS_GROUPBOX
    STYLE_OWNERDRAW_BUTTON = 0xB,  // BS_OWNERDRAW
    STYLE_OWNERDRAW_STATIC = 0xD,  // SS_OWNERDRAW
    STYLE_NOTIFY = 0x100,          // SS_NOTIFY
    STYLE_PUSHLIKE = 0x1000,       // BS_PUSHLIKE
    STYLE_SINGLESEL = 0x4,         // LVS_SINGLESEL
    STYLE_HSCROLL = 0x100000,      // WS_HSCROLL
    STYLE_VSCROLL = 0x200000,      // WS_VSCROLL
    STYLE_BORDER = 0x800000,       // WS_BORDER
    EXSTYLE_DLGMODALFRAME = 0x1,   // WS_EX_DLGMODALFRAME
    EXSTYLE_CLIENTEDGE = 0x200,    // WS_EX_CLIENTEDGE
    EXSTYLE_STATICEDGE = 0x20000,  // WS_EX_STATICEDGE
    SYSTEM_COLOUR_WINDOW = 5,      // COLOR_WINDOW
    SYSTEM_COLOUR_BUTTON_FACE = 15,  // COLOR_BTNFACE
    COLOUR_RANGE_MAX = 16777215,   // a colour box's range: every 0x00BBGGRR
};

// The x of every slider and of most controls beside the slider column.
enum : int { SLIDER_X = 405, SLIDER_HEIGHT = 8, SLIDER_WIDTH_DEFAULT = 90 };

struct Ctl : EffectsControl {
    constexpr Ctl(int n, int kind, const char *text, int x, int y, int w, int h, int style = 0)
        : EffectsControl{ControlRow{n, kind, text, ControlPlace{x, y, w, h}, {}, 0, {}, CT_UNSET, CT_UNSET,
                                    CT_UNSET, CT_UNSET, {}, 0, nullptr, nullptr, style}}
    {
    }
    // The value set at creation and the default (CT_UNSET: none set).
    constexpr Ctl Value(int value, int defaultValue = CT_UNSET) const
    {
        Ctl c = *this;
        c.row.value = value;
        c.row.defaultValue = defaultValue;
        return c;
    }
    // Value and default both.
    constexpr Ctl Both(int value) const { return Value(value, value); }
    constexpr Ctl Range(int min, int max) const
    {
        Ctl c = *this;
        c.row.range = ControlRange{min, max};
        return c;
    }
    constexpr Ctl Divisor(int divisor) const { return With(&ControlRow::divisor, divisor); }
    // A slider's value box w units wide (9 high) in place of 18, where its widest value
    // ("100.0") needs the room.
    constexpr Ctl Box(int w) const
    {
        Ctl c = *this;
        c.row.valueBox = ControlBoxSize{w, 9};
        return c;
    }
    constexpr Ctl Gamma(int gamma) const { return With(&ControlRow::gamma, gamma); }
    // On a sheet, without a home place (the top bar, Presets page, info tab, bottom row).
    constexpr Ctl Sheet(ControlSheet sheet) const
    {
        Ctl c = *this;
        c.row.sheet = sheet;
        return c;
    }
    // On a sheet of an effect page: the sheet is its home sheet, its x, y its home place.
    constexpr Ctl Page(ControlSheet sheet) const { return Sheet(sheet).Flags(CTF_HOME); }
    // On a sheet of an effect page with the sheet as home but no home place.
    constexpr Ctl PageSheetOnly(ControlSheet sheet) const { return Sheet(sheet).Flags(CTF_HOME_SHEET); }
    constexpr Ctl Flags(int flags) const
    {
        Ctl c = *this;
        if (flags & (CTF_HOME_SHEET | CTF_HOME_SIZE))
            c.row.flags &= ~CTF_HOME;
        c.row.flags |= flags;
        return c;
    }
    // A slider whose label needs more room than the slider column leaves in the system's
    // font: the slider starts dx units further right and keeps its right end, so its value
    // box stays in the column.
    constexpr Ctl LabelRoom(int dx) const
    {
        Ctl c = *this;
        ControlPlace &p = c.row.place;
        p.w = (p.w < 0 ? SLIDER_WIDTH_DEFAULT : p.w) - dx;
        p.h = p.h < 0 ? SLIDER_HEIGHT : p.h;
        p.x += dx;
        return c;
    }
    constexpr Ctl Hidden() const { return Flags(CTF_HIDDEN); }
    constexpr Ctl NoHover() const { return Flags(CTF_NO_HOVER); }
    constexpr Ctl Update() const { return Flags(CTF_UPDATE); }
    constexpr Ctl NoAction() const { return Flags(CTF_NO_ACTION); }
    constexpr Ctl Anchors(int anchors) const { return With(&ControlRow::anchors, anchors); }
    constexpr Ctl Label(const char *label) const
    {
        Ctl c = *this;
        c.row.label = label;
        return c;
    }
    constexpr Ctl AddStyle(int bits) const { return With(&ControlRow::style, row.style | bits); }
    constexpr Ctl ExStyle(int bits) const { return With(&ControlRow::exStyle, row.exStyle | bits); }
    constexpr Ctl Back(int colour) const { return With(&ControlRow::backColor, colour); }
    constexpr Ctl TextColour(int colour) const { return With(&ControlRow::textColor, colour); }
    constexpr Ctl Font(int slot) const { return With(&ControlRow::fontSlot, slot); }
    constexpr Ctl ColumnWidth(int dialogUnits) const { return With(&ControlRow::columnWidth, dialogUnits); }
    constexpr Ctl Image(const char *bitmap) const
    {
        Ctl c = *this;
        c.row.image = bitmap;
        return c;
    }
    constexpr Ctl German(const char *text) const
    {
        Ctl c = *this;
        c.german = text;
        return c;
    }
    // The English caption row where it differs from the text BuildControls sets.
    constexpr Ctl English(const char *text) const
    {
        Ctl c = *this;
        c.english = text;
        return c;
    }

private:
    constexpr Ctl With(int ControlRow::*field, int value) const
    {
        Ctl c = *this;
        c.row.*field = value;
        return c;
    }
};

// Sliders: x 405, height 8 (a width of 90 is the kind's default size), range, value and
// default together; the value box of 18 x 9 is the walker's.
constexpr Ctl Slider(int n, const char *caption, int y, int width, int min, int max, int defaultValue)
{
    return Ctl(n, CK_SLIDER, caption, SLIDER_X, y, width == SLIDER_WIDTH_DEFAULT ? -1 : width,
               width == SLIDER_WIDTH_DEFAULT ? -1 : SLIDER_HEIGHT)
        .Range(min, max)
        .Both(defaultValue)
        .Update();
}
constexpr Ctl Check(int n, const char *caption, int x, int y, int w, int h)
{
    return Ctl(n, CK_CHECKBOX, caption, x, y, w, h, STYLE_AUTOCHECKBOX);
}
constexpr Ctl Combo(int n, const char *items, int x, int y, int w, int listHeight)
{
    return Ctl(n, CK_COMBOBOX, items, x, y, w, listHeight, STYLE_DROPDOWNLIST);
}
constexpr Ctl Button(int n, const char *caption, int x, int y, int w, int h)
{
    return Ctl(n, CK_BUTTON, caption, x, y, w, h);
}
constexpr Ctl Group(int n, const char *caption, int x, int y, int w, int h)
{
    return Ctl(n, CK_GROUPBOX, caption, x, y, w, h, STYLE_GROUPBOX).NoAction();
}
constexpr Ctl Text(int n, const char *caption, int x, int y, int w, int h)
{
    return Ctl(n, CK_TEXT, caption, x, y, w, h);
}
constexpr Ctl OwnerDrawn(int n, int x, int y, int w, int h)
{
    return Ctl(n, CK_OWNERDRAW, "", x, y, w, h, STYLE_OWNERDRAW_BUTTON);
}
// A colour swatch: an owner-drawn button whose value is its colour, shown as its background;
// no default.
constexpr Ctl Swatch(int n, int x, int y, int w, int h, int colour)
{
    return OwnerDrawn(n, x, y, w, h).Value(colour).Flags(CTF_COLOUR_BOX);
}
// A picture button with its bitmap (loaded with option 66).
constexpr Ctl Picture(int n, int x, int y, int w, int h, const char *bitmap)
{
    Ctl c = Ctl(n, CK_IMAGE, "", x, y, w, h, STYLE_OWNERDRAW_STATIC | STYLE_NOTIFY).Image(bitmap);
    c.row.imageOption = 66;
    return c;
}
// A list bar (a row of sub-tabs): bordered (the border added after creation, so that a label
// stands beside it without a frame of its own), on the window colour, value 0 without
// default, no action.
constexpr Ctl ListBar(int n, const char *items, int x, int y, int w, int h)
{
    return Ctl(n, CK_LISTBAR, items, x, y, w, h)
        .Flags(CTF_ADD_BORDER)
        .Back(CT_SYSTEM_COLOUR(SYSTEM_COLOUR_WINDOW))
        .Value(0)
        .NoAction();
}
constexpr Ctl Tab(int n, const char *items, int x, int y, int w, int h)
{
    return Ctl(n, CK_TAB, items, x, y, w, h);
}

// ------------------------------------------------------------------ the builder

struct EffectsProfile;
struct FilterState;

// BuildControls of an effects product: the window set-up (font slot 0 "WebDings", or
// "Marlett" where that face is missing, for the Reset menu's arrow; the title
// in InfoStrings slot 2, the dialog's theme mode, placement and window boxes, the preview's
// place and events), every row of the product's table in order with the variants of the
// system it runs on (the classic places and bitmaps without visual styles, the control that
// needs visual styles on Windows Vista or later, the processor switch on one processor), then
// the closing pass for classic or older systems: sliders 7 high, list bars with an edge
// instead of a border and 2 units wider. Returns 1.
int BuildEffectsControls(FilterState *state, const EffectsProfile &profile);
