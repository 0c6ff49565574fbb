// The preset menus of the arrow buttons at the top of the effect pages: the built-in presets
// of the effect group shown there, with the film categories sorted into a submenu per maker,
// and what choosing an item does.
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/menus.h"
#include "framework/parameter_block.h"
#include "imaging/arrays.h"

#include <string.h>
#include <windows.h>

namespace {

// Builds the popup menu for one arrow button, shows it and turns the chosen item id into a preset,
// a reset or a Grad change. GroupForPresetMenu finds the effect group from the mode and the bars
// in view; ShowPresetMenu maps that group to at most three preset categories and fills a MenuBuild
// with them. An ordinary item's id is its row in the built-in preset table, so it can go straight
// to ApplyBuiltinPreset, while the fixed ids need handling of their own. MenuBuild also carries
// the first category and the film category from the building of the menu to the handling of the
// choice.
enum {
    ITEM_NONE = 999,          // "None": the reset of the section's group, no row
    ITEM_FILM_FIRST = 901,    // the first row of a film category
    ITEM_FILM_SEPARATOR = 902,
    ITEM_SEPARATORS = 1000,   // separator items from here on
    ITEM_SUBMENUS = 1100,     // the submenus' own items (never chosen)
    SHORT_TEXT_GENERIC = 38,
    SHORT_TEXT_OTHER = 39,
    MENU_CATEGORIES = 3,
    // the Color Grad menu: "None", the "Gradient" submenu, the colours 1.. and the variants
    ITEM_GRAD_NONE = 1,
    ITEM_GRAD_VARIANTS = 3,
    ITEM_GRAD_FIRST_COLOUR = 5,
    ITEM_GRAD_FIRST_VARIANT = 500,
};

// Null in normal use; when set, it stands in for the popup and its return value is taken as the
// chosen id.
int (*gChooser)(void *menu);

const EffectsProfile &Profile() { return BoundEffectsProfile(); }

// Negative entries count as unused slots, so a value of -1 matches nothing. AfterChoice relies on
// this when no category was listed.
template <size_t N> bool InList(const int (&list)[N], int value)
{
    for (int v : list)
        if (v >= 0 && v == value)
            return true;
    return false;
}

// The menu being built: its items' ids, and what was listed first.
struct MenuBuild {
    // There is no destructor: ShowPresetMenu destroys this menu once the choice is known.
    HMENU menu = CreatePopupMenu();
    // Both counters run upward, so two separators get 1000 and 1001 and two submenus 1100 and
    // 1101, outside the fixed ids.
    int separators = ITEM_SEPARATORS;
    int submenus = ITEM_SUBMENUS;
    // Stays -1 for the curve menu and for a menu of "None" alone, which keeps AfterChoice from
    // repainting or committing.
    int firstCategory = -1;
    // Set by FilmRows and read after the choice, because id 901 alone does not tell which film
    // category it belongs to.
    const FilmMenuCategory *film = nullptr;   // the film category listed, if any

    void Item(HMENU into, int id, const char *text) { InsertMenuEntrySimple(into, id, text, 0, nullptr); }
    void Separator(HMENU into) { InsertMenuEntrySimple(into, separators++, "---", 0, nullptr); }
    HMENU Submenu(const char *title)
    {
        HMENU sub = CreatePopupMenu();
        InsertMenuEntrySimple(menu, submenus++, title, 0, sub);
        return sub;
    }

