// The host's start-up pieces without a window: the command line, the emulated filter
// record, the render tables and the host settings in the registry.
#include <gtest/gtest.h>
#include "framework/parameter_block.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_settings.h"
#include "host/run_host.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/random.h"
#include "imaging/trig.h"

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// Copies the first count entries, so an emptied list, whose paths pointer is null, gives an empty
// vector and nothing is read through that pointer.
std::vector<std::string> ListedPaths()
{
    std::vector<std::string> out;
    for (int i = 0; i < gFileList.count; i++)
        out.push_back(gFileList.paths[i]);
    return out;
}

struct TokenCase {
    std::string line;
    std::vector<std::string> paths;
};

TEST(CommandLineTest, TokensBlanksQuotesAndEmptyTokens)
{
    std::string longToken(300, 'x');
    // Each blank outside quotes ends one token, so two blanks in a row give an empty token and a
    // trailing blank adds an empty last one. An open quote without a partner runs to the end of
    // the line. The 300 character token is cut to 260, and its other 40 characters are dropped
    // instead of becoming a second path.
    const TokenCase cases[] = {
        {"a.jpg", {"a.jpg"}},
        {"a.jpg b.tif", {"a.jpg", "b.tif"}},
        {"a  b", {"a", "", "b"}},
        {"a ", {"a", ""}},
        {"\"C:\\My Photos\\x.jpg\" y.jpg", {"C:\\My Photos\\x.jpg", "y.jpg"}},
        {"\"q\"x b", {"q", "", "b"}},   // the character after the closing quote is the separator
        {"\"q\"", {"q"}},
        {"\"no partner here", {"no partner here"}},
        {"a \"b c", {"a", "b c"}},
        {longToken + " b", {std::string(260, 'x'), "b"}},
        {"\"" + longToken + "\" b", {std::string(260, 'x'), "b"}},
    };
    for (const TokenCase &c : cases) {
        // The cases share one global list, so each call has to replace the paths of the case
        // before and set current back to 0.
        EXPECT_EQ(ParseCommandLine(c.line.c_str()), (int)c.paths.size()) << c.line;
        EXPECT_EQ(ListedPaths(), c.paths) << c.line;
        EXPECT_EQ(gFileList.current, 0);
    }
}

TEST(EditionTest, TheStandaloneHostSaysSo)
{
    EXPECT_EQ(0, IsLightroomEdition());
}

TEST(CommandLineTest, EmptyLineLeavesTheList)
{
    ParseCommandLine("one two");
    // The 0 returned here is not the size of the list: the two paths of the earlier call are still
    // there.
    EXPECT_EQ(ParseCommandLine(""), 0);
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"one", "two"}));
}

TEST(FileListTest, ClosingAnImageKeepsTheNextOneCurrent)
{
    ParseCommandLine("a b c d");
    // With current on the last entry, removing index 3 leaves three paths, so current has to step
    // back to 2 or it would point past the end.
    gFileList.current = 3;
    CloseImage(3, 0);   // closing the last of four shows the third
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(gFileList.current, 2);
    gFileList.current = 1;
    CloseImage(1, 0);   // closing the second shows the one that was third
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(gFileList.current, 1);
    char name[FILE_PATH_SLOT] = "";
    GetCurrentFileName(name);
    EXPECT_STREQ(name, "c");
    CloseImage(0, 0);
    CloseImage(0, 0);   // the only image: the list is emptied
    EXPECT_EQ(gFileList.count, 0);
    EXPECT_EQ(gFileList.paths, nullptr);
}

TEST(FilterRecordTest, RectangleHelpers)
{
    Rect32 r = {1, 1, 10, 10};
    // Edges are scaled by 1/4 and lose their fraction: 10 becomes 2 and, below, 7 becomes 1. An
    // edge of 1 stays 1 instead of falling to 0.
    ScaleRect(&r, 1, 4);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 2);
    EXPECT_EQ(r.right, 2);
    r = {0, 0, 7, 7};
    ScaleRect(&r, 1, 4);
    EXPECT_EQ(r.bottom, 1);
    EXPECT_EQ(r.right, 1);
    EXPECT_EQ(MakeFixed(3), 3 << 16);
    Rect16 s = {10, 20, 100, 200};
    // The first amount moves left and right, the second top and bottom: 20 + 2 = 22 and 200 - 2 =
    // 198, 10 + 3 = 13 and 100 - 3 = 97. Rect16 lists top before left.
    InsetRect16(&s, 2, 3);
    EXPECT_EQ(s.left, 22);
    EXPECT_EQ(s.right, 198);
    EXPECT_EQ(s.top, 13);
    EXPECT_EQ(s.bottom, 97);
}

