// The 256-slot products' preset menu over preset folders made by the test: the user's folder
// and the install folder each in their pass with a separator between, a folder missing or
// empty, long names, more files than the path table holds, and no InstallPath at all.
#include <gtest/gtest.h>
#include "framework/data_files.h"
#include "framework/preset_menu.h"
#include "imaging/arrays.h"

#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

const int kSlot = 15, kFirstId = 6;

struct MenuItem {
    int id;
    std::string text;   // "---" for a separator
};

class PresetMenuTest : public ::testing::Test {
  protected:
    // the key below HKEY_LOCAL_MACHINE, one per test program: tests run side by side
    std::string key = "Software\\Quorvane\\PresetMenuTest" + std::to_string(GetCurrentProcessId());
    const char *kKey = key.c_str();
    std::string root, appData, userPresets, install, installPresets;
    HMENU menu = nullptr;

    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        char name[64];
        snprintf(name, sizeof name, "qv_preset_menu_%lu", GetCurrentProcessId());
        root = std::string(temp) + name;
        RemoveTree(root);
        appData = root + "\\appdata";
        userPresets = appData + "\\Quorvane\\Keenwick\\Presets\\";
        install = root + "\\install\\";
        installPresets = install + "Presets\\";
        MakeFolders(root);
        MakeFolders(appData);
        SetApplicationDataFolderForTests(appData.c_str());
        SetInstallPath(install.c_str());
        // the products' menus hold five items before the presets
        menu = CreatePopupMenu();
        for (int id = 1; id < kFirstId; id++)
            AppendMenuA(menu, MF_STRING, id, ("fixed " + std::to_string(id)).c_str());
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        FreeArray(kSlot);
        SetApplicationDataFolderForTests(nullptr);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
        RemoveTree(root);
    }

    static void MakeFolders(const std::string &path)
    {
        for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
            CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
        CreateDirectoryA(path.c_str(), nullptr);
    }
    static void Touch(const std::string &path)
    {
        FILE *f = fopen(path.c_str(), "w");
        ASSERT_TRUE(f) << path;
        fclose(f);
    }
    static void RemoveTree(const std::string &path)
    {
        std::string command = "rmdir /s /q \"" + path + "\" >nul 2>nul";
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            system(command.c_str());
    }
    void SetInstallPath(const char *path)
    {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
        if (!path)
            return;
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 &key, nullptr));
        RegSetValueExA(key, "InstallPath", 0, REG_SZ, (const BYTE *)path, (DWORD)strlen(path) + 1);
        RegCloseKey(key);
    }

    int Fill(const char *pattern = "*.kwp") { return FillPresetMenu(kSlot, menu, kFirstId, pattern, "Keenwick", kKey); }

    // The items the fill added, in menu order.
    std::vector<MenuItem> Added() const
    {
        std::vector<MenuItem> items;
        int count = GetMenuItemCount(menu);
        for (int pos = kFirstId - 1; pos < count; pos++) {
            char text[300] = "";
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            GetMenuItemInfoA(menu, (UINT)pos, TRUE, &info);
            items.push_back({(int)info.wID, (info.fType & MFT_SEPARATOR) ? "---" : text});
        }
        return items;
    }
    std::string Row(int id) const { return GetArrayText(kSlot, id - kFirstId); }
};

// The search returns the files in the folder's order, which the test does not fix: the
// texts of one pass are compared as a set.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(PresetMenuTest, UserPresetsThenASeparatorThenTheInstalledOnes)
{
    MakeFolders(userPresets);
    MakeFolders(installPresets);
    Touch(userPresets + "Crisp.kwp");
    Touch(userPresets + "Soft Portrait.kwp");
    Touch(userPresets + "notes.txt");
    MakeFolders(userPresets + "Folder.kwp");   // a folder is never listed
    Touch(installPresets + "Landscape.kwp");
    ASSERT_EQ(1, Fill("*.kwpxyz"));   // the pattern counts with its first five characters
    std::vector<MenuItem> items = Added();
    ASSERT_EQ(4u, items.size());
    for (size_t i = 0; i < items.size(); i++)
        EXPECT_EQ(kFirstId + (int)i, items[i].id);
    EXPECT_EQ(Sorted({items[0].text, items[1].text}), (std::vector<std::string>{"Crisp", "Soft Portrait"}));
    EXPECT_EQ("---", items[2].text);
    EXPECT_EQ("Landscape", items[3].text);
    // each item's row holds its full path; the separator's row stays empty
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(userPresets + items[i].text + ".kwp", Row(items[i].id));
    EXPECT_EQ("", Row(items[2].id));
    EXPECT_EQ(installPresets + "Landscape.kwp", Row(items[3].id));
    EXPECT_EQ("", Row(items[3].id + 1));
    // the fixed items stayed where they were
    EXPECT_EQ(kFirstId - 1 + 4, GetMenuItemCount(menu));
    EXPECT_EQ(1, (int)GetMenuItemID(menu, 0));
}

TEST_F(PresetMenuTest, AMissingUserFolderListsTheInstalledPresetsInBothPasses)
{
    MakeFolders(installPresets);
    Touch(installPresets + "Landscape.kwp");
    ASSERT_EQ(1, Fill());
    std::vector<MenuItem> items = Added();
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("Landscape", items[0].text);
    EXPECT_EQ("---", items[1].text);
    EXPECT_EQ("Landscape", items[2].text);
    EXPECT_EQ(installPresets + "Landscape.kwp", Row(kFirstId));
    EXPECT_EQ(installPresets + "Landscape.kwp", Row(kFirstId + 2));
}

