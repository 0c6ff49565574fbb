// The product programs as the user starts them: each standalone edition opens its filter
// window with its title and the host's controls, and Escape ends it as Cancel does. A product
// that asks its first-run question gets its settings file in its row.
#include <gtest/gtest.h>
#include "products/black_white/tests/grisella_settings_text.h"
#include "products/colour_effects/tests/huevara_settings_text.h"
#include "products/colour_correction/tests/settings_text.h"
#include "window_driver.h"
#include "writeback_harness.h"

#include <string.h>
#include <string>
#include <vector>

using namespace testdriver;

namespace {

struct ProductCase {
    const char *program, *title;
    int slots;
    const char *settingsFile;   // below the folder Quorvane of the application data; "" none
    std::string settingsText;
};

const ProductCase kProducts[] = {
    {"Grisella", "Grisella 2.09", 400, "Grisella2\\Grisella.ini", grisella_test::GrisellaSettings().Text()},
    {"Huevara", "Huevara 1.09", 400, "Huevara\\Huevara.ini", huevara_test::HuevaraSettings().Text()},
    {"Keenwick", "Keenwick 2.09", 256, "Keenwick2\\Keenwick2.ini", "Keenwick2.0\n"},
    // a settings file of the tag line alone keeps the built values
    {"Radiora", "Radiora 1.09", 256, "Radiora\\Radiora.ini", "Radiora1.01\n"},
    {"Tintora", "Tintora 2.09", 256, "Tintora2\\Tintora.ini", tintora_test::SettingsText().Text()},
    {"Depthon", "Depthon 1.09", 256, "Depthon\\Depthon.ini", "Depthon1.0\n3\n0\n"},
};

void PrintTo(const ProductCase &p, std::ostream *os)
{
    *os << p.program;
}

// The program's path as Windows sees it (the build folder is on drive Z:), from the list
// "Name=/path|Name=/path" the build gives; empty when the build made no such program.
std::string ProgramPath(const char *name)
{
    std::string list = QV_PRODUCT_PROGRAMS;
    std::string key = std::string(name) + "=";
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find('|', at);
        if (end == std::string::npos)
            end = list.size();
        std::string entry = list.substr(at, end - at);
        if (entry.compare(0, key.size(), key) == 0) {
            std::string path = entry.substr(key.size());
            for (char &c : path)
                if (c == '/')
                    c = '\\';
            return path[0] == '\\' ? "Z:" + path : path;
        }
        at = end + 1;
    }
    return "";
}

// Window identifier of control n's main window.
int ControlId(int n)
{
    return 2000 + n;
}

class ProductProgramTest : public ::testing::TestWithParam<ProductCase> {
  protected:
    Program program;
    void TearDown() override { EndProgram(program); }
};

TEST_P(ProductProgramTest, OpensItsWindowWithTheHostsButtonsAndEndsOnEscape)
{
    const ProductCase &p = GetParam();
    std::string exe = ProgramPath(p.program);
    if (exe.empty())
        GTEST_SKIP() << p.program << " is not built";
    writeback::DataFolderHold hold(p.settingsFile, p.settingsText);
    ASSERT_EQ(hold.error, "");
    ASSERT_TRUE(StartProgram(exe, "", &program)) << exe << ": error " << GetLastError();
    HWND w = WaitForWindow("#32770", p.title, 120000, program.Id());
    ASSERT_NE(w, nullptr) << "no window titled " << p.title;
    int ok = p.slots - 1, cancel = p.slots - 2, open = p.slots - 3;
    EXPECT_EQ("Save As...", ControlText(w, ControlId(ok)));
    EXPECT_EQ("Exit", ControlText(w, ControlId(cancel)));
    EXPECT_EQ("Open...", ControlText(w, ControlId(open)));
    // The window shows before its start-up ends: a key that comes while the first preview
    // renders (the render lets the window handle its messages, outside the dialog's own key
    // handling) is not read as Escape. Escape is pressed again while the window stays up.
    int exitCode = -1;
    for (DWORD start = GetTickCount(); exitCode == -1 && GetTickCount() - start < 120000;) {
        PostKey(w, VK_ESCAPE);
        exitCode = WaitForExit(program, 5000);
    }
    EXPECT_EQ(0, exitCode);
}

INSTANTIATE_TEST_SUITE_P(Products, ProductProgramTest, ::testing::ValuesIn(kProducts),
                         [](const ::testing::TestParamInfo<ProductCase> &info) {
                             return std::string(info.param.program);
                         });

} // namespace