TEST(FilterRecordTest, RectanglesGoThroughTheExtensionWhenThereIsOne)
{
    FilterRecord record = {};
    BigDocumentRecord big = {};
    gFilterRecord = &record;
    // 70000 does not fit in 16 bits: the cast keeps 70000 - 65536 = 4464, which is what comes back
    // until the extension record is attached.
    Rect32 in = {0, 0, 70000, 5}, out;
    SetInRect(&in);   // no extension: cut to 16 bits
    EXPECT_EQ(record.inRect.bottom, (int16_t)70000);
    GetInRect(&out);
    EXPECT_EQ(out.bottom, (int16_t)70000);
    record.bigDocumentData = &big;
    // SetOutRect itself raises the 32 bit flag in the extension; the test never sets it. The full
    // 70000 then survives the way back.
    SetOutRect(&in);
    EXPECT_EQ(big.PluginUsing32BitCoordinates, 1);
    GetOutRect(&out);
    EXPECT_EQ(out.bottom, 70000);
    EXPECT_EQ(out.right, 5);
    // The record lives on this stack frame, so the global pointer must be cleared before the test
    // returns.
    gFilterRecord = nullptr;
}

// Packs four characters with the first in the highest byte: "8BIM" gives 0x3842494D. The casts to
// unsigned char keep characters above 127 from being sign extended into the higher bytes. The
// string must have at least four characters.
uint32_t Sig(const char *s)
{
    return (uint32_t)(unsigned char)s[0] << 24 | (uint32_t)(unsigned char)s[1] << 16 |
           (uint32_t)(unsigned char)s[2] << 8 | (uint32_t)(unsigned char)s[3];
}

TEST(FilterRecordTest, MaskSupportFollowsTheHostSignature)
{
    // The answer depends on two globals, the file list and the signature, so both start from a
    // known state here and are put back at the end.
    ResetFileList();
    gFilterState.hostSignature = 0;
    EXPECT_EQ(HostSupportsMask(), 0);
    gFilterState.hostSignature = (int)Sig("PSPI");
    EXPECT_EQ(HostSupportsMask(), 1);
    gFilterState.hostSignature = 0x0055098C;
    EXPECT_EQ(HostSupportsMask(), 1);
    // For this signature the list decides as well: 0 while it is empty, 1 once a file has been
    // added. The two signatures before it gave 1 with an empty list.
    gFilterState.hostSignature = (int)Sig("8BIM");
    EXPECT_EQ(HostSupportsMask(), 0);   // no current file
    AddFileToList("C:\\photo.jpg");
    EXPECT_EQ(HostSupportsMask(), 1);
    ResetFileList();
    gFilterState.hostSignature = 0;
}

TEST(FilterRecordTest, RenderTablesAndImport)
{
    // The block has to exist before gParameterBlock is dereferenced further down. The string and
    // the flag set next are deliberately stale, so the checks show that InitRenderTables clears
    // them.
    AllocateParameterBlock();
    strcpy(gFilterState.infoStrings[5], "old");
    gFilterState.previewFlag = 1;
    InitRenderTables();
    EXPECT_EQ(SineTable[256], 512);
    EXPECT_EQ(SineTable[0], 0);
    // The tangent has no finite value at a quarter turn, where the sine peaks; the table holds a
    // large negative number there.
    EXPECT_EQ(TangentTable[256], -333771);
    EXPECT_EQ(gFilterState.infoStrings[5][0], 0);
    EXPECT_EQ(gFilterState.previewFlag, 0);
    // This holds only for the first draw after InitRenderTables; another draw in between would
    // shift the sequence.
    EXPECT_EQ(DrawRandom(), 41);   // seeded with 1

    // Each field gets a different value, so that a copy from the wrong place shows up in the
    // checks after the import.
    PersistedArea &p = gParameterBlock->persisted;
    p.wordsA[0] = 11;
    p.wordsB[2] = 22;
    p.productArea[100] = 33;
    strcpy(p.infoStrings[8], "eight");
    p.tail64[3] = 1234567890123LL;
    p.tail32 = 44;
    p.tail8 = 55;
    gParameterBlock->flags |= PB_FLAG_AREA_BUFFER;
    FilterRecord record = {};
    record.hostSig = Sig("8BIM");
    gFilterRecord = &record;
    ImportFilterRecord(&gFilterCallState);
    gFilterRecord = nullptr;
    const FilterState &s = gFilterState;
    EXPECT_EQ(s.persistedA[0], 11);
    // The test never writes wordsB[1], so 100 is a preset and not an imported test value.
    EXPECT_EQ(s.persistedB[1], 100);
    EXPECT_EQ(s.persistedB[2], 22);
    EXPECT_EQ(s.productArea[100], 33);
    EXPECT_STREQ(s.infoStrings[8], "eight");
    EXPECT_EQ(s.persistedTail64[3], 1234567890123LL);
    // Two separate fields of the block, tail32 and tail8, end up as neighbours in one array.
    EXPECT_EQ(s.persistedTail32[0], 44);
    EXPECT_EQ(s.persistedTail32[1], 55);
    EXPECT_EQ(s.areaBufferFlag, 1);
    EXPECT_EQ(s.windowShown, 1);
    EXPECT_EQ(s.magnification, 1);
    EXPECT_EQ(s.panStep, 1);
    EXPECT_EQ((uint32_t)s.hostSignature, Sig("8BIM"));
    std::string folder = s.infoStrings[12];
    // Has to be an ASSERT, because back() on an empty string is undefined. The closing backslash
    // lets a file name be appended directly.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
}

