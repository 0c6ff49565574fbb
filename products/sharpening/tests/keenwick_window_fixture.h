// Keenwick's real window in this test process (host/tests/product_window_fixture.h): its data
// folder "Keenwick2", its window-ready marker as the sign that start-up is done, and a settings
// file written before every start (so that no welcome question waits) unless a test removes it.
#pragma once
#include "product_window_fixture.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/control_table.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/settings_file.h"

#include <initializer_list>
#include <utility>

namespace keenwick_test {

using namespace product_window;

// The store of a settings file that holds the table's values in every slot, with the Auto
// choices Off and the automatic intensity off (so that start-up derives and measures nothing)
// and the zoom at 100% (where start-up puts it); changes set rows of every slot.
inline KeenwickStore TableStore(std::initializer_list<std::pair<int, int>> changes = {})
{
    KeenwickStore s = {};
    for (int slot = 0; slot < KW_SLOT_COUNT; slot++) {
        for (size_t i = 0; i < kKeenwickControls.count; i++) {
            const ControlRow &row = kKeenwickControls.rows[i];
            if (row.n < KW_FILE_VALUES && row.value != CT_UNSET)
                s.cell[slot][row.n] = row.value;
        }
        for (int n : {92, 93, 91, 190, 191, 192, (int)KW_AUTO_INTENSITY})
            s.cell[slot][n] = 0;
        s.cell[slot][KW_ZOOM] = 11;
        for (auto [n, v] : changes)
            s.cell[slot][n] = v;
        s.cell[slot][KW_STORE_FILLED] = -1;
    }
    return s;
}

inline std::string SettingsText(const KeenwickStore &s, int slot = 0, const std::string &ownDefaults = "")
{
    std::string text;
    for (const std::string &line : KeenwickSettingsLines(s, true, slot, ownDefaults))
        text += line + "\n";
    return text;
}

struct KeenwickWindowTest : ProductWindowTest {
    KeenwickWindowTest() : ProductWindowTest("Keenwick2")
    {
        gProductReady = [] { return KeenwickStateOf(&gFilterState).windowReady == WINDOW_READY; };
    }
    void SetUp() override
    {
        ProductWindowTest::SetUp();
        WriteSettings(TableStore());
    }
    void WriteSettings(const KeenwickStore &s, int slot = 0) { WriteDataFile("Keenwick2.ini", SettingsText(s, slot)); }
};

} // namespace keenwick_test