    // Every row that consists of exactly the three curve groups' records, in their order.
    void CurveRows(const PresetMenuRules &rules, const BuiltinPresets &presets)
    {
        // "None" carries 999 and not row 0, since an id of 0 reads as a dismissed menu.
        Item(menu, ITEM_NONE, BuiltinPresetName(0));
        Separator(menu);
        for (int row = 0; row < presets.count; row++) {
            // A row is a count of records, then for each record its group, its length n and n
            // values.
            const int *v = presets.rows[row].values;
            if (v[0] != 3)
                continue;
            bool match = true;
            // With a length of 4 in the first record, the next one starts at 1 + 2 + 4 = 7. The
            // bound is tested before the group and length are read, and a negative length ends the
            // match, so the position moves only forward.
            for (int r = 0, at = 1; r < 3 && match; r++) {
                match = at + 1 < BUILTIN_PRESET_INTS && v[at] == rules.curveGroups[r] && v[at + 1] >= 0;
                at += match ? 2 + v[at + 1] : 0;
            }
            if (match)
                Item(menu, row, BuiltinPresetName(row));
        }
    }

    void FilmRows(const PresetMenuRules &rules, const FilmMenuCategory &f, int first, int end)
    {
        // Remembered before any row is listed. If a menu holds several film categories, the last
        // one stays.
        film = &f;
        // The category's first row gets 901 in place of its row number because choosing it may
        // mean a reset; the loop below therefore starts at first + 1.
        Item(menu, ITEM_FILM_FIRST, BuiltinPresetName(first));
        HMENU generic = nullptr;
        if (f.genericSubmenu)
            generic = Submenu(PresetShortText(SHORT_TEXT_GENERIC, "Generic"));
        else
            InsertMenuEntrySimple(menu, ITEM_FILM_SEPARATOR, "---", 0, nullptr);
        HMENU makers[PRESET_MENU_MAKERS] = {};
        int count = 0;
        // The makers end at the first null title or at the array's full length, whichever comes
        // first. The count bounds the word search below.
        while (count < PRESET_MENU_MAKERS && rules.makers[count]) {
            makers[count] = Submenu(rules.makers[count]);
            count++;
        }
        HMENU other = Submenu(PresetShortText(SHORT_TEXT_OTHER, "Other"));
        for (int row = first + 1; row < end; row++) {
            const char *name = BuiltinPresetName(row);
            HMENU into = other;
            // The grain test comes before the makers, so a name holding both "Grain" and a maker's
            // word lands in the generic submenu. strstr is case-sensitive, hence both "korn" and
            // "Korn". Without a generic submenu such rows are sorted by maker like the others.
            if (generic && (strstr(name, "Grain") || strstr(name, "korn") || strstr(name, "Korn"))) {
                into = generic;
            } else {
                // The first maker whose word occurs in the name wins, so the order of the words
                // matters. A row that matches none stays in "Other".
                for (int m = 0; m < count; m++)
                    if (rules.makerWords[m] && strstr(name, rules.makerWords[m])) {
                        into = makers[m];
                        break;
                    }
            }
            Item(into, row, name);
        }
    }

    // "None", the "Gradient" submenu of the variants (the variant combo's one checked), then
    // the colours.
    void GradRows(const GradPresetRules &grad)
    {
        Item(menu, ITEM_GRAD_NONE, GradColourName(0));
        Separator(menu);
        // Made here and not through Submenu, because its item takes the fixed id 3 and not a
        // running one.
        HMENU variants = CreatePopupMenu();
        const int chosen = GetControlValue(grad.variantCombo);
        for (int v = 0; v < grad.variantCount; v++)
            InsertMenuEntrySimple(variants, ITEM_GRAD_FIRST_VARIANT + v, GradVariantName(v),
                                  v == chosen ? MFS_CHECKED : 0, nullptr);
        InsertMenuEntrySimple(menu, ITEM_GRAD_VARIANTS, "Gradient", 0, variants);
        Separator(menu);
        // Colour 0 is the "None" item above, so colour 1 gets id 5 and colour 3 gets id 7.
        // ShowPresetMenu undoes this with c - 5 + 1.
        for (int k = 1; k < grad.colourCount; k++)
            Item(menu, ITEM_GRAD_FIRST_COLOUR + k - 1, GradColourName(k));
    }

