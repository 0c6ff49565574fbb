// Depthon's real window in this test process (host/tests/product_window_fixture.h): its data
// folder "Depthon", its initialised marker as the sign that start-up is done, settings files
// of the built values changed where a test says, and the boxes it shows answered by caption.
#pragma once
#include "product_window_fixture.h"
#include "products/contrast/control_table.h"
#include "products/contrast/depthon_window.h"
#include "products/contrast/settings_file.h"

#include <map>
#include <thread>

namespace depthon_test {

using namespace product_window;

// The values BuildControls gives controls 0..239, as a slot of a settings file holds them
// (the colour boxes as the skin colour they show).
inline std::vector<int> BuiltColumn(int slot)
{
    std::vector<int> column(SLOT_ENTRIES, 0);
    const ControlTable &t = kDepthonControlTable;
    for (size_t i = 0; i < t.count; i++) {
        const ControlRow &row = t.rows[i];
        if (row.n < SLOT_APPLIED_CONTROLS && row.value != CT_UNSET)
            column[row.n] = row.value;
        if (row.n < SLOT_APPLIED_CONTROLS && row.kind == CK_OWNERDRAW && row.backColor != CT_UNSET &&
            !(row.backColor & CT_SYSTEM_COLOUR_BIT))
            column[row.n] = row.backColor;
    }
    column[DC_PREVIEW_SLOTS] = slot;
    column[SLOT_FILLED_ENTRY] = -1;
    return column;
}

// A settings file: three slots of the built values, changed where a test says.
struct SettingsText {
    int current = 0;
    std::vector<int> slots[SLOT_COUNT] = {BuiltColumn(0), BuiltColumn(1), BuiltColumn(2)};
    std::string ownDefaults;
    SettingsText &Set(int n, int value, int slot = 0)
    {
        slots[slot][n] = value;
        return *this;
    }
    // every slot
    SettingsText &SetAll(int n, int value)
    {
        for (auto &s : slots)
            s[n] = value;
        return *this;
    }
    std::string Text(bool threeSlots = true) const
    {
        std::string t = "Depthon1.0\n" + std::to_string(threeSlots ? 3 : 1) + "\n" + std::to_string(current) + "\n";
        for (int s = 0; s < SLOT_COUNT; s++) {
            if (!threeSlots && s != current)
                continue;
            for (int v : slots[s])
                t += std::to_string(v) + "\n";
        }
        return t + ownDefaults + "\n";
    }
};

struct DepthonWindowTest : ProductWindowTest {
    DepthonWindowTest() : ProductWindowTest("Depthon")
    {
        gProductReady = [] { return DepthonStateOf(&gFilterState).initialised == STATE_INITIALISED; };
    }
    void SetUp() override
    {
        ProductWindowTest::SetUp();
        gPrefsChanged = 0;
    }
    void TearDown() override
    {
        ProductWindowTest::TearDown();
        gPrefsChanged = 0;
    }
    static void WriteFileText(const std::string &path, const std::string &text)
    {
        FILE *f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    void WriteSettings(const SettingsText &s) { WriteDataFile(DEPTHON_SETTINGS_FILE, s.Text()); }
    // One picture of w x h (smaller than the other products' by default), written once per test.
    std::string Picture(int w = 120, int h = 80) { return ProductWindowTest::Picture(w, h); }
};

// Answers the boxes and dialogs the window shows by pressing button, and records them; never
// the filter window itself, whose caption is the product title too (known by its OK button,
// also while gFilterWindow does not name it yet or any more).
struct BoxAnswerer : testdriver::MessageBoxAnswerer {
    explicit BoxAnswerer(int button = IDOK, std::vector<std::string> captions = {"Depthon 1.09"})
        : MessageBoxAnswerer(button, std::move(captions),
                             [](HWND w) { return w == gFilterWindow.window || GetDlgItem(w, CONTROL_WINDOW_ID + HC_OK); })
    {
    }
};

} // namespace depthon_test
