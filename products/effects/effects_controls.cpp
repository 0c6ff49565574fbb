#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/controls_internal.h"
#include "framework/parameter_block.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "imaging/threads.h"

#include <stdio.h>

namespace {

// The system the window opens on: which variant of a row applies.
struct System {
    bool visualStyles;   // AreVisualStylesActive
    bool vista;          // Windows Vista or later
    bool oneProcessor;
};

ControlRow RowForSystem(const EffectsWindow &window, const ControlRow &given, const System &system)
{
    ControlRow row = given;
    if (!system.visualStyles)
        for (size_t i = 0; i < window.classicCount; i++) {
            const ClassicVariant &v = window.classic[i];
            if (v.n != row.n)
                continue;
            if (v.place.x >= 0) row.place.x = v.place.x;
            if (v.place.y >= 0) row.place.y = v.place.y;
            if (v.place.w >= 0) row.place.w = v.place.w;
            if (v.place.h >= 0) row.place.h = v.place.h;
            if (v.image)
                row.image = v.image;
        }
    if (row.n == window.vistaStylesOnly && !(system.visualStyles && system.vista))
        row.flags |= CTF_HIDDEN;
    if (row.n == window.multiCpuSwitch && system.oneProcessor)
        row.flags |= CTF_DISABLED;
    return row;
}

// The Reset menu's arrow: "6" in font slot 0.
constexpr int kResetArrow = 324;

// The face of the Reset menu's arrow: "6" is a down triangle in WebDings; where that face is
// not installed, in Marlett, which draws the same triangle for "6", rather than the digit in
// whatever face the system would substitute.
const char *ArrowFace()
{
    return IsFontFaceInstalled("Webdings") ? "WebDings" : "Marlett";
}

// Where neither symbol face is installed (a bare Wine prefix has neither), the button shows
// the down triangle as the character of that name, which the ordinary faces draw; the
// control keeps its text "6".
void ShowArrowWithoutSymbolFace()
{
    if (IsFontFaceInstalled("Webdings") || IsFontFaceInstalled("Marlett"))
        return;
    if (HWND arrow = controls::MainWindow(kResetArrow))
        SetWindowTextW(arrow, L"\u25BC");
}

// Without visual styles, or before Windows Vista: sliders one unit lower, list bars with an
// edge instead of their border and two units wider.
void AdjustForClassicSystems(const System &system)
{
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        const ControlEntry &c = gParameterBlock->controls[n];
        if (!c.inUse)
            continue;
        if (c.kind == CK_SLIDER) {
            SetControlPosition(n, -1, -1, -1, 7);
        } else if (c.kind == CK_LISTBAR) {
            RemoveControlStyle(n, WS_BORDER);
            AddControlExStyle(n, system.visualStyles ? WS_EX_CLIENTEDGE : WS_EX_STATICEDGE);
            SetControlPosition(n, -1, -1, GetControlPosition(n, 2) + 2, -1);
        }
    }
}

} // namespace

int BuildEffectsControls(FilterState *state, const EffectsProfile &profile)
{
    const EffectsWindow &window = *profile.window;

    // the window set-up
    SetFontSlot(0, 16, 0, 0, ArrowFace());
    snprintf(state->infoStrings[2], sizeof state->infoStrings[2], "%s", profile.title);
    SetDialogThemeMode(1);
    PlaceFilterWindow(0, -1, -1, -1, -1);
    AddFilterWindowStyle(WS_MAXIMIZEBOX);
    AddFilterWindowStyle(WS_MINIMIZEBOX);
    SetControlProperties(HC_PREVIEW, CP_DRAW_EVENTS | CP_HOVER_EVENTS | CP_MENU_EVENTS);
    SetControlPosition(HC_PREVIEW, 5, 22, 340, 287);

    const System system = {AreVisualStylesActive() != 0, GetWindowsVersionClass() > 10, GetCpuCount() == 1};
    for (size_t i = 0; i < window.controlCount; i++)
        CreateControlFromRow(RowForSystem(window, window.controls[i].row, system));

    if (!(system.visualStyles && system.vista))
        AdjustForClassicSystems(system);
    ShowArrowWithoutSymbolFace();
    return 1;
}