    // Lists the rows from first up to but not including end, leaving out skipFrom up to skipTo.
    // Passing 0 for both skips nothing. The separator positions count from the category's first
    // row and end at a negative entry.
    void PlainRows(const int *separatorsAfter, int first, int end, int skipFrom, int skipTo)
    {
        for (int row = first; row < end; row++) {
            if (row >= skipFrom && row < skipTo)
                continue;
            Item(menu, row, BuiltinPresetName(row));
            if (!separatorsAfter)
                continue;
            // With first = 40, an entry of 2 puts a separator after row 42. The last row gets
            // none, so the menu does not end in a line.
            for (int i = 0; i < PRESET_SEPARATORS_PER_ROW && separatorsAfter[i] >= 0; i++)
                if (separatorsAfter[i] == row - first && row + 1 < end)
                    Separator(menu);
        }
    }
};

// Every saved control of the group back to its default (a control without one keeps its value).
void GroupToDefaults(int group)
{
    const EffectGroupRow *row = GetEffectGroup(Profile(), group);
    // An unknown group gives a null row, and the loop then does nothing.
    for (int i = 0; row && i < row->saved.count; i++) {
        const int n = row->saved.ids[i];
        const int d = GetControlDefault(n);
        // A default of -1 stands for "no default".
        if (d != -1)
            SetControlValue(n, d);
    }
}

// The Grad's colour swatches (the saved controls after the eleven of a variant) shown.
void ShowGradSwatches(const GradPresetRules &grad)
{
    const EffectGroupRow *row = GetEffectGroup(Profile(), grad.group);
    for (int i = GRAD_VARIANT_CONTROLS; row && i < row->saved.count; i++)
        SetControlState(row->saved.ids[i], -1);
}

// What follows a choice: the main tab repainted after the Frame menus, the commit event of the
// Grad type after the Grad menus.
void AfterChoice(const PresetMenuRules &rules, int firstCategory)
{
    const EffectsWindow *window = Profile().window;
    // Both tests look at the first category listed, even when the chosen row came from the second
    // or third one.
    if (window && InList(rules.refreshCategories, firstCategory)) {
        SetControlState(window->mainTab, 1);
        SetControlState(window->mainTab, -1);
    }
    if (rules.commitControl >= 0 && InList(rules.commitCategories, firstCategory))
        DispatchControlEvent(rules.commitControl, EV_COMMAND, 0);
}

} // namespace

// The chooser gets the finished menu and returns an item id, or 0 or less for no choice. Null
// brings the real popup back.
void SetPresetMenuChooserForTests(int (*chooser)(void *menu))
{
    gChooser = chooser;
}

// Returns -1 when the profile has no menu rules or window, when no group fits what is in view, or
// in a mode not handled here.
int GroupForPresetMenu(int mode, int arrow)
{
    const EffectsPresetLists *lists = Profile().lists;
    const PresetMenuRules *rules = lists ? lists->menus : nullptr;
    const EffectsWindow *window = Profile().window;
    if (!rules || !window)
        return -1;
    if (mode == MODE_QUICK_EDIT) {
        if (arrow == rules->toneArrow)
            return rules->toneGroup;
        // The other arrows follow the select bar: with a first group of 10, item 2 gives group 12.
        // An item outside the bar's groups gives -1.
        const int item = GetControlValue(rules->selectBar);
        return item >= 0 && item < rules->selectGroups ? rules->firstSelectGroup + item : -1;
    }
    if (mode == MODE_ADVANCED) {
        const int page = GetControlValue(window->mainTab);
        if (page <= 0)
            return -1;
        // In this mode no control names the group, so each group's place in the tabs is compared
        // with what is selected now. The page and list bar must match, and the second bar too if
        // the group has one; the first match wins.
        for (int g = 0; g < EFFECT_GROUPS; g++) {
            const EffectGroupRow *row = GetEffectGroup(Profile(), g);
            if (!row || row->tab.page != page || GetControlValue(row->tab.listBar) != row->tab.item)
                continue;
            if (row->tab.subListBar >= 0 && GetControlValue(row->tab.subListBar) != row->tab.subItem)
                continue;
            return g;
        }
        return -1;
    }
    if (mode == MODE_ADVANCED_PLUS)
        return MapGroupListIndex(GetControlValue(EC_GROUP_COMBO), 0);
    return -1;
}

