// The preview tools' tables of both effects products hold together: each menu lists its items
// in number order (the number is the menu command and the button's value) with separators
// only where no target is; every eyedropper target that picks something is an item of the
// menu; the Quick Edit items are targets; every option button sets a target its tool's menu
// offers for each state of the control it follows.
#include "products/effects/effects_profile.h"
#include "products/effects/window/effects_tool_rules.h"
#include "products/effects/window/effects_window_ids.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

bool IsSeparator(const ToolMenuRow &row)
{
    return strcmp(row.text, "---") == 0;
}

const ToolMenuRow *Item(const ToolMenuRow *rows, int count, int number)
{
    for (int i = 0; i < count; i++)
        if (rows[i].number == number && !IsSeparator(rows[i]))
            return &rows[i];
    return nullptr;
}

class ToolRulesTest : public ::testing::TestWithParam<const EffectsProfile *> {};

TEST_P(ToolRulesTest, MenusTargetsAndOptionsAgree)
{
    const EffectsProfile &p = *GetParam();
    ASSERT_NE(p.tools, nullptr) << p.productName;
    const EffectsToolRules &t = *p.tools;
    const struct {
        const ToolMenuRow *rows;
        int count;
    } menus[] = {{t.eyedropperMenu, t.eyedropperMenuCount}, {t.crossMenu, t.crossMenuCount}, {t.brushMenu, t.brushMenuCount}};
    for (const auto &m : menus)
        for (int i = 0; i < m.count; i++) {
            EXPECT_EQ(m.rows[i].number, i + 1) << p.productName << " item " << i;
            EXPECT_EQ(IsSeparator(m.rows[i]), m.rows[i].shortText < 0) << p.productName << " item " << i;
        }
    EXPECT_EQ(t.crossMenuCount, 6);
    EXPECT_EQ(t.brushMenuCount, 2);
    for (int i = 0; i < t.eyedropperTargetCount; i++)
        EXPECT_NE(Item(t.eyedropperMenu, t.eyedropperMenuCount, t.eyedropperTargets[i].target), nullptr)
            << p.productName << " target " << t.eyedropperTargets[i].target;
    for (int n = t.quickEditFirst; n <= t.quickEditLast; n++)
        EXPECT_NE(Item(t.eyedropperMenu, t.eyedropperMenuCount, n), nullptr) << p.productName << " Quick Edit " << n;
    // the Modes: the eyedropper where the cross is, and in Quick Edit; the brush with the cross
    EXPECT_EQ(t.eyedropperModes & t.crossModes, t.crossModes);
    EXPECT_TRUE(t.eyedropperModes & (1 << 1));
    EXPECT_EQ(t.brushModes, t.crossModes);
    // each option's target for the states of what it follows (curve groups 0..5 or 0..6,
    // three or four Select sheets, the two FX1 sheets with a cross, the two mask methods
    // with a centre)
    for (int i = 0; i < t.optionCount; i++) {
        const ToolOptionRow &o = t.options[i];
        int low = 0, high = 0;
        switch (o.source) {
        case OPTION_FIXED: break;
        case OPTION_CURVE_GROUP: high = 5; break;
        case OPTION_SELECT_SHEET: high = 2; break;
        case OPTION_FX1_SHEET: low = 2, high = 3; break;
        case OPTION_MASK_METHOD: low = 3, high = 4; break;
        }
        for (int v = low; v <= high; v++) {
            const int target = o.base + v;
            if (o.tool == TOOL_EYEDROPPER)
                EXPECT_NE(Item(t.eyedropperMenu, t.eyedropperMenuCount, target), nullptr)
                    << p.productName << " option " << o.button << " at " << v;
            else
                EXPECT_NE(Item(t.crossMenu, t.crossMenuCount, target), nullptr)
                    << p.productName << " option " << o.button << " at " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothProducts, ToolRulesTest, ::testing::Values(&kBlackWhiteProfile, &kColourEffectsProfile));

} // namespace
