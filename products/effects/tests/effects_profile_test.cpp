// The two effects products' profiles: the names and files each product uses, and the files
// and folders they resolve to in the user's data folder and, without one, the install folder.
#include "products/effects/effects_profile.h"
#include "framework/data_files.h"
#include "framework/registry.h"

#include <gtest/gtest.h>
#include "process_temp_folder.h"
#include <string>
#include <windows.h>

namespace {

// Checks two product profiles against a table of expected names, then checks the paths that
// ResolveEffectsFile and GetEffectsPresetFolder make of them. The same tests run once per row of
// the table. Where files go depends on process-wide state: an application data folder set for the
// test or, without one, the InstallPath value in the registry key of the edition. That override is
// set before a path is resolved and cleared in TearDown, and the tests delete the files and keys
// they make.
struct ProfileCase {
    const EffectsProfile *profile;
    const char *title, *folder, *standaloneKey, *lightroomKey, *settings, *dialogState, *extension;
};

// The strings follow the field order of ProfileCase; as they share one type, a swapped pair would
// still compile.
const ProfileCase kCases[] = {
    {&kBlackWhiteProfile, "Grisella 2.09", "Grisella2", "Software\\Quorvane\\Grisella2ST",
     "Software\\Quorvane\\Grisella2LR", "Grisella.ini", "GRdialog.ini", "gvp"},
    {&kColourEffectsProfile, "Huevara 1.09", "Huevara", "Software\\Quorvane\\HuevaraST",
     "Software\\Quorvane\\HuevaraLR", "Huevara.ini", "HVdialog.ini", "hvp"},
};

class EffectsProfileTest : public ::testing::TestWithParam<ProfileCase> {
  protected:
    // Runs even when an ASSERT ends a test early, so the folder override does not reach the next
    // test.
    void TearDown() override { SetApplicationDataFolderForTests(nullptr); }
};

TEST_P(EffectsProfileTest, NamesTheProductsFilesAndKeys)
{
    const ProfileCase &c = GetParam();
    const EffectsProfile &p = *c.profile;
    EXPECT_STREQ(c.title, p.title);
    EXPECT_STREQ(c.folder, p.dataFolder);
    EXPECT_STREQ(c.standaloneKey, EffectsRegistryKey(p, 0));
    EXPECT_STREQ(c.lightroomKey, EffectsRegistryKey(p, 1));
    EXPECT_STREQ(c.extension, p.presetExtension);
    // the About text's second line is the title, and its last the maker's address
    std::string about = p.aboutText;
    // Finding the text at position 0 means that the About text begins with it.
    EXPECT_EQ(0u, about.find(std::string("Quorvane\n") + p.title + "\n"));
    EXPECT_EQ(about.size() - strlen("https://www.quorvane.example"), about.rfind('\n') + 1);
}

TEST_P(EffectsProfileTest, FilesResolveInTheProductsDataFolder)
{
    const ProfileCase &c = GetParam();
    std::string appData = ProcessTempFolder("qv_effects_profile");
    SetApplicationDataFolderForTests(appData.c_str());
    char path[DATA_FILE_PATH_CHARS];
    ASSERT_EQ(1, ResolveEffectsFile(*c.profile, 0, EFFECTS_SETTINGS_FILE, 1, path, sizeof path));
    EXPECT_EQ(appData + "\\Quorvane\\" + c.folder + "\\" + c.settings, path);
    ASSERT_EQ(1, ResolveEffectsFile(*c.profile, 0, EFFECTS_DIALOG_STATE_FILE, 1, path, sizeof path));
    EXPECT_EQ(appData + "\\Quorvane\\" + c.folder + "\\" + c.dialogState, path);
    // writing made the data folder with its Presets folder; once it holds a preset, that is
    // the preset folder
    std::string presets = appData + "\\Quorvane\\" + c.folder + "\\Presets\\";
    // The name needs the product's own extension to count as its preset; an empty file is enough.
    std::string preset = presets + "Mine." + c.extension;
    FILE *f = fopen(preset.c_str(), "w");
    ASSERT_TRUE(f);
    fclose(f);
    char folder[DATA_FOLDER_CHARS];
    ASSERT_EQ(1, GetEffectsPresetFolder(*c.profile, 0, folder, sizeof folder));
    EXPECT_EQ(presets, folder);
    // Removed so that the folder holds no preset from this test afterwards.
    DeleteFileA(preset.c_str());
}

TEST_P(EffectsProfileTest, WithoutADataFolderTheEditionsInstallPathServes)
{
    const ProfileCase &c = GetParam();
    std::string install = ProcessTempFolder("qv_effects_install") + "\\";
    SetApplicationDataFolderForTests("");
    // each edition reads the InstallPath of its own key
    for (int lightroom = 0; lightroom < 2; lightroom++) {
        // The editions get different folders, so reading the other edition's key would give a
        // wrong path. The trailing backslash matters, as the file name is appended directly.
        std::string edition = install + (lightroom ? "lr\\" : "st\\");
        CreateDirectoryA(edition.c_str(), nullptr);
        HKEY key;
        // Needs write access to HKEY_LOCAL_MACHINE; without it the test stops here.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, EffectsRegistryKey(*c.profile, lightroom), 0,
                                                 nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
        // The size of a REG_SZ value includes its terminator, hence the + 1.
        RegSetValueExA(key, "InstallPath", 0, REG_SZ, (const BYTE *)edition.c_str(), (DWORD)edition.size() + 1);
        RegCloseKey(key);
        char path[DATA_FILE_PATH_CHARS];
        ASSERT_EQ(1, ResolveEffectsFile(*c.profile, lightroom, EFFECTS_SETTINGS_FILE, 1, path, sizeof path));
        EXPECT_EQ(edition + c.settings, path);
        DeleteFileA(path);
        // Deleted within the loop, so the next edition or product does not find this key.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, EffectsRegistryKey(*c.profile, lightroom));
    }
}

// GoogleTest finds this by the argument's namespace and prints the product's name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const ProfileCase &c, std::ostream *os)
{
    *os << c.profile->productName;
}

INSTANTIATE_TEST_SUITE_P(BothProducts, EffectsProfileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProfileCase> &info) {
                             // Becomes part of the test's name, so it has to differ between the
                             // rows.
                             return std::string(info.param.profile->productName);
                         });

} // namespace
