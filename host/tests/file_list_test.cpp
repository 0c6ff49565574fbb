// The file list's per-image tables without a window: adding and closing images, the kept
// per-image product blocks (each freed exactly once), storing and restoring settings with
// the product's EV_USER commands, and the host's texts and messages.
#include <gtest/gtest.h>
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_controls.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "imaging/arrays.h"
#include "test_product.h"
#include "window_driver.h"

#include <map>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Counts the frees per address. Reading a block with [] also adds it with count 0, which matters
// wherever the size of the map is checked.
std::map<void *, int> gFreed;

// Stands in for free through gFreePerImageBlock, and counts before it really releases the block.
void CountingFree(void *block)
{
    gFreed[block]++;
    free(block);
}

// For an EV_USER call the control field carries the command code, so the result is the list of
// codes in the order they were sent.
std::vector<int> UserCommands()
{
    std::vector<int> codes;
    for (const TestProductCall &c : TestProductCalls())
        if (c.selector == SEL_HANDLE_EVENT && c.event == EV_USER)
            codes.push_back(c.control);
    return codes;
}

// The list, arrays, hooks and settings are process-wide, so each test starts by resetting them and
// ends by putting the defaults back.
struct FileListTest : ::testing::Test {
    void SetUp() override
    {
        ResetTestProduct();
        AllocateParameterBlock();
        ResetFileList();
        gProductSettingsHooks = ProductSettingsHooks();
        gHostSettings.filterIndividual = 1;
        // Cleared after ResetFileList, so that blocks left over from an earlier test are not
        // counted in this one.
        gFreed.clear();
        gFreePerImageBlock = CountingFree;
        SetHostLanguage(0);
        // Builds with a language combo take the language from its value, the others from
        // SetHostLanguage. Both are set to English here.
        if (HCN_LANGUAGE_COMBO >= 0)
            gFilterState.controlValues[HCN_LANGUAGE_COMBO] = 0;
    }
    void TearDown() override
    {
        // The list goes before the arrays: its tables may keep the same block as the per-image
        // slot, and they can only leave that block alone while the slot still holds it.
        // CountingFree is replaced last, once nothing is left to release.
        ResetFileList();
        FreeAllArrays();
        gFreePerImageBlock = free;
        gProductSettingsHooks = ProductSettingsHooks();
    }
    static void AddImages(std::initializer_list<const char *> paths)
    {
        for (const char *p : paths)
            AddFileToList(p);
    }
};

TEST_F(FileListTest, AddedImagesGetEmptyEntriesAndPathsAreCut)
{
    AddImages({"C:\\a\\one.jpg", "two.png"});
    // A null path adds no entry, which is why the count below is 3 after four calls.
    AddFileToList(nullptr);
    std::string longPath(300, 'x');
    AddFileToList(longPath.c_str());
    ASSERT_EQ(gFileList.count, 3);
    EXPECT_EQ(gFileList.tableCount, 3);
    // The 300 characters are cut to 260, plus the terminating zero.
    EXPECT_EQ(strlen(gFileList.paths[2]), 260u);
    for (int i = 0; i < 3; i++) {
        // values[0] is the flag for stored settings of the image's own, and a centre of -1, -1
        // means that no position has been kept yet.
        EXPECT_EQ(gFileList.records[i].values[0], 0);
        EXPECT_EQ(gFileList.centres[i].x, -1);
        EXPECT_EQ(gFileList.centres[i].y, -1);
        EXPECT_EQ(gFileList.productArrays[i], nullptr);
    }
    EXPECT_STREQ(FileListName(gFileList.paths[0]), "one.jpg");
    EXPECT_EQ(FileListName(gFileList.paths[1]), nullptr);   // no line in the list box
    char name[FILE_PATH_SLOT] = "";
    EXPECT_EQ(GetCurrentFileName(name), 1);
    EXPECT_STREQ(name, "C:\\a\\one.jpg");
}

