// The effect groups of the effects products: 27 groups, each naming the controls that make
// up one effect (the controls saved for it in presets and settings, in their order; the
// further controls shown with it), its key in preset files, its names, the page and sheets
// where it lives in the main tab, how many of its controls the quick panel shows and whether
// it shares its sheet with another group. Each product gives its table of rows through its
// profile; the operations that both products run alike are here, the product's own group
// selection is given through the profile too.
//
// The group combo 303 lists the groups in order with four separator rows: before group 7,
// the rows of the empty groups 10 and 17, and before group 24 (MapGroupListIndex).
#pragma once
#include <initializer_list>
#include "products/effects/effects_profile.h"

enum {
    EFFECT_GROUPS = 27,
    GROUP_SAVED_MAX = 20,     // saved controls of a group
    GROUP_EXTRA_MAX = 19,     // further controls shown with a group
    GROUP_PANEL_LIFT = 16,    // a lifted group's first row stands this far below the combo
};

// A list of control numbers of a group, written as a brace list in the table.
struct GroupControls {
    int count = 0;
    int ids[GROUP_SAVED_MAX] = {};
    constexpr GroupControls() = default;
    constexpr GroupControls(std::initializer_list<int> list)
    {
        for (int n : list)
            if (count < GROUP_SAVED_MAX)
                ids[count++] = n;
    }
};

// Where a group lives in the main tab: its page, the list bar of that page and its item, a
// third-level list bar and its item (-1, -1 where there is none).
struct GroupTabPlace {
    int page, listBar, item, subListBar = -1, subItem = -1;
};

// One row of EffectGroupTable with its rows of GroupKeyTable, GroupDisplayNames,
// GroupQuickPanelCounts, GroupTabTable, GroupExtraControlTable and GroupPanelLiftFlags.
struct EffectGroupRow {
    const char *key;             // in preset files; "" for a group without controls
    const char *english;         // display names ("" for a group without controls)
    const char *german;
    GroupControls saved;         // in the order of the group's values in preset files
    GroupControls extra;         // shown with the group on the group panel, not saved
    int quick;                   // GroupQuickPanelCounts as the table gives it
    GroupTabPlace tab;
    int lift;                    // 1: shares its sheet; lifted to the top of the group panel
    int typeControl;             // whose commit re-applies the group's visibility (-1 none)
};

// A product's groups and what its group operations need of it.
struct EffectGroups {
    const EffectGroupRow *rows;  // EFFECT_GROUPS rows
    int panelPage;               // the page of the main tab that is the group panel (-1 none)
    // The control whose value is the cross-tool target, and the group of targets 1..6.
    int crossTool;
    int crossTargetGroups[7];
    int maskMethod;              // the mask's method combo (targets 5, 6 set it to 3, 4)
    // The product's SelectGroup (group, switchTabs); null: the product shows no groups.
    void (*SelectGroup)(int group, int switchTabs);
};

// The curve (0..6) that the curve editor shows and the curve eyedropper works on.
extern int gCurveGroup;

// The group's row, null for a number outside 0..26 or a profile without groups.
const EffectGroupRow *GetEffectGroup(const EffectsProfile &profile, int group);
// How many of the group's first saved controls the quick panel shows: the table's count,
// never more than the group has (an empty group shows none). 0 outside the table.
int GetQuickPanelCount(const EffectsProfile &profile, int group);
// The group's display name in the language (german 0 English, else German), in code page 1252
// as windows show it; "" outside.
const char *GetGroupDisplayName(const EffectsProfile &profile, int group, int german);
// The group that saves control n (the first that lists it), -1 for none.
int FindGroupOfControl(const EffectsProfile &profile, int n);

// A group number to its row in the group combo 303 (toList non-zero) or a row to a group
// number (toList 0): groups 0..6 are rows 0..6, 7..23 rows 8..24, 24..26 rows 26..28; the
// separator rows 7 and 25 give the groups 6 and 24.
int MapGroupListIndex(int index, int toList);

// The curve (0..6) that the Main page's sheets show in Advanced Mode: list bar 352 on Tone 0,
// on Color 1 or 2 by the list bar 348, on RGB 3, 4 or 5 by the list bar 370, on Saturation 6;
// -1 for any other combination.
int CurveOfMainSheets();

// Every control that stands on the group panel (except the combo 303 and its Prev and Next
// buttons 305, 306) goes back to its home sheet and home y.
void RestoreGroupPanelControls(const EffectsProfile &profile);
// Shows the group of the cross-tool target with the product's SelectGroup (group, 1); the
// two mask targets also set the mask method (Linear, Circular), send its commit event and
// render the preview.
void SelectGroupForCrossTool(const EffectsProfile &profile);

// Sizes the main tab 310 for its page and, with relayout, places the info tab 311 below it
// (or anchors it where it is when the panel-order toggle 325 puts it above) and repaints what
// the info tab's page shows. previousPage: the page 310 showed before.
void LayoutInfoPanel(const EffectsProfile &profile, int relayout, int previousPage);

// The same on the profile bound to the settings state (BindEffectsState), as the event
// handler calls them.
void RestoreGroupPanelControls();
void SelectGroupForCrossTool();
void LayoutInfoPanel(int relayout, int previousPage);
