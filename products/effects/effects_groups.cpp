/*
 * Looks up effect groups in the table of a product's profile and arranges the controls of the main
 * tab around them. The lookups go through GetEffectGroup, which turns a missing table or a bad
 * number into null, so they answer with an empty result instead of failing. The layout functions
 * keep no record of their own: they read current control values, owners and positions, change them
 * and read them again, so the order of their steps matters. The versions without a profile use the
 * bound one.
 */
#include "products/effects/effects_groups.h"
#include "products/effects/effects_code_page.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "host/views.h"

// Starts at 0. It is used as an index into the curve arrays, so it has to stay within 0 to
// EFFECTS_CURVES - 1.
int gCurveGroup;

namespace {

// The controls of the main tab's surroundings that LayoutInfoPanel places.
enum InfoPanelControl {
    IP_HELP_TEXT = 326,
    IP_HELP_CHECK = 328,
    IP_OK = 399,
    IP_LOWEST_ROW = 22,            // the Exposure slider, the lowest row of the effect pages
};
enum InfoTabPage { INFO_HELP = 0, INFO_NAVIGATOR = 1, INFO_HISTO = 2 };

// The group combo's Prev and Next buttons, which stay on the group panel with it.
enum { GROUP_PREV = 305, GROUP_NEXT = 306 };
// The Main page's list bar of sheets (Tone, Color, RGB, Saturation).
enum { MAIN_SHEETS = 352 };

int Y(int n) { return GetControlPosition(n, 1); }
int H(int n) { return GetControlPosition(n, 3); }

// Covers the tab, the order toggle and the controls whose owner is the tab, since these have to
// move as one block.
bool OnInfoTab(int n)
{
    return n == EC_INFO_TAB || n == EC_PANEL_ORDER || GetSheetOwner(n, 0) == EC_INFO_TAB;
}

} // namespace

// A row that is found can still belong to an empty group, so callers check its count or key
// themselves.
const EffectGroupRow *GetEffectGroup(const EffectsProfile &profile, int group)
{
    if (!profile.groups || !profile.groups->rows || group < 0 || group >= EFFECT_GROUPS)
        return nullptr;
    return &profile.groups->rows[group];
}

int GetQuickPanelCount(const EffectsProfile &profile, int group)
{
    const EffectGroupRow *row = GetEffectGroup(profile, group);
    if (!row)
        return 0;
    return row->quick < row->saved.count ? row->quick : row->saved.count;
}

const char *GetGroupDisplayName(const EffectsProfile &profile, int group, int german)
{
    const EffectGroupRow *row = GetEffectGroup(profile, group);
    if (!row)
        return "";
    return WindowsTextOf(german ? row->german : row->english);
}

// Searches the saved controls only, so a control listed just among a group's extra ones gives -1.
int FindGroupOfControl(const EffectsProfile &profile, int n)
{
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        const EffectGroupRow *row = GetEffectGroup(profile, g);
        for (int i = 0; row && i < row->saved.count; i++)
            if (row->saved.ids[i] == n)
                return g;
    }
    return -1;
}

int MapGroupListIndex(int index, int toList)
{
    const int d = toList ? 1 : -1;
    if (index >= 7)
        index += d;
    // This tests the index already shifted above. Group 23 becomes 24 and stays, while group 24
    // becomes 25 and then 26; backwards, row 26 becomes 25 and then 24, and row 24 stops at 23.
    if (index > 24)
        index += d;
    return index;
}

// Callers have to expect -1, for instance on a Color sheet other than the first two, before they
// use the result as a curve index.
int CurveOfMainSheets()
{
    const int main = GetControlValue(MAIN_SHEETS), colour = GetControlValue(EC_MAIN_COLOUR_SHEETS),
              rgb = GetControlValue(EC_MAIN_RGB_SHEETS);
    if (main == 0)
        return 0;
    if (main == 1 && (colour == 0 || colour == 1))
        return 1 + colour;
    if (main == 2 && rgb >= 0 && rgb <= 2)
        return 3 + rgb;
    if (main == 3)
        return 6;
    return -1;
}

// Finds the controls by where they stand now, not by a group's list, so it also clears the panel
// when the group shown before is unknown. Does nothing for a profile without a group panel.
void RestoreGroupPanelControls(const EffectsProfile &profile)
{
    if (!profile.groups || !profile.window || profile.groups->panelPage < 0)
        return;
    const int tab = profile.window->mainTab, page = profile.groups->panelPage;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        if (n == EC_GROUP_COMBO || n == GROUP_PREV || n == GROUP_NEXT)
            continue;
        if (GetSheetOwner(n, 0) != tab || GetSheetOwner(n, 1) != page)
            continue;
        PutControlOnSheet(n, GetHomeSheet(n, 0), GetHomeSheet(n, 1));
        SetControlPosition(n, -1, GetControlHomeRect(n, 1), -1, -1);
    }
}