TEST_F(FileListTest, FirstImageTablesCoverEveryListedPath)
{
    // 4 columns by 2 rows of one 4-byte cell make the 32 bytes expected below.
    AllocArray(HCN_PRODUCT_COPY_ARRAY >= 0 ? HCN_PRODUCT_COPY_ARRAY : 8, 4, 2, 1, CELL_I32);
    // Filling in the paths and the count by hand, without AddFileToList, leaves the other tables
    // unbuilt, so CreateFirstImageTables has to cover both paths itself.
    gFileList.paths = (char(*)[FILE_PATH_SLOT])calloc(2, FILE_PATH_SLOT);
    gFileList.count = 2;
    ASSERT_EQ(CreateFirstImageTables(), 1);
    EXPECT_EQ(gFileList.tableCount, 2);
    if (HCN_PRODUCT_COPY_ARRAY >= 0)
        EXPECT_EQ(gFileList.productCopySizes[0], 32u);
    ResetFileList();
    ASSERT_EQ(CreateFirstImageTables(), 1);   // an empty list still gets one entry
    EXPECT_EQ(gFileList.tableCount, 1);
}

TEST_F(FileListTest, ClosingMovesTheCurrentImageAndItsTables)
{
    AddImages({"C:\\p\\a.jpg", "C:\\p\\b.jpg", "C:\\p\\c.jpg", "C:\\p\\d.jpg"});
    // Marks the records 100 to 103, so that a record can be recognised after it has moved to
    // another index.
    for (int i = 0; i < 4; i++)
        gFileList.records[i].values[1] = 100 + i;
    // closing the last of four shows the third
    gFileList.current = 3;
    CloseImage(3, 0);
    EXPECT_EQ(gFileList.count, 3);
    EXPECT_EQ(gFileList.current, 2);
    // closing the second while it is shown shows the one that was third, now second
    gFileList.current = 1;
    // Removing b moves c from index 2 to 1. The current index stays 1 but now names c, and record
    // 102 has to move along with the path.
    CloseImage(1, 0);
    ASSERT_EQ(gFileList.count, 2);
    EXPECT_EQ(gFileList.current, 1);
    EXPECT_STREQ(gFileList.paths[1], "C:\\p\\c.jpg");
    EXPECT_EQ(gFileList.records[0].values[1], 100);
    EXPECT_EQ(gFileList.records[1].values[1], 102);
    EXPECT_EQ(gFileList.tableCount, 2);
    // closing the only image clears everything, the open image too
    CloseImage(0, 0);
    // This call empties the list. The next one therefore runs with no entry at all and must still
    // drop the open image, which is allocated by hand because no file was really read.
    CloseImage(0, 0);
    AllocArray(ARRAY_OPEN_IMAGE, 2, 2, 3, CELL_U8);
    CloseImage(0, 0);
    EXPECT_EQ(gFileList.count, 0);
    EXPECT_EQ(gFileList.current, 0);
    EXPECT_EQ(gFileList.paths, nullptr);
    EXPECT_EQ(gFileList.tableCount, 0);
    EXPECT_EQ(GetArrayData(ARRAY_OPEN_IMAGE), nullptr);
}

// Follows two blocks with several holders each. A block may be released only when the last table
// entry and the slot have both let go of it.
TEST_F(FileListTest, SharedPerImageBlocksAreFreedExactlyOnce)
{
    if (HCN_PER_IMAGE_ARRAY < 0)
        GTEST_SKIP() << "the 256-slot build keeps no per-image product array";
    AddImages({"C:\\p\\a.jpg", "C:\\p\\b.jpg", "C:\\p\\c.jpg", "C:\\p\\d.jpg"});
    gFileList.panelShown = 1;   // the Images sheet is up
    ASSERT_EQ(AllocArray(HCN_PER_IMAGE_ARRAY, 8, 8, 1, CELL_U8), 1);
    void *shared = GetArrayData(HCN_PER_IMAGE_ARRAY);
    // This block is never in the slot, so only table entries decide when it goes.
    void *own = malloc(64);
    // with individual settings off, images 0 and 1 keep the block the slot holds
    gHostSettings.filterIndividual = 0;
    StoreImageSettings(0);
    StoreImageSettings(1);
    EXPECT_EQ(gFileList.productArrays[0], shared);
    EXPECT_EQ(gFileList.productArrays[1], shared);
    gFileList.productArrays[2] = own;
    gFileList.productArrays[3] = own;

    // Leaves the entries shared, own, own, with the slot still holding shared.
    CloseImage(0, 0);   // image 1 and the slot still hold it
    EXPECT_EQ(gFreed[shared], 0);
    // Empties the slot without releasing the block, because entry 0 still points to it.
    DetachPerImageArray();   // image 0 (was 1) still keeps it
    EXPECT_EQ(GetArrayData(HCN_PER_IMAGE_ARRAY), nullptr);
    EXPECT_EQ(gFreed[shared], 0);
    // The last holder of shared goes, so it is freed now and not earlier. The entries left are
    // own, own.
    CloseImage(0, 0);
    EXPECT_EQ(gFreed[shared], 1);
    CloseImage(0, 0);   // "own" is still kept by the last image
    EXPECT_EQ(gFreed[own], 0);
    CloseImage(0, 0);
    EXPECT_EQ(gFreed[own], 1);
    EXPECT_EQ(gFileList.count, 0);
    // Only shared and own were ever looked up or freed, so a size of 2 shows that no other block
    // went through the free function.
    EXPECT_EQ(gFreed.size(), 2u);
}