TEST_F(PresetMenuTest, AnEmptyUserFolderListsNothingAndNoSeparator)
{
    MakeFolders(userPresets);
    MakeFolders(installPresets);
    Touch(installPresets + "Landscape.kwp");
    ASSERT_EQ(1, Fill());
    std::vector<MenuItem> items = Added();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("Landscape", items[0].text);
    EXPECT_EQ(installPresets + "Landscape.kwp", Row(kFirstId));
}

TEST_F(PresetMenuTest, NoPresetAnywhereAddsNothing)
{
    MakeFolders(userPresets);
    MakeFolders(installPresets);
    ASSERT_EQ(1, Fill());
    EXPECT_TRUE(Added().empty());
    EXPECT_EQ(std::string(""), Row(kFirstId));   // the table exists, empty
}

TEST_F(PresetMenuTest, WithoutAnInstallPathOnlyTheUserFolderIsListed)
{
    // a "Presets" folder in the current folder is not the install folder's
    MakeFolders(userPresets);
    Touch(userPresets + "Mine.kwp");
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    MakeFolders(root + "\\Presets");
    Touch(root + "\\Presets\\Stray.kwp");
    SetCurrentDirectoryA(root.c_str());
    SetInstallPath(nullptr);
    int result = Fill();
    SetCurrentDirectoryA(cwd);
    ASSERT_EQ(1, result);
    std::vector<MenuItem> items = Added();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("Mine", items[0].text);
}

TEST_F(PresetMenuTest, LongNamesAreListedWholeOrNotAtAll)
{
    SetInstallPath(nullptr);
    MakeFolders(userPresets);
    // a path of 259 characters fits a row; one of 260 would be cut, so it is left out
    size_t room = 259 - userPresets.size() - 4;
    std::string fits(room, 'f'), tooLong(room + 1, 'g');
    Touch(userPresets + fits + ".kwp");
    HANDLE h = CreateFileA((userPresets + tooLong + ".kwp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    ASSERT_EQ(1, Fill());
    std::vector<MenuItem> items = Added();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(fits, items[0].text);
    EXPECT_EQ(userPresets + fits + ".kwp", Row(kFirstId));
}

TEST_F(PresetMenuTest, MoreFilesThanRowsStopWhenTheTableIsFull)
{
    MakeFolders(installPresets);
    for (int i = 0; i < PRESET_MENU_ROWS + 5; i++)
        Touch(installPresets + "p" + std::to_string(1000 + i) + ".kwp");
    ASSERT_EQ(1, Fill());
    std::vector<MenuItem> items = Added();
    // the first pass fills every row; the second adds neither a separator nor an item
    ASSERT_EQ((size_t)PRESET_MENU_ROWS, items.size());
    for (const MenuItem &item : items) {
        ASSERT_NE("---", item.text);
        ASSERT_EQ(installPresets + item.text + ".kwp", Row(item.id)) << item.id;
    }
}

TEST_F(PresetMenuTest, NoPathTableNoMenu)
{
    EXPECT_EQ(0, FillPresetMenu(100, menu, kFirstId, "*.kwp", "Keenwick", kKey));
    EXPECT_TRUE(Added().empty());
}

} // namespace

// ------------------------------------------------------------------ the products' sources

extern const PresetMenuSource kKeenwickPresetMenu, kRadioraPresetMenu, kTintoraPresetMenu, kDepthonPresetMenu;

namespace {

TEST(PresetMenuSources, EachProductListsItsOwnPresetsFromItsOwnFolder)
{
    struct Row {
        const PresetMenuSource *source;
        int slot, firstId;
        const char *pattern, *folder;
    } rows[] = {
        {&kKeenwickPresetMenu, 15, 6, "*.kwp", "Keenwick2"},
        {&kRadioraPresetMenu, 13, 6, "*.rdp", "Radiora"},
        {&kTintoraPresetMenu, 13, 6, "*.tnp", "Tintora2"},
        {&kDepthonPresetMenu, 13, 4, "*.dpp", "Depthon"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.slot, r.source->pathArray) << r.folder;
        EXPECT_EQ(r.firstId, r.source->firstItemId) << r.folder;
        EXPECT_STREQ(r.pattern, r.source->pattern);
        EXPECT_STREQ(r.folder, r.source->dataFolder);
        EXPECT_EQ(std::string("Software\\Quorvane\\") + r.folder + "ST", r.source->registryKeyStandalone);
        EXPECT_EQ(std::string("Software\\Quorvane\\") + r.folder + "LR", r.source->registryKeyLightroom);
    }
}

TEST_F(PresetMenuTest, AProductsSourceReadsTheInstallPathOfItsEdition)
{
    // a source whose keys are this test's: the standalone one has an install folder, the
    // Lightroom one none
    PresetMenuSource source = {kSlot, kFirstId, "*.kwp", "Keenwick", kKey, "Software\\Quorvane\\NoSuchKeyLR"};
    MakeFolders(installPresets);
    Touch(installPresets + "Landscape.kwp");
    ASSERT_EQ(1, FillPresetMenu(source, 0, menu));
    EXPECT_EQ(3u, Added().size());   // the install folder in both passes, with the separator
    DestroyMenu(menu);
    menu = CreatePopupMenu();
    ASSERT_EQ(1, FillPresetMenu(source, 1, menu));
    EXPECT_TRUE(Added().empty());
}

} // namespace