TEST(FilterRecordTest, ImageDescriptionFollowsTheOpenImage)
{
    FilterRecord record = {};
    BigDocumentRecord big = {};
    record.bigDocumentData = &big;
    gFilterRecord = &record;
    gFilterState.imageMode = 0;
    SetupFilterRecordFromImage();   // no open image: nothing changes
    EXPECT_EQ(gFilterState.imageMode, 0);

    ASSERT_EQ(AllocArray(39, 4, 4, 3, 1), 1);
    // Array 95 stands for the open image. Two bytes per cell lead to mode 11 and depth 16, and the
    // unequal sides 40 and 30 would reveal swapped axes.
    ASSERT_EQ(AllocArray(95, 40, 30, 3, 2), 1);
    SetupFilterRecordFromImage();
    EXPECT_EQ(gFilterState.imageMode, 11);
    EXPECT_EQ(record.imageMode, 11);
    EXPECT_EQ(record.depth, 16);
    EXPECT_EQ(gFilterState.imageSizeWidth, 40);
    EXPECT_EQ(gFilterState.imageSizeHeight, 30);
    EXPECT_EQ(gFilterState.imageWidth, 40);
    EXPECT_EQ(gFilterState.filterRectWidth, 40);
    EXPECT_EQ(gFilterState.channelCount, 3);
    EXPECT_EQ(gFilterState.planes, 3);
    EXPECT_EQ(big.imageSize32.v, 30);
    EXPECT_EQ(big.imageSize32.h, 40);
    EXPECT_EQ(big.filterRect32.bottom, 30);
    EXPECT_EQ(big.filterRect32.right, 40);
    EXPECT_EQ(gFilterState.accessors.readSource, ReadSourcePixel16);
#if QV_CONTROL_SLOTS == 400
    EXPECT_EQ(GetArrayData(39), nullptr);   // the navigator is rebuilt for the new image
#else
    EXPECT_NE(GetArrayData(39), nullptr);
#endif

    // Allocating the same array again with one byte per cell changes the image: mode 3, depth 8,
    // and the accessors must switch to the 8 bit functions.
    ASSERT_EQ(AllocArray(95, 20, 10, 3, 1), 1);
    SetupFilterRecordFromImage();
    EXPECT_EQ(gFilterState.imageMode, 3);
    EXPECT_EQ(record.depth, 8);
    EXPECT_EQ(gFilterState.accessors.readSource, ReadSourcePixel8);
    EXPECT_EQ(gFilterState.accessors.writeTile[3], WriteTile4Pixel8);
    EXPECT_EQ(gFilterState.accessors.readOutputPolar, ReadOutputPixelPolar);
    FreeAllArrays();
    gFilterRecord = nullptr;
}

// The host settings tests work on a private copy of HKEY_CURRENT_USER, so that programs
// running at the same time in the test prefix do not disturb them.
struct HostSettingsTest : ::testing::Test {
    // Must stay open until TearDown, since HKEY_CURRENT_USER is redirected to it while a test
    // runs.
    HKEY privateUser = nullptr;
    std::string privatePath;
    void SetUp() override
    {
        char path[64];
        // The process id in the path keeps test programs running side by side in separate keys.
        snprintf(path, sizeof path, "Software\\QuorvaneTests\\%lu", GetCurrentProcessId());
        privatePath = path;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &privateUser,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // The redirection has to end first: privatePath is relative to the real HKEY_CURRENT_USER,
        // and with the override still active the delete would search inside the private key.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateUser);
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
    }
    // Returns void because ASSERT_EQ needs that; a failure leaves only this helper, and the
    // calling test goes on.
    static void WriteText(const char *name, const char *value)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size includes the terminating zero, as REG_SZ data should.
        RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)value, (DWORD)strlen(value) + 1);
        RegCloseKey(key);
    }
    // Any failure, also another value type or a text too long for the buffer, gives "<missing>",
    // which keeps it apart from a stored empty string.
    static std::string ReadText(const char *name)
    {
        char buffer[300] = "";
        DWORD size = sizeof buffer;
        if (RegGetValueA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
            return "<missing>";
        return buffer;
    }
};