void SelectGroupForCrossTool(const EffectsProfile &profile)
{
    const EffectGroups *groups = profile.groups;
    if (!groups || !groups->SelectGroup)
        return;
    const int t = GetControlValue(groups->crossTool);
    // Values 1 to 6 are looked up in the target table, whose entry 0 is not read here; any other
    // value is already a group number.
    const int group = t >= 1 && t <= 6 ? groups->crossTargetGroups[t] : t;
    groups->SelectGroup(group, 1);
    // the two mask targets (a larger value is a group number and leaves the method alone)
    if (t == 5 || t == 6) {
        // Read before the new method is set, because the commit event carries the old value.
        const int previous = GetControlValue(groups->maskMethod);
        SetControlValue(groups->maskMethod, t == 5 ? 3 : 4);
        DispatchControlEvent(groups->maskMethod, EV_COMMAND, previous);
        DoControlAction(ACT_UPDATE_PREVIEW);
    }
}

// The main tab is sized first, since the info tab's place below it is worked out from the new
// height. Without relayout only the size changes.
void LayoutInfoPanel(const EffectsProfile &profile, int relayout, int previousPage)
{
    const int page = GetControlValue(EC_MAIN_TAB);
    const int aboveMainTab = GetControlValue(EC_PANEL_ORDER);
    int height = -1;
    // Page 0 fills the space down to the OK button, less the info tab when that stands below. With
    // OK at 700, the main tab at 100 and an info tab 200 high, the height is 392; the info tab
    // then starts at 497 and ends 3 pixels above OK.
    if (page == 0)
        height = aboveMainTab ? Y(IP_OK) - Y(EC_MAIN_TAB) - 5 : Y(IP_OK) - H(EC_INFO_TAB) - Y(EC_MAIN_TAB) - 8;
    else if (previousPage == 0)
        height = Y(IP_LOWEST_ROW) + H(IP_LOWEST_ROW) - Y(EC_MAIN_TAB) + 5;
    if (height >= 0)
        SetControlPosition(EC_MAIN_TAB, -1, -1, -1, height);
    if (!relayout)
        return;

    if (aboveMainTab) {
        for (int n = 0; n < CONTROL_SLOTS; n++)
            if (OnInfoTab(n))
                SetControlAnchor(n, AF_RIGHT);
    } else {
        // The distance that brings the info tab to 5 pixels below the main tab; 0 means that it is
        // already there.
        const int d = Y(EC_MAIN_TAB) + H(EC_MAIN_TAB) - Y(EC_INFO_TAB) + 5;
        if (d != 0) {
            // the info tab and what stands on it move together: measure every y first
            static int ys[CONTROL_SLOTS];
            for (int n = 0; n < CONTROL_SLOTS; n++)
                ys[n] = OnInfoTab(n) ? Y(n) : 0;
            for (int n = 0; n < CONTROL_SLOTS; n++) {
                if (!OnInfoTab(n))
                    continue;
                SetControlPosition(n, -1, ys[n] + d, -1, -1);
                SetControlAnchor(n, page == 0 ? AF_RIGHT | AF_BOTTOM : AF_RIGHT);
            }
        }
        if (page == 0 || previousPage == 0) {
            RedrawControl(EC_INFO_TAB, 0);
            RedrawControl(EC_PANEL_ORDER, 0);
        }
        const int infoPage = GetControlValue(EC_INFO_TAB);
        if (infoPage == INFO_NAVIGATOR) {
            DrawNavigator(EC_NAVIGATOR, profile.navigatorArray);
        } else if (infoPage == INFO_HISTO) {
            // The background is set before drawing so that the histogram matches the main tab's
            // sheet.
            SetControlBackColor(EC_HISTOGRAM, GetControlBackColor(EC_MAIN_TAB));
            DrawHistogram(ARRAY_HISTOGRAM_DATA, EC_HISTOGRAM, GetControlValue(EC_HISTOGRAM_CHANNEL),
                          GetControlValue(EC_HISTOGRAM_STYLE), -1, -1, 0, -1, 0, GetControlValue(EC_HISTOGRAM_ZOOM));
        }
        if (page == 1)
            DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    }
    // Runs for both panel orders, unlike the navigator and histogram repaints above.
    if (GetControlValue(EC_INFO_TAB) == INFO_HELP) {
        RedrawControl(IP_HELP_TEXT, 0);
        RedrawControl(IP_HELP_CHECK, 0);
    }
}

void RestoreGroupPanelControls() { RestoreGroupPanelControls(BoundEffectsProfile()); }

void SelectGroupForCrossTool() { SelectGroupForCrossTool(BoundEffectsProfile()); }

void LayoutInfoPanel(int relayout, int previousPage) { LayoutInfoPanel(BoundEffectsProfile(), relayout, previousPage); }