int ShowPresetMenu(int arrow)
{
    const EffectsPresetLists *lists = Profile().lists;
    const PresetMenuRules *rules = lists ? lists->menus : nullptr;
    const BuiltinPresets *presets = GetBuiltinPresets(Profile());
    if (!rules || !presets)
        return 1;
    const int mode = GetControlValue(EC_MODE);
    const int b = GroupForPresetMenu(mode, arrow);
    // Without a group the rules decide between no menu at all and one that offers just "None".
    if ((b < 0 || b >= EFFECT_GROUPS) && rules->noMenuWithoutGroup)
        return 1;
    const GradPresetRules *grad = presets->grad;

    MenuBuild build;
    if (b >= 0 && b < EFFECT_GROUPS && (b == rules->curveGroups[0] || b == rules->curveGroups[1] ||
                                        b == rules->curveGroups[2])) {
        build.CurveRows(*rules, *presets);
    } else {
        // A category of -1 ends the list. Groups marked as having only "None" keep all three at -1
        // and fall into that branch below.
        int categories[MENU_CATEGORIES] = {-1, -1, -1};
        if (b >= 0 && b < EFFECT_GROUPS && !InList(rules->noneOnlyGroups, b)) {
            categories[0] = rules->groupCategory[b];
            // While its control is nonzero, the partial group lists another category in place of
            // its own.
            if (b == rules->partialGroup && GetControlValue(rules->partialControl))
                categories[0] = rules->partialCategory;
            // In Advanced mode a group on a shared sheet lists that sheet's categories, which
            // replace whatever was chosen above.
            if (mode == MODE_ADVANCED && rules->sharedSheet[b][0] >= 0) {
                for (int i = 0; i < 3; i++)
                    categories[i] = rules->sharedSheet[b][i];
            }
        }
        const int *starts = CategoryStartTable();
        if (categories[0] < 0 || categories[0] >= presets->categoryCount) {
            // a section without a category of its own (or no section at all): only "None"
            build.Item(build.menu, ITEM_NONE, BuiltinPresetName(0));
        } else {
            build.firstCategory = categories[0];
            // The separator table is used only for a category listed by itself; between several
            // categories a separator already stands before each later one.
            const bool alone = categories[1] < 0;
            for (int i = 0; i < MENU_CATEGORIES && categories[i] >= 0; i++) {
                const int c = categories[i];
                if (i > 0)
                    build.Separator(build.menu);
                // A category runs up to the start of the next, so the table needs an entry after
                // the last category as well.
                int first = starts[c], end = starts[c + 1];
                // The neutral category is cut to its leading rows when it follows another one or
                // belongs to the neutral group. With first = 100, end = 130 and 5 neutral rows,
                // rows 100 to 104 are listed.
                if (c == rules->neutralCategory && (i > 0 || b == rules->neutralGroup) && first + rules->neutralRows < end)
                    end = first + rules->neutralRows;
                const FilmMenuCategory *film = nullptr;
                for (const FilmMenuCategory &f : rules->films)
                    if (f.category == c)
                        film = &f;
                if (film) {
                    build.FilmRows(*rules, *film, first, end);
                    continue;
                }
                if (grad && c == grad->category) {
                    build.GradRows(*grad);
                    // The swatches appear as soon as the menu is built, even if it is then
                    // dismissed.
                    ShowGradSwatches(*grad);
                    continue;
                }
                // The first row stays and the skipRows after it are left out: with first = 60 and
                // 4 rows to skip, 61 to 64 are missing.
                const bool skip = b == rules->skipGroup && i == 0;
                // The table has no rows for categories 0 to 2; its row 0 belongs to category 3.
                const int *separators = alone && c >= 3 && c - 3 < PRESET_SEPARATOR_ROWS && !InList(rules->plainCategories, c)
                                            ? lists->comboSeparators[c - 3]
                                            : nullptr;
                build.PlainRows(separators, first, end, skip ? first + 1 : 0, skip ? first + 1 + rules->skipRows : 0);
            }
        }
    }

    // The menu opens just under the arrow: 2 to the right of its left edge and 2 below its bottom,
    // which is top plus height.
    const int x = GetControlPosition(arrow, 0) + 2;
    const int y = GetControlPosition(arrow, 1) + GetControlPosition(arrow, 3) + 2;
    const int c = gChooser ? gChooser(build.menu) : TrackPopupMenuAt(build.menu, 0, x, y, 0);
    DestroyPopupMenu(build.menu);
    PumpMessages();
    // Dismissing the menu changes no setting and skips AfterChoice.
    if (c <= 0)
        return 1;

    const int *starts = CategoryStartTable();
    // Grad ids start at 1 and could be mistaken for preset rows, so this branch comes first and
    // returns before the general handling.
    if (grad && build.firstCategory == grad->category) {
        if (c == ITEM_GRAD_NONE) {
            ApplyBuiltinPreset(starts[grad->category], 1);
        } else if (c >= ITEM_GRAD_FIRST_VARIANT) {
            // Id 503 is variant 3. The combo is set too, so that the next menu checks this
            // variant; the -1 passes no colour. This test must precede the colours', whose range
            // has no upper bound.
            SetControlValue(grad->variantCombo, c - ITEM_GRAD_FIRST_VARIANT);
            ApplyGradPreset(-1, c - ITEM_GRAD_FIRST_VARIANT);
        } else if (c >= ITEM_GRAD_FIRST_COLOUR) {
            // Id 7 is colour 3, applied together with the variant the combo holds.
            ApplyGradPreset(c - ITEM_GRAD_FIRST_COLOUR + 1, GetControlValue(grad->variantCombo));
        }
        AfterChoice(*rules, build.firstCategory);
        return 1;
    }
    if (arrow == rules->rgbArrow && GetControlValue(rules->rgbBar) == rules->rgbItem) {
        if (c == ITEM_NONE) {
            // Starting above the highest and below the lowest index lets the first group set both
            // ends. Curves 5, 3 and 4 end as the range 3 to 5.
            int firstCurve = EFFECTS_CURVES, lastCurve = -1;
            for (int g : rules->curveGroups) {
                GroupToDefaults(g);
                const int curve = lists->active[g].index;
                firstCurve = curve < firstCurve ? curve : firstCurve;
                lastCurve = curve > lastCurve ? curve : lastCurve;
            }
            ResetCurves(firstCurve, lastCurve);
        }
    } else if (arrow == rules->maskArrow && GetControlValue(rules->maskBar) != rules->maskItem) {
        // "None" on the mask arrow depends on the sheet in view: the brush and fade sheets reset
        // their own group, another sheet resets nothing here.
        if (c == ITEM_NONE) {
            const int item = GetControlValue(rules->maskBar);
            if (item == rules->brushItem)
                GroupToDefaults(rules->brushGroup);
            else if (item == rules->fadeItem)
                GroupToDefaults(rules->fadeGroup);
        }
    } else if (c == ITEM_FILM_FIRST && build.film) {
        // With a generic submenu the first film row is a real preset and is applied by its row
        // number. Without one it means "no film", and the listed groups are reset.
        if (build.film->genericSubmenu) {
            ApplyBuiltinPreset(starts[build.film->category], 1);
        } else {
            for (int g : rules->filmClearGroups)
                if (g >= 0)
                    ResetSelectionGroup(g);
        }
    } else if (rules->developmentCategory >= 0 && c == starts[rules->developmentCategory]) {
        ResetCurves(0, 0);
    }
    ApplyBuiltinPreset(c, 1);   // ids that are no rows (999, 901) apply nothing
    AfterChoice(*rules, build.firstCategory);
    return 1;
}