TEST_F(FileListTest, TheBlockTheSlotHoldsIsNeverFreedByTheTables)
{
    if (HCN_PER_IMAGE_ARRAY < 0)
        GTEST_SKIP() << "the 256-slot build keeps no per-image product array";
    AddImages({"C:\\p\\a.jpg", "C:\\p\\b.jpg"});
    ASSERT_EQ(AllocArray(HCN_PER_IMAGE_ARRAY, 4, 4, 1, CELL_U8), 1);
    void *held = GetArrayData(HCN_PER_IMAGE_ARRAY);
    StoreImageSettings(0);
    StoreImageSettings(1);
    // Both entries point to the block in the slot. Dropping the tables must leave it alone, or the
    // slot would point to freed memory.
    ResetFileList();
    EXPECT_EQ(gFreed[held], 0);
    EXPECT_EQ(GetArrayData(HCN_PER_IMAGE_ARRAY), held);
    // a block nobody keeps is freed when the slot is detached
    DetachPerImageArray();
    // With the tables gone the slot was the last holder, so detaching it releases the block.
    EXPECT_EQ(gFreed[held], 1);
}

// The test product's settings slots: array 8 holds the value of control 5 per column.
void StoreSlot(int array, int slot)
{
    PutArrayCell(array, slot, 0, 0, gFilterState.controlValues[5]);
}
void RestoreSlot(int array, int slot, int)
{
    gFilterState.controlValues[5] = GetArrayCell(array, slot, 0, 0);
}
void ApplyRecord(int, const int *record)
{
    // A record starts with its flag and then has one value per control, so control 5 is at index
    // 6.
    gFilterState.controlValues[5] = record[1 + 5];
}

