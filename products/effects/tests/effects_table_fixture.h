// An effects product's controls as its table describes them, without windows: every row's
// slot in use with its kind, value, default, range, place, home place and sheets, as
// BuildControls leaves the control table before the window is shown (values are stored as
// given, events go to the test product, which records them). The numbered arrays start empty.
#pragma once
#include <gtest/gtest.h>
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/data_files.h"
#include "framework/events.h"
#include "framework/filter_state.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "imaging/arrays.h"
#include "test_product.h"

#include <stdlib.h>
#include <vector>

namespace effects_test {

inline void UseControlTable(const EffectsWindow &window)
{
    if (gParameterBlock) {
        free(gParameterBlock);
        gParameterBlock = nullptr;
    }
    AllocateParameterBlock();
    memset(gFilterState.controlValues, 0, sizeof gFilterState.controlValues);
    gFilterState.windowShown = 0;
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &row = window.controls[i].row;
        if (row.n < 0 || row.n >= CONTROL_SLOTS)
            continue;
        ControlEntry &c = gParameterBlock->controls[row.n];
        c.inUse = 1;
        c.kind = row.kind;
        if (row.range.min != CT_UNSET && row.range.max != CT_UNSET) {
            c.min = row.range.min;
            c.max = row.range.max;
        }
        c.value = row.value != CT_UNSET ? row.value : 0;
        gFilterState.controlValues[row.n] = c.value;
        c.defaultValue = row.defaultValue != CT_UNSET ? row.defaultValue : -1;
        c.x = row.place.x;
        c.y = row.place.y;
        c.w = row.place.w;
        c.h = row.place.h;
        c.state = (row.flags & CTF_HIDDEN) ? 0 : (CS_VISIBLE | CS_ENABLED);
        c.sheetOwner = row.sheet.owner;
        c.sheetIndex = row.sheet.index;
        if (row.flags & (CTF_HOME | CTF_HOME_SHEET | CTF_HOME_SIZE)) {
            c.homeSheetOwner = row.sheet.owner;
            c.homeSheetIndex = row.sheet.index;
        }
        if (row.flags & CTF_HOME) {
            c.homeX = row.place.x;
            c.homeY = row.place.y;
        }
        if (row.image)
            snprintf(c.imageName, sizeof c.imageName, "%s", row.image);
    }
}

// The recorded events of the product (control, event, previous value) in order.
struct SentEvent {
    int control, event, value;
    bool operator==(const SentEvent &o) const
    {
        return control == o.control && event == o.event && value == o.value;
    }
};
inline std::vector<SentEvent> SentEvents()
{
    std::vector<SentEvent> out;
    for (const TestProductCall &call : TestProductCalls())
        if (call.selector == SEL_HANDLE_EVENT)
            out.push_back({call.control, call.event, call.previousValue});
    return out;
}
inline std::vector<int> CommittedControls()
{
    std::vector<int> out;
    for (const SentEvent &e : SentEvents())
        if (e.event == EV_COMMAND)
            out.push_back(e.control);
    return out;
}
inline bool WasSent(int control, int event)
{
    for (const SentEvent &e : SentEvents())
        if (e.control == control && e.event == event)
            return true;
    return false;
}

// The live settings as one SettingsState column.
inline std::vector<int> LiveState()
{
    std::vector<int> column(SETTINGS_ROWS);
    CaptureSettingsState(column.data());
    return column;
}

// Curve `curve` made of the points given, in order.
inline void SetCurve(int curve, std::initializer_list<std::pair<int, int>> points)
{
    int p = 0;
    for (auto pt : points) {
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, curve, pt.first);
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, curve, pt.second);
        p++;
    }
    gCurvePointCounts[curve] = p;
}

// A profile's table in the control slots, its state bound and its arrays made.
struct EffectsTableTest : ::testing::TestWithParam<const EffectsProfile *> {
    const EffectsProfile &Profile() const { return *GetParam(); }
    void SetUp() override
    {
        ResetTestProduct();
        FreeAllArrays();
        gFilterWindow.firstShown = 0;
        UseControlTable(*Profile().window);
        BindEffectsState(Profile());
        ASSERT_EQ(1, CreateSettingsArrays());
        ResetTestProduct();
    }
};

} // namespace effects_test