TEST_F(HostSettingsTest, FirstStartGivesTheDefaults)
{
    LoadHostSettings();
    const HostSettings &s = gHostSettings;
    EXPECT_EQ(s.batchFormat, 0);
    EXPECT_EQ(s.batchQuality, 100);
    EXPECT_EQ(s.batchCodec, 0);
    EXPECT_STREQ(s.batchSuffix, "_processed");
    EXPECT_EQ(s.filterIndividual, 1);
    EXPECT_EQ(s.rawSizePreview, 1);
    EXPECT_EQ(s.rawSizeOutput, 0);
    EXPECT_EQ(s.rawLook, 1);
    EXPECT_EQ(s.colorIntent, 2);
    EXPECT_EQ(s.colorBPC, 1);
    EXPECT_STREQ(s.openFolder, "");
    for (int i = 0; i < RECENT_FILE_SLOTS; i++)
        EXPECT_STREQ(gRecentFiles.paths[i], "");
}

TEST_F(HostSettingsTest, RecentFilesKeepTheirGapsAndEmptySlotsAreNotWritten)
{
    // MRU1 is left out on purpose: slot 1 must load as empty, with c.jpg staying in slot 2 instead
    // of moving up.
    WriteText("MRU0", "C:\\a.jpg");
    WriteText("MRU2", "C:\\c.jpg");
    for (int i = 3; i < 10; i++) {
        char name[8];
        snprintf(name, sizeof name, "MRU%d", i);
        WriteText(name, "C:\\old.jpg");
    }
    WriteText("openFolder", "C:\\Photos");
    LoadHostSettings();
    EXPECT_STREQ(gRecentFiles.paths[0], "C:\\a.jpg");
    EXPECT_STREQ(gRecentFiles.paths[1], "");
    EXPECT_STREQ(gRecentFiles.paths[2], "C:\\c.jpg");
    EXPECT_STREQ(gHostSettings.openFolder, "C:\\Photos");

    // three recent files at exit: slots 0 to 2 are written, 3 to 9 keep the earlier values
    memset(&gRecentFiles, 0, sizeof gRecentFiles);
    strcpy(gRecentFiles.paths[0], "C:\\new0.jpg");
    strcpy(gRecentFiles.paths[1], "C:\\new1.jpg");
    strcpy(gRecentFiles.paths[2], "C:\\new2.jpg");
    gHostSettings.filterIndividual = 0;
    WriteHostSettingsAtExit();
    EXPECT_EQ(ReadText("MRU1"), "C:\\new1.jpg");
    EXPECT_EQ(ReadText("MRU2"), "C:\\new2.jpg");
    EXPECT_EQ(ReadText("MRU3"), "C:\\old.jpg");
    EXPECT_EQ(ReadText("MRU9"), "C:\\old.jpg");
    EXPECT_EQ(ReadText("MRU10"), "<missing>");
    EXPECT_EQ(ReadText("openFolder"), "C:\\Photos");
    // Reading back shows that the 0 was stored, since a first start gives 1 for this setting.
    LoadHostSettings();
    EXPECT_EQ(gHostSettings.filterIndividual, 0);
}

TEST(RecentFilesTest, AFileOpenedAgainKeepsItsPlaceAndTheOldestDrops)
{
    memset(&gRecentFiles, 0, sizeof gRecentFiles);
    char path[32];
    // New files go in at the front, so after 20 additions 19.jpg is in slot 0 and 0.jpg in slot
    // 19.
    for (int i = 0; i < 20; i++) {
        snprintf(path, sizeof path, "C:\\%d.jpg", i);
        AddRecentFile(path);
    }
    EXPECT_STREQ(gRecentFiles.paths[0], "C:\\19.jpg");
    EXPECT_STREQ(gRecentFiles.paths[19], "C:\\0.jpg");
    // Already in the list, so nothing moves and nothing is added. A second entry would have pushed
    // out 0.jpg here, and the last slot would hold 2.jpg after the next addition instead of 1.jpg.
    AddRecentFile("C:\\5.jpg");
    EXPECT_STREQ(gRecentFiles.paths[0], "C:\\19.jpg");
    AddRecentFile("C:\\20.jpg");
    EXPECT_STREQ(gRecentFiles.paths[0], "C:\\20.jpg");
    EXPECT_STREQ(gRecentFiles.paths[19], "C:\\1.jpg");
}

} // namespace