TEST_F(FileListTest, StoredSettingsReturnWithTheImageAndTheProductHearsOfIt)
{
    if (HCN_PRODUCT_COPY_ARRAY >= 0)
        ASSERT_EQ(AllocArray(HCN_PRODUCT_COPY_ARRAY, 3, 1, 1, CELL_I32), 1);
    // The hooks have to be in place before the first store, since the slider value travels through
    // them.
    gProductSettingsHooks.StoreSettingsSlot = StoreSlot;
    gProductSettingsHooks.RestoreSettingsSlot = RestoreSlot;
    gProductSettingsHooks.ApplyImageSettings = ApplyRecord;
    AddImages({"C:\\p\\a.jpg", "C:\\p\\b.jpg"});
    if (HCN_PER_IMAGE_ARRAY >= 0)
        AllocArray(HCN_PER_IMAGE_ARRAY, 4, 4, 1, CELL_U8);
    void *maskA = HCN_PER_IMAGE_ARRAY >= 0 ? GetArrayData(HCN_PER_IMAGE_ARRAY) : nullptr;

    gFilterState.controlValues[5] = 40;
    StoreImageSettings(0);
    EXPECT_EQ(gFileList.records[0].values[0], 1);
    EXPECT_EQ(gFileList.records[0].values[1 + 5], 40);
    // Storing sends the product command 11 once.
    EXPECT_EQ(UserCommands(), std::vector<int>{11});
    // A value other than 40 shows whether a restore changed anything: the one for image 1 must
    // leave 7, the one for image 0 must bring back 40.
    gFilterState.controlValues[5] = 7;
    if (HCN_PER_IMAGE_ARRAY >= 0) {
        // Empties the slot, so that finding maskA there later proves that the restore put it back.
        DetachPerImageArray();
        EXPECT_EQ(gFreed[maskA], 0);   // image 0 keeps it
    }
    RestoreImageSettings(1);   // no own settings: nothing changes
    EXPECT_EQ(gFilterState.controlValues[5], 7);
    RestoreImageSettings(0);
    EXPECT_EQ(gFilterState.controlValues[5], 40);
    if (HCN_PER_IMAGE_ARRAY >= 0) {
        EXPECT_EQ(GetArrayData(HCN_PER_IMAGE_ARRAY), maskA);
        // The array's description has to return along with the pointer, not just the data.
        EXPECT_EQ(GetArrayInfo(HCN_PER_IMAGE_ARRAY, ARRAYINFO_CHANNELS), 1);
    }

    // turning individual settings off: only the block and the centre are kept
    ClearImageSettingsFlags();
    EXPECT_EQ(gFileList.records[0].values[0], 0);
    gHostSettings.filterIndividual = 0;
    gFilterState.controlValues[5] = 90;
    StoreImageSettings(1);
    // With individual settings off, storing leaves the flag at 0, so a later restore does not
    // touch the slider: 3 stays 3.
    EXPECT_EQ(gFileList.records[1].values[0], 0);
    gFilterState.controlValues[5] = 3;
    RestoreImageSettings(0);
    EXPECT_EQ(gFilterState.controlValues[5], 3);
    // The second 11 comes from storing image 1. Storing announces itself in both modes, while none
    // of the three restores sent an EV_USER command.
    EXPECT_EQ(UserCommands(), (std::vector<int>{11, 11}));
    // an index outside the list does nothing
    StoreImageSettings(2);
    // The list has images 0 and 1, so index 2 is the first one outside it and must not reach the
    // product.
    EXPECT_EQ(UserCommands().size(), 2u);
}

TEST_F(FileListTest, HostTextsAndMessagesInBothLanguages)
{
    EXPECT_STREQ(GetHostText(1), "Open...");
    EXPECT_STREQ(GetHostText(87), "Recent Files");
    EXPECT_STREQ(GetHostText(88), "Not Available");
    EXPECT_STREQ(GetHostMessage(6), "Unable to open the file\n%s");
    EXPECT_STREQ(GetHostMessage(18), "Not Available");
    if (HCN_LANGUAGE_COMBO >= 0)
        gFilterState.controlValues[HCN_LANGUAGE_COMBO] = 1;
    else
        SetHostLanguage(1);
    EXPECT_STREQ(GetHostText(2), "Speichern");
    // The literal is split because a hex escape takes in every hex digit that follows, and the e
    // of "en" would become part of it.
    EXPECT_STREQ(GetHostText(60), "Alle Schlie\xDF" "en");
    EXPECT_STREQ(GetHostMessage(6), "Die folgende Datei kann nicht ge\xF6" "ffnet werden:\n%s");
}

TEST_F(FileListTest, OutOfMemoryIsReportedInAnErrorBox)
{
    // Created before the first message, because each box waits until it is answered.
    testdriver::MessageBoxAnswerer answerer(IDOK);
    ShowOutOfMemory();
    if (HCN_LANGUAGE_COMBO >= 0)
        gFilterState.controlValues[HCN_LANGUAGE_COMBO] = 1;
    else
        SetHostLanguage(1);
    ShowOutOfMemory();
    std::vector<testdriver::SeenBox> seen = answerer.Seen();
    // One box for each call. The second must follow the language switched in between.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, "Not enough memory to process the image.");
    EXPECT_EQ(seen[1].text, "Nicht gen\xFCgend Speicher, um das Bild zu bearbeiten.");
}

} // namespace
