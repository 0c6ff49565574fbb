// Data folders, the settings file and the dialog-state file, on real files in a private
// folder that stands in for the user's application data; the product's install key lives
// under a redirected HKEY_LOCAL_MACHINE.
#include <gtest/gtest.h>
#include "framework/data_files.h"
#include "framework/expand_text.h"
#include "framework/filter_state.h"
#include "framework/parameter_block.h"
#include "framework/registry.h"
#include "framework/safe_text_writer.h"
#include "framework/skins.h"
#include "framework/utilities.h"
#include "imaging/arrays.h"
#include "window_driver.h"

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

using namespace testdriver;

namespace {

// Names the folder below appData\Quorvane that DataFolder() builds, and is the folder argument
// passed to the path functions in these tests.
const char kFolderName[] = "Grisella2";
// A path relative to HKEY_LOCAL_MACHINE. SetUp redirects that root, so SetInstallPath and the
// lookups under test reach a private key, not the machine's real one.
const char kInstallKey[] = "Software\\Quorvane\\Grisella2ST";
const int kSlots = 8;           // the settings-slot array
const int kSlotControl = 141;   // the preview tabs

// Deletes a folder with all its content, depth first, because RemoveDirectoryA removes only empty
// folders. If the folder does not exist, FindFirstFileA fails, the two calls at the end fail too
// and nothing changes, so SetUp can call it before root has ever been made.
void DeleteTree(const std::string &folder)
{
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // The search lists the folder itself and its parent as "." and "..". Following them
            // would recurse without end or delete outside the tree.
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "\\" + name;
            // DeleteFileA refuses a read-only file, and a test that stops halfway can leave one
            // behind. The test below takes the directory bit from the search result, which this
            // call does not alter.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(h, &found));
        // The search handle keeps the folder in use, so it has to be closed before
        // RemoveDirectoryA can succeed.
        FindClose(h);
    }
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.c_str());
}

// Reads in binary mode so that CR LF reaches the comparisons unchanged. A file that cannot be
// opened gives "<missing>", which keeps it apart from an empty file, whose text is "".
std::string ReadWhole(const std::string &path)
{
    std::string text;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return "<missing>";
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    fclose(f);
    return text;
}

// Creates or replaces a file with exactly these bytes; its folder must exist already, as fopen
// makes none. The helper returns void because ASSERT_NE needs that, and a failed assertion leaves
// only this helper: the calling test goes on.
void WriteWhole(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// The lines of a file (CR LF, CR or LF ends a line).
std::vector<std::string> Lines(const std::string &text)
{
    // For "a\r\n\r\nb" the result is "a", "", "b": the search stops at the CR, the two ifs below
    // step over CR and then LF, and the next pass finds an empty line. A line end at the very end
    // of the text adds no further empty line, and last text without a line end still counts as a
    // line.
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(i, end - i));
        i = end;
        // CR is tested before LF so that a CR LF pair counts as one line end; in the other order
        // the LF would start an extra empty line.
        if (i < text.size() && text[i] == '\r')
            i++;
        if (i < text.size() && text[i] == '\n')
            i++;
    }
    return lines;
}

// The inverse of Lines for lines that contain no line ends themselves. The last line gets its CR
// LF too.
std::string Join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l + "\r\n";
    return text;
}

// Counts the files directly in the folder and skips subfolders, so root with appdata and install
// in it, or the data folder with Presets and logfiles, counts only real files. The tests use it to
// see whether a temporary file exists. A folder that cannot be searched gives 0.
int FilesIn(const std::string &folder)
{
    int n = 0;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            n++;
    while (FindNextFileA(h, &found));
    FindClose(h);
    return n;
}

// Gives each test its own folder tree and registry roots and resets the global filter state, since
// arrays, control values and the parameter block are global and would carry over from one test to
// the next.
struct DataFilesTest : ::testing::Test {
    // install and program are used as prefixes that end in a backslash, so a file name is appended
    // directly; root and appData have no backslash at the end.
    std::string root, appData, install, program;
    HKEY privateUser = nullptr, privateMachine = nullptr;
    std::string privatePath;

    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // The process id keeps test processes that run at the same time apart. The DeleteTree that
        // follows clears what an earlier process with the same id may have left.
        root = std::string(temp) + "qvdata_" + std::to_string(GetCurrentProcessId());
        DeleteTree(root);
        appData = root + "\\appdata";
        install = root + "\\install\\";
        // CreateDirectoryA makes one level at a time, so root has to come before the folders
        // inside it.
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA(appData.c_str(), nullptr);
        CreateDirectoryA(install.c_str(), nullptr);
        SetApplicationDataFolderForTests(appData.c_str());
        program = GetProgramFolder();

        privatePath = "Software\\QuorvaneTests\\" + std::to_string(GetCurrentProcessId());
        // Both private keys are created before any root is redirected, while HKEY_CURRENT_USER
        // still means the user's own hive. TearDown deletes them there by the same path.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (privatePath + "\\machine").c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &privateMachine, nullptr),
                  0);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (privatePath + "\\user").c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &privateUser, nullptr),
                  0);
        // From here on, code in this process that opens a key below either root lands in the
        // private keys. Other processes are not affected.
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, privateMachine), 0);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), 0);
        // Drops the settings slots of an earlier test, so a test starts without them until it
        // fills, copies or reads them.
        FreeArray(kSlots);
        memset(gFilterState.controlValues, 0, sizeof gFilterState.controlValues);
        // every control slot holds a control that keeps its value as given (no window yet)
        AllocateParameterBlock();
        ASSERT_NE(gParameterBlock, nullptr);
        gFilterState.windowShown = 0;
#if QV_HAS_SKINS
        SetSkinFilePathForTests((root + "\\skinST.ini").c_str());   // none unless a test writes it
#endif
        for (int n = 0; n < CONTROL_SLOTS; n++) {
            ControlEntry &c = gParameterBlock->controls[n];
            if (!c.inUse) {
                c.inUse = 1;
                c.kind = CK_OWNERDRAW;
            }
            c.value = 0;
        }
    }
    void TearDown() override
    {
        // The order matters: the redirections end first, so that HKEY_CURRENT_USER means the real
        // hive again. Otherwise RegDeleteTreeA would look for privatePath inside the private user
        // key and leave the test keys behind.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(privateUser);
        RegCloseKey(privateMachine);
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
        SetApplicationDataFolderForTests(nullptr);
#if QV_HAS_SKINS
        SetSkinFilePathForTests(nullptr);
#endif
        DeleteTree(root);
        FreeArray(kSlots);
    }
    // Writes the install path through HKEY_LOCAL_MACHINE, which SetUp has redirected. Until a test
    // calls this, the private key has no InstallPath, and the tests use that state as "not
    // installed".
    void SetInstallPath(const std::string &value)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kInstallKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), 0);
        // For REG_SZ the size has to include the terminating zero, hence size() + 1.
        RegSetValueExA(key, "InstallPath", 0, REG_SZ, (const BYTE *)value.c_str(), (DWORD)value.size() + 1);
        RegCloseKey(key);
    }
    std::string DataFolder() const { return appData + "\\Quorvane\\" + kFolderName + "\\"; }
    std::string Resolve(const char *file, int forWriting, int *result = nullptr)
    {
        char path[DATA_FILE_PATH_CHARS];
        int r = ResolveDataFilePath(path, kFolderName, file, forWriting, kInstallKey);
        if (result)
            *result = r;
        return r ? path : "<none>";
    }
};

// ------------------------------------------------------------------ folders

TEST_F(DataFilesTest, WritingGoesToApplicationDataAndCreatesItsFolders)
{
    int r = 0;
    std::string path = Resolve("Grisella.ini", 1, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(path, DataFolder() + "Grisella.ini");
    // Resolving a path for writing is enough to create the data folder with its two subfolders;
    // the test makes no separate CreateDataFolders call.
    EXPECT_TRUE(IsDirectory((DataFolder() + "Presets").c_str()));
    EXPECT_TRUE(IsDirectory((DataFolder() + "logfiles").c_str()));
    // the test of the path neither creates nor empties the file
    EXPECT_FALSE(FileExists(path.c_str()));
    // With content in the file, a second resolve for writing must return the same path and leave
    // the bytes alone, so the check for writability may not truncate.
    WriteWhole(path, "Grisella2.0\r\n3\r\n");
    EXPECT_EQ(Resolve("Grisella.ini", 1), path);
    EXPECT_EQ(ReadWhole(path), "Grisella2.0\r\n3\r\n");
}

// Places the same file name in the least preferred folder first and the most preferred last. After
// each step the newest copy must win although the older ones still exist, which proves the order
// and not just that each folder is searched.
TEST_F(DataFilesTest, ReadingTriesApplicationDataThenInstallFolderThenProgramFolder)
{
    // Starts at 1 so that the 0 checked below has to come from the resolver.
    int r = 1;
    EXPECT_EQ(Resolve("GRdialog.ini", 0, &r), "<none>");
    EXPECT_EQ(r, 0);
    SetInstallPath(install);
    std::string programFile = program + "qv_texts_test_program.ini";
    WriteWhole(programFile, "x");
    EXPECT_EQ(Resolve("qv_texts_test_program.ini", 0), programFile);
    WriteWhole(install + "qv_texts_test_program.ini", "x");
    EXPECT_EQ(Resolve("qv_texts_test_program.ini", 0), install + "qv_texts_test_program.ini");
    // The data folder has to exist before WriteWhole can put a file in it, because fopen creates
    // no folders.
    CreateDataFolders(kFolderName);
    WriteWhole(DataFolder() + "qv_texts_test_program.ini", "x");
    EXPECT_EQ(Resolve("qv_texts_test_program.ini", 0), DataFolder() + "qv_texts_test_program.ini");
    // The program folder lies outside root, so TearDown does not reach this file and it has to be
    // deleted here.
    DeleteFileA(programFile.c_str());
}

TEST_F(DataFilesTest, WithoutApplicationDataFilesGoToTheInstallThenTheProgramFolder)
{
    // An empty folder name makes the data folder unavailable for this test: CreateDataFolders then
    // returns 0 and resolving for writing falls through to the next choices. TearDown passes
    // nullptr to end the override.
    SetApplicationDataFolderForTests("");
    EXPECT_EQ(CreateDataFolders(kFolderName), 0);
    // No InstallPath is set yet, so the program folder is the one that remains.
    EXPECT_EQ(Resolve("Grisella.ini", 1), program + "Grisella.ini");
    SetInstallPath(install);
    EXPECT_EQ(Resolve("Grisella.ini", 1), install + "Grisella.ini");
    // an install folder that cannot take the file: the program folder
    SetInstallPath(root + "\\no such folder\\");
    EXPECT_EQ(Resolve("Grisella.ini", 1), program + "Grisella.ini");
}

// The answer depends on what exists at the moment of the call. appData is there from the start,
// yet the program folder and then the install folder are returned until CreateDataFolders has made
// the data folder; after that the data folder wins although InstallPath is still set.
TEST_F(DataFilesTest, PresetAndLogFolders)
{
    char folder[DATA_FOLDER_CHARS];
    // neither the data folder nor an install path: the program's own folder
    EXPECT_EQ(GetPresetFolder(folder, kFolderName, kInstallKey), 1);
    EXPECT_EQ(std::string(folder), program + "Presets\\");
    SetInstallPath(install);
    EXPECT_EQ(GetPresetFolder(folder, kFolderName, kInstallKey), 1);
    EXPECT_EQ(std::string(folder), install + "Presets\\");
    EXPECT_EQ(GetLogFolder(folder, kFolderName, kInstallKey), 1);
    EXPECT_EQ(std::string(folder), install + "logfiles\\");
    EXPECT_EQ(CreateDataFolders(kFolderName), 1);
    EXPECT_EQ(GetPresetFolder(folder, kFolderName, kInstallKey), 1);
    EXPECT_EQ(std::string(folder), DataFolder() + "Presets\\");
    EXPECT_EQ(GetLogFolder(folder, kFolderName, kInstallKey), 1);
    EXPECT_EQ(std::string(folder), DataFolder() + "logfiles\\");
}

TEST_F(DataFilesTest, LongFolderNamesNeverOverrunThePathBuffers)
{
    // 300 characters are more than MAX_PATH (260), and the name is used both as folder and as
    // file, so the joined path needs over 600.
    std::string name(300, 'f');
    // The buffers are 8 bytes longer than the size passed to the functions. The extra bytes are
    // filled with 0x5A and must still hold it afterwards, so a write of even one byte past the
    // limit shows up.
    char path[DATA_FILE_PATH_CHARS + 8];
    memset(path, 0x5A, sizeof path);
    EXPECT_EQ(ResolveDataFilePath(path, DATA_FILE_PATH_CHARS, name.c_str(), name.c_str(), 1, kInstallKey), 0);
    for (size_t i = DATA_FILE_PATH_CHARS; i < sizeof path; i++)
        EXPECT_EQ(path[i], 0x5A);
    char folder[DATA_FOLDER_CHARS + 8];
    memset(folder, 0x5A, sizeof folder);
    // The return value is not checked here; this half of the test is only about the guard bytes.
    GetPresetFolder(folder, DATA_FOLDER_CHARS, name.c_str(), kInstallKey);
    for (size_t i = DATA_FOLDER_CHARS; i < sizeof folder; i++)
        EXPECT_EQ(folder[i], 0x5A);
}

// ------------------------------------------------------------------ settings file

// Three distinct sets: set s has control values 1000 s + row, curve c with (s + c) % 3 * 8
// points (0, 8 or 16), and the tables counting on from 5000 s.
void FillSlots(int array)
{
    // The array's first index is the settings row and its second is the set, so one set is one
    // column of cells. FillArray then zeroes it, which leaves the curve rows beyond each count at
    // 0.
    ASSERT_EQ(AllocArray(array, SETTINGS_ROWS, SETTINGS_SETS, 1, CELL_I32), 1);
    FillArray(array, 0);
    for (int s = 0; s < SETTINGS_SETS; s++) {
        // The offset of 50 gives set 0 negative values as well: row 5 holds -45 in set 0, 955 in
        // set 1 and 1955 in set 2.
        for (int row = 0; row < SETTINGS_CONTROL_ROWS; row++)
            PutArrayCell(array, row, s, 0, 1000 * s + row - 50);
        // -1 marks a set as filled. The damage test expects 0 here for a set that could not be
        // read whole.
        PutArrayCell(array, SETTINGS_FILLED_ROW, s, 0, -1);
        for (int c = 0; c < SETTINGS_CURVES; c++) {
            int countRow = SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c;
            // Curves 0, 1 and 2 get 0, 8 and 16 points in set 0, and 8, 16 and 0 in set 1.
            // Shifting the counts by set makes the sets differ in where their lines fall, so a
            // reader that loses its place is noticed.
            int count = (s + c) % 3 * 8;
            PutArrayCell(array, countRow, s, 0, count);
            // A point takes two cells, so a count of 8 fills the 16 rows after the count row.
            for (int i = 0; i < 2 * count; i++)
                PutArrayCell(array, countRow + 1 + i, s, 0, (i * 10 + c) % 160);
        }
        for (int i = 0; i < SETTINGS_SELECTION_COUNT + SETTINGS_RANGE_COUNT + SETTINGS_CROSS_COUNT; i++)
            PutArrayCell(array, SETTINGS_SELECTION_ROW + i, s, 0, 5000 * s - i);
    }
}

// The file that the layout gives for FillSlots' sets.
std::vector<std::string> ExpectedSettingsLines(int array, int slot)
{
    // Built from the array by the layout rules and not by the writer, so the round-trip test
    // checks the format itself. The three lines at the top are the tag, the number of sets and the
    // selected slot; the sets follow.
    std::vector<std::string> lines = {"Grisella2.0", "3", std::to_string(slot)};
    for (int s = 0; s < SETTINGS_SETS; s++) {
        for (int row = 0; row < SETTINGS_CONTROL_ROWS; row++)
            lines.push_back(std::to_string(GetArrayCell(array, row, s, 0)));
        for (int c = 0; c < SETTINGS_CURVES; c++) {
            int countRow = SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c;
            int count = GetArrayCell(array, countRow, s, 0);
            lines.push_back(std::to_string(count));
            // Only the points in use are in the file, so the length of a set varies with its
            // counts. That is why SetStart and CurveLine have to add the counts up.
            for (int i = 0; i < 2 * count; i++)
                lines.push_back(std::to_string(GetArrayCell(array, countRow + 1 + i, s, 0)));
        }
        for (int i = 0; i < 120; i++)
            lines.push_back(std::to_string(GetArrayCell(array, SETTINGS_SELECTION_ROW + i, s, 0)));
    }
    return lines;
}

// The cells a reader must reproduce: everything but the curve rows beyond their counts.
void ExpectSameSets(int expected, int actual)
{
    for (int s = 0; s < SETTINGS_SETS; s++)
        for (int row = 0; row < SETTINGS_ROWS; row++) {
            // The file holds no curve cells past the count, so a reader cannot restore them. For a
            // count of 8 the rows countRow to countRow + 16 are compared and the rest of that
            // curve is skipped.
            if (row >= SETTINGS_CURVE_ROW && row < SETTINGS_SELECTION_ROW) {
                int c = (row - SETTINGS_CURVE_ROW) / SETTINGS_CURVE_STRIDE;
                int countRow = SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c;
                if (row > countRow + 2 * GetArrayCell(expected, countRow, s, 0))
                    continue;
            }
            ASSERT_EQ(GetArrayCell(actual, row, s, 0), GetArrayCell(expected, row, s, 0))
                << "set " << s << " row " << row;
        }
}

TEST_F(DataFilesTest, SettingsFileRoundTripsLineForLine)
{
    // A second array keeps the original sets, because the slots themselves are freed before the
    // file is read back.
    const int kExpected = 30;
    FillSlots(kExpected);
    CopyArray(kExpected, kSlots);
    gFilterState.controlValues[kSlotControl] = 2;
    std::string path = Resolve("Grisella.ini", 1);
    ASSERT_EQ(WriteSettingsFile(kSlots, path.c_str(), "Grisella2.0", kSlotControl), 1);
    std::vector<std::string> lines = Lines(ReadWhole(path));
    std::vector<std::string> expected = ExpectedSettingsLines(kExpected, 2);
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines, expected);

    // Slots and slot number are cleared first, so what is compared below can only come from the
    // file. controlValues[0] gets 4 to show that reading with keepMode 1 leaves it alone.
    FreeArray(kSlots);
    gFilterState.controlValues[kSlotControl] = 0;
    gFilterState.controlValues[0] = 4;
    ASSERT_EQ(ReadSettingsFile(kSlots, path.c_str(), "Grisella2.0", "Grisella 2.09", kSlotControl, 1), 1);
    EXPECT_EQ(GetArrayInfo(kSlots, ARRAYINFO_WIDTH), SETTINGS_ROWS);
    EXPECT_EQ(GetArrayInfo(kSlots, ARRAYINFO_HEIGHT), SETTINGS_SETS);
    ExpectSameSets(kExpected, kSlots);
    EXPECT_EQ(gFilterState.controlValues[kSlotControl], 2);
    EXPECT_EQ(gFilterState.controlValues[0], 4);   // keepMode

    // written again from what was read: the same file
    std::string again = root + "\\again.ini";
    ASSERT_EQ(WriteSettingsFile(kSlots, again.c_str(), "Grisella2.0", kSlotControl), 1);
    EXPECT_EQ(ReadWhole(again), ReadWhole(path));
    // keepMode 0 sets the Mode to 1
    ASSERT_EQ(ReadSettingsFile(kSlots, path.c_str(), "", "", kSlotControl, 0), 1);
    EXPECT_EQ(gFilterState.controlValues[0], 1);
    FreeArray(kExpected);
}

// FillSlots and the slot number 1 give known values to lose. Reading returns 0 and does not even
// set the Mode, which keepMode 0 would change to 1 for a file that exists.
TEST_F(DataFilesTest, MissingSettingsFileChangesNothing)
{
    FillSlots(kSlots);
    gFilterState.controlValues[kSlotControl] = 1;
    EXPECT_EQ(ReadSettingsFile(kSlots, (root + "\\none.ini").c_str(), "", "", kSlotControl, 0), 0);
    // FillSlots put 1000 * 1 + 5 - 50 = 955 here.
    EXPECT_EQ(GetArrayCell(kSlots, 5, 1, 0), 955);
    EXPECT_EQ(gFilterState.controlValues[kSlotControl], 1);
    EXPECT_EQ(gFilterState.controlValues[0], 0);
}

// Damaged files: each loads without a crash and leaves every slot either whole or empty.
struct DamagedCase {
    const char *what;
    // changes the good file's lines
    void (*damage)(std::vector<std::string> &lines);
    // checks the slots read from it (the good sets are in array 30)
    void (*check)(int good);
};

// Line index of a set's first line and of a curve's count line in the good file.
size_t SetStart(int array, int set)
{
    // The first set starts after the three lines at the top. Each set before the wanted one adds
    // its control rows, one count line per curve, 120 table lines and two lines per curve point.
    size_t line = 3;
    for (int s = 0; s < set; s++) {
        line += SETTINGS_CONTROL_ROWS + SETTINGS_CURVES + 120;
        for (int c = 0; c < SETTINGS_CURVES; c++)
            line += 2 * GetArrayCell(array, SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c, s, 0);
    }
    return line;
}

size_t CurveLine(int array, int set, int curve)
{
    // Each earlier curve takes its count line and two lines per point. For set 0, curve 1, curve 0
    // has no points, so the count line is just one line after the control rows.
    size_t line = SetStart(array, set) + SETTINGS_CONTROL_ROWS;
    for (int c = 0; c < curve; c++)
        line += 1 + 2 * GetArrayCell(array, SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c, set, 0);
    return line;
}

// At namespace scope because the cases below are stored as plain function pointers: their lambdas
// cannot capture, so they can use only constants, globals and their arguments, not the fixture's
// members.
const int kGood = 30;

// Writes one good file, then for each case damages a fresh copy of its lines, reads it into empty
// slots and runs the case's check. The reader must return 1 each time. A bad number costs at most
// its own cell, while a curve count that cannot be read or followed to its end empties the set.
TEST_F(DataFilesTest, DamagedSettingsFilesLoadAndLeaveValidState)
{
    FillSlots(kGood);
    const DamagedCase cases[] = {
        {"a curve count above the table's 16 points",
         [](std::vector<std::string> &lines) {
             // set 0, curve 1 has 8 points: claim 20 and add the 24 lines they need
             size_t at = CurveLine(kGood, 0, 1);
             ASSERT_EQ(lines[at], "8");
             // 20 points need 40 lines and 8 points have 16, so 24 lines are inserted after the
             // existing 16. The file stays consistent with its claimed count and only the table is
             // too small for it.
             lines[at] = "20";
             lines.insert(lines.begin() + (long)at + 1 + 16, 24, "77");
         },
         [](int good) {
             int countRow = SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * 1;
             EXPECT_EQ(GetArrayCell(kSlots, countRow, 0, 0), 16);
             for (int i = 0; i < 16; i++)
                 EXPECT_EQ(GetArrayCell(kSlots, countRow + 1 + i, 0, 0), GetArrayCell(good, countRow + 1 + i, 0, 0));
             // 16 points are 32 cells: the 16 good values and then the first 16 of the inserted
             // 77s. The reader has to skip the other 8 lines, or everything after this curve would
             // be shifted.
             for (int i = 16; i < 32; i++)
                 EXPECT_EQ(GetArrayCell(kSlots, countRow + 1 + i, 0, 0), 77);
             // everything after the long curve is in its place
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_CROSS_ROW + 11, 0, 0), GetArrayCell(good, SETTINGS_CROSS_ROW + 11, 0, 0));
             EXPECT_EQ(GetArrayCell(kSlots, 7, 2, 0), GetArrayCell(good, 7, 2, 0));
             for (int s = 0; s < 3; s++)
                 EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, s, 0), -1);
         }},
        {"a negative curve count",
         [](std::vector<std::string> &lines) {
             size_t at = CurveLine(kGood, 1, 0);   // set 1, curve 0: 8 points
             lines[at] = "-3";
             // Removes the 16 lines of the 8 points, since a negative count is read as 0 and the
             // next line has to be the count of curve 1.
             lines.erase(lines.begin() + (long)at + 1, lines.begin() + (long)at + 17);
         },
         [](int good) {
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_CURVE_ROW, 1, 0), 0);
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_CROSS_ROW, 1, 0), GetArrayCell(good, SETTINGS_CROSS_ROW, 1, 0));
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 1, 0), -1);
         }},
        {"a huge curve count",
         [](std::vector<std::string> &lines) { lines[CurveLine(kGood, 1, 2)] = "2000000000"; },
         [](int good) {
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 0, 0), -1);
             EXPECT_EQ(GetArrayCell(kSlots, 9, 0, 0), GetArrayCell(good, 9, 0, 0));
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 1, 0), 0);
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 2, 0), 0);
         }},
        {"a file cut inside set 1",
         [](std::vector<std::string> &lines) { lines.resize(SetStart(kGood, 1) + 100); },
         [](int good) {
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 0, 0), -1);
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_CROSS_ROW + 11, 0, 0), GetArrayCell(good, SETTINGS_CROSS_ROW + 11, 0, 0));
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 1, 0), 0);
             EXPECT_EQ(GetArrayCell(kSlots, 50, 1, 0), 0);   // the cut set is not taken
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 2, 0), 0);
             EXPECT_EQ(gFilterState.controlValues[kSlotControl], 2);
         }},
        {"a file of the header line only",
         [](std::vector<std::string> &lines) { lines.resize(1); },
         [](int) {
             for (int s = 0; s < 3; s++)
                 EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, s, 0), 0);
             EXPECT_EQ(gFilterState.controlValues[kSlotControl], 0);
         }},
        {"letters where numbers stand",
         [](std::vector<std::string> &lines) {
             // Row 5 of set 0 is -45 in the good file, so the 0 expected below shows that the text
             // was not converted and the cell of the fresh array was left alone.
             lines[SetStart(kGood, 0) + 5] = "abc";
             // This line is a coordinate and not a count: in set 1 the curves 0, 1 and 2 take 17,
             // 33 and 1 lines, so offset 60 falls among the points of curve 3. A bad count here
             // would empty the set.
             lines[SetStart(kGood, 1) + SETTINGS_CONTROL_ROWS + 60] = "12x";
             lines[2] = "two";
         },
         [](int good) {
             EXPECT_EQ(GetArrayCell(kSlots, 5, 0, 0), 0);   // the cell keeps what it held
             EXPECT_EQ(GetArrayCell(kSlots, 6, 0, 0), GetArrayCell(good, 6, 0, 0));
             for (int s = 0; s < 3; s++) {
                 EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, s, 0), -1);
                 EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_CROSS_ROW + 11, s, 0),
                           GetArrayCell(good, SETTINGS_CROSS_ROW + 11, s, 0));
             }
             EXPECT_EQ(gFilterState.controlValues[kSlotControl], 0);   // not read: unchanged
         }},
        {"letters in a curve count",
         [](std::vector<std::string> &lines) { lines[CurveLine(kGood, 2, 3)] = "many"; },
         [](int good) {
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 1, 0), -1);
             EXPECT_EQ(GetArrayCell(kSlots, 3, 1, 0), GetArrayCell(good, 3, 1, 0));
             EXPECT_EQ(GetArrayCell(kSlots, SETTINGS_FILLED_ROW, 2, 0), 0);
         }},
        {"a slot number beyond the three slots",
         [](std::vector<std::string> &lines) { lines[2] = "7"; },
         [](int) { EXPECT_EQ(gFilterState.controlValues[kSlotControl], 2); }},
    };
    std::string good = root + "\\good.ini";
    CopyArray(kGood, kSlots);
    gFilterState.controlValues[kSlotControl] = 2;
    ASSERT_EQ(WriteSettingsFile(kSlots, good.c_str(), "Grisella2.0", kSlotControl), 1);
    for (const DamagedCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The good file is read again for every case, so damage does not add up from one case to
        // the next.
        std::vector<std::string> lines = Lines(ReadWhole(good));
        c.damage(lines);
        std::string damaged = root + "\\damaged.ini";
        WriteWhole(damaged, Join(lines));
        // Slots and slot number are emptied before each read; otherwise the result of the previous
        // case could pass for this one.
        FreeArray(kSlots);
        gFilterState.controlValues[kSlotControl] = 0;
        EXPECT_EQ(ReadSettingsFile(kSlots, damaged.c_str(), "Grisella2.0", "Grisella 2.09", kSlotControl, 1), 1);
        c.check(kGood);
        // every curve count is within the table
        for (int s = 0; s < 3; s++)
            for (int cv = 0; cv < SETTINGS_CURVES; cv++) {
                int count = GetArrayCell(kSlots, SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * cv, s, 0);
                EXPECT_GE(count, 0);
                EXPECT_LE(count, 16);
            }
    }
    FreeArray(kGood);
}

TEST_F(DataFilesTest, WrittenCurveCountsStayWithinTheTable)
{
    FillSlots(kSlots);
    // Counts outside 0 to 16 are put straight into the cells: 40 has to be written as 16 and -2 as
    // 0.
    PutArrayCell(kSlots, SETTINGS_CURVE_ROW, 0, 0, 40);
    PutArrayCell(kSlots, SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE, 0, 0, -2);
    std::string path = root + "\\counts.ini";
    ASSERT_EQ(WriteSettingsFile(kSlots, path.c_str(), "Grisella2.0", kSlotControl), 1);
    std::vector<std::string> lines = Lines(ReadWhole(path));
    EXPECT_EQ(lines[3 + SETTINGS_CONTROL_ROWS], "16");
    // The first curve takes its count line and 16 * 2 = 32 coordinate lines, so the second count
    // stands 33 lines further on.
    EXPECT_EQ(lines[3 + SETTINGS_CONTROL_ROWS + 33], "0");
    // nothing is written without the slots
    FreeArray(kSlots);
    EXPECT_EQ(WriteSettingsFile(kSlots, path.c_str(), "Grisella2.0", kSlotControl), 0);
    // The earlier file is still there unchanged, so the refused write did not truncate it.
    EXPECT_EQ(Lines(ReadWhole(path))[3 + SETTINGS_CONTROL_ROWS], "16");
}

TEST_F(DataFilesTest, AFailedWriteLeavesTheOldFileAndSaysSo)
{
    FillSlots(kSlots);
    std::string folder = DataFolder();
    // Also makes the subfolders Presets and logfiles, which FilesIn leaves out; the settings file
    // is the only file counted below.
    CreateDataFolders(kFolderName);
    std::string path = folder + "Grisella.ini";
    WriteWhole(path, "Grisella2.0\r\nold\r\n");

    // a read-only file
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    {
        // Answers the error box that would otherwise wait for a user and records its text. Each
        // attempt has its own block, so each count of boxes belongs to one write.
        MessageBoxAnswerer answerer(IDOK, {"Error"});
        EXPECT_EQ(WriteSettingsFile(kSlots, path.c_str(), "Grisella2.0", kSlotControl), 0);
        std::vector<SeenBox> seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "Unable to save the file\n" + path);
    }
    EXPECT_EQ(ReadWhole(path), "Grisella2.0\r\nold\r\n");
    EXPECT_EQ(FilesIn(folder), 1) << "no temporary file is left behind";
    // Made writable again, so that the next write fails because the file is held open and not
    // because of this attribute.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

    // a file that another program holds open without sharing it
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        MessageBoxAnswerer answerer(IDOK, {"Error"});
        EXPECT_EQ(WriteSettingsFile(kSlots, path.c_str(), "Grisella2.0", kSlotControl), 0);
        EXPECT_EQ(answerer.Seen().size(), 1u);
    }
    // Has to come before ReadWhole, which could not open the file while this handle denies
    // sharing.
    CloseHandle(held);
    EXPECT_EQ(ReadWhole(path), "Grisella2.0\r\nold\r\n");
    EXPECT_EQ(FilesIn(folder), 1);

    // a folder that does not exist: nothing is created, and the failure is reported
    std::string lost = root + "\\gone\\Grisella.ini";
    {
        MessageBoxAnswerer answerer(IDOK, {"Error"});
        EXPECT_EQ(WriteSettingsFile(kSlots, lost.c_str(), "Grisella2.0", kSlotControl), 0);
        EXPECT_EQ(answerer.Seen().size(), 1u);
    }
    EXPECT_FALSE(FileExists(lost.c_str()));
#if QV_CONTROL_SLOTS == 400
    // The two builds have different parameter lists for the dialog-state writer; the expected
    // outcome is the same, a return of 0 and one error box.
    int flags[22] = {};
    MessageBoxAnswerer answerer(IDOK, {"Error"});
    EXPECT_EQ(WriteDialogStateFile(lost.c_str(), "Grisella2.0", 1, 0, "", 0, flags, 22, 124), 0);
#else
    MessageBoxAnswerer answerer(IDOK, {"Error"});
    EXPECT_EQ(WriteDialogStateFile(lost.c_str(), "Keenwick2.0", 1), 0);
#endif
    EXPECT_EQ(answerer.Seen().size(), 1u);
}

// The writer works on a temporary file beside the target and puts it in the target's place on
// Commit. The number of files in root shows which stage it has reached: 2 while a writer is open,
// 1 before and after.
TEST_F(DataFilesTest, TheSafeWriterReplacesTheFileOnlyOnCommit)
{
    std::string path = root + "\\preset.txt";
    WriteWhole(path, "old\r\n");
    {
        // dropped before Commit: the old file stays and no temporary file is left
        SafeTextWriter w(path.c_str());
        ASSERT_TRUE(w.IsOpen());
        w.Line("Tag");
        EXPECT_EQ(FilesIn(root), 2);
    }
    EXPECT_EQ(ReadWhole(path), "old\r\n");
    EXPECT_EQ(FilesIn(root), 1);
    {
        SafeTextWriter w(path.c_str());
        w.Line("Tag");
        w.Number(-7);
        w.Number(120);
        EXPECT_TRUE(w.Commit());
    }
    EXPECT_EQ(Lines(ReadWhole(path)), (std::vector<std::string>{"Tag", "-7", "120"}));
    EXPECT_EQ(FilesIn(root), 1);
    // a bare file name: its temporary file is made in the current folder
    char current[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, current), 0u);
    // The current folder belongs to the whole process. It is put back below, as later tests rely
    // on it and Windows does not remove a folder that is some process's current one, so TearDown
    // would leave root behind.
    ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
    {
        SafeTextWriter w("preset.txt");
        EXPECT_TRUE(w.IsOpen());
        EXPECT_EQ(FilesIn(root), 2) << "the old file and the temporary file beside it";
        w.Line("Bare");
        EXPECT_TRUE(w.Commit());
    }
    SetCurrentDirectoryA(current);
    EXPECT_EQ(Lines(ReadWhole(path)), (std::vector<std::string>{"Bare"}));
    EXPECT_EQ(FilesIn(root), 1);
    // an empty path is refused and reported
    MessageBoxAnswerer answerer(IDOK, {"Error"});
    SafeTextWriter none("");
    EXPECT_FALSE(none.IsOpen());
    EXPECT_FALSE(none.Commit());
    EXPECT_EQ(answerer.Seen().size(), 1u);
}

// ------------------------------------------------------------------ dialog-state file

#if QV_CONTROL_SLOTS == 400

TEST_F(DataFilesTest, DialogStateRoundTripsLineForLine)
{
    gParameterBlock->controls[124].inUse = 0;   // no preset list: its first visible item is 0
    for (int n = 310; n <= 399; n++)
        gFilterState.controlValues[n] = n * 3 - 1000;
    int flags[22];
    for (int i = 0; i < 22; i++)
        flags[i] = i % 4 == 3 ? 5 : i % 2;   // 5 is written as 1
    std::string path = root + "\\GRdialog.ini";
    ASSERT_EQ(WriteDialogStateFile(path.c_str(), "Grisella2.0", 1, 3, "C:\\Presets\\Mine.gvp", 0, flags, 22, 124), 1);
    std::vector<std::string> lines = Lines(ReadWhole(path));
    ASSERT_EQ(lines.size(), 126u);
    EXPECT_EQ(lines[0], "Grisella2.0");
    EXPECT_EQ(lines[3], "0");   // not maximised
    EXPECT_EQ(lines[4], "0");
    EXPECT_EQ(lines[5], "3");
    EXPECT_EQ(lines[6], "C:\\Presets\\Mine.gvp");
    EXPECT_EQ(lines[7], "0");
    for (int i = 8; i < 13; i++)
        EXPECT_EQ(lines[i], "0");
    for (int n = 310; n <= 399; n++)
        EXPECT_EQ(lines[13 + n - 310], std::to_string(n * 3 - 1000));
    EXPECT_EQ(lines[103], "22");
    for (int i = 0; i < 22; i++)
        EXPECT_EQ(lines[104 + i], i % 4 == 3 ? "1" : std::to_string(i % 2));

    // read back into cleared state
    for (int n = 310; n <= 399; n++)
        gFilterState.controlValues[n] = 0;
    // -1 is neither of the expected results (3 and 0), so both have to be set by the load.
    int tool = -1, top = -1;
    int readFlags[22] = {};
    char preset[512] = "";
    EXPECT_EQ(LoadDialogState(path.c_str(), 1, &tool, preset, 0, 338, readFlags, 22, &top), 1);
    EXPECT_EQ(tool, 3);
    EXPECT_STREQ(preset, "C:\\Presets\\Mine.gvp");
    EXPECT_EQ(top, 0);
    for (int n = 310; n <= 399; n++)
        EXPECT_EQ(gFilterState.controlValues[n], n * 3 - 1000);
    for (int i = 0; i < 22; i++)
        EXPECT_EQ(readFlags[i], i % 4 == 3 ? 1 : i % 2);

    // written again from what was read: the same lines
    std::string again = root + "\\again.ini";
    ASSERT_EQ(WriteDialogStateFile(again.c_str(), "Grisella2.0", 1, tool, preset, 0, readFlags, 22, 124), 1);
    EXPECT_EQ(ReadWhole(again), ReadWhole(path));

    // the short form: five lines
    ASSERT_EQ(WriteDialogStateFile(again.c_str(), "Grisella2.0", 0, 3, "", 0, flags, 22, 124), 1);
    EXPECT_EQ(Lines(ReadWhole(again)).size(), 5u);
}

TEST_F(DataFilesTest, DialogStateNoneFlagsAndDamage)
{
    std::string path = root + "\\GRdialog.ini";
    int flags[22] = {};
    ASSERT_EQ(WriteDialogStateFile(path.c_str(), "Grisella2.0", 1, 0, "", 0, flags, 22, 124), 1);
    EXPECT_EQ(Lines(ReadWhole(path))[6], "None");
    // The preset line reads None, and loading it has to clear the buffer. The old text is there so
    // that an untouched buffer would fail the check.
    char preset[512] = "old";
    int tool = 0, top = 0;
    LoadDialogState(path.c_str(), 1, &tool, preset, 0, 338, flags, 22, &top);
    EXPECT_STREQ(preset, "");

    // more flags in the file than the table holds: only the table's count is read
    std::vector<std::string> lines = Lines(ReadWhole(path));
    lines[103] = "30";
    lines.resize(104);
    for (int i = 0; i < 30; i++)
        lines.push_back(i < 22 ? "1" : "7");
    WriteWhole(path, Join(lines));
    // Four cells, but the load is told of 3. The file's fourth flag is 1, so the last cell would
    // change from 0 if the reader followed the file's count.
    int few[4] = {0, 0, 0, 0};
    LoadDialogState(path.c_str(), 1, &tool, preset, 0, 338, few, 3, &top);
    EXPECT_EQ(few[0], 1);
    EXPECT_EQ(few[2], 1);
    EXPECT_EQ(few[3], 0);

    // letters, a negative flag count and a cut file
    lines = Lines(ReadWhole(path));
    lines[5] = "tool";
    lines[20] = "x";
    lines[103] = "-4";
    WriteWhole(path, Join(lines));
    tool = 2;
    gFilterState.controlValues[317] = 55;
    few[0] = 0;
    LoadDialogState(path.c_str(), 1, &tool, preset, 0, 338, few, 3, &top);
    EXPECT_EQ(tool, 2);
    EXPECT_EQ(gFilterState.controlValues[317], 55);
    EXPECT_EQ(few[0], 0);
    lines.resize(40);
    WriteWhole(path, Join(lines));
    EXPECT_EQ(LoadDialogState(path.c_str(), 1, &tool, preset, 0, 338, few, 3, &top), 1);

    // a first run: the language from the locale
    gFilterState.controlValues[338] = 7;
    EXPECT_EQ(LoadDialogState((root + "\\none.ini").c_str(), 1, &tool, preset, 0, 338, few, 3, &top), 1);
    char language[64] = "";
    QueryLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, sizeof language);
    EXPECT_EQ(gFilterState.controlValues[338], strcmp(language, "German") == 0 ? 1 : 0);
}

TEST_F(DataFilesTest, DialogStateBringsTheSkinFileAlong)
{
    std::string skin = root + "\\skinST.ini";
    // Written to the path that SetUp gave to SetSkinFilePathForTests. The colour is one decimal
    // number with red in the lowest byte: 40 + 50 * 256 + 60 * 65536 = 3945000.
    FILE *f = fopen(skin.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "Skin1.1\n0\n%d\n", (int)RGB(40, 50, 60));
    fclose(f);
    int tool = 0, top = 0, flags[22] = {};
    char preset[512] = "";
    // The dialog-state file does not exist, so the skin values must be loaded without it. The
    // second line of the skin file is expected in control 381 and the colour in control 323.
    LoadDialogState((root + "\\none.ini").c_str(), 1, &tool, preset, 0, 338, flags, 22, &top);
    EXPECT_EQ(gFilterState.controlValues[381], 0);
    EXPECT_EQ(gFilterState.controlValues[323], (int)RGB(40, 50, 60));
}

#else

TEST_F(DataFilesTest, DialogStateOfThe256SlotBuild)
{
    // Fills 200 to 255 although only 200 to 239 belong in the file; the exact line count below
    // shows that the other 16 are left out.
    for (int n = 200; n <= 255; n++)
        gFilterState.controlValues[n] = n + 1;
    std::string path = root + "\\KWdialog.ini";
    ASSERT_EQ(WriteDialogStateFile(path.c_str(), "Keenwick2.0", 0), 1);
    std::vector<std::string> lines = Lines(ReadWhole(path));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Keenwick2.0");
    EXPECT_EQ(lines[3], "0");
    ASSERT_EQ(WriteDialogStateFile(path.c_str(), "Keenwick2.0", 1), 1);
    lines = Lines(ReadWhole(path));
    ASSERT_EQ(lines.size(), 5u + 8u + 40u);
    for (int i = 5; i < 13; i++)
        EXPECT_EQ(lines[i], "0");
    for (int n = 200; n <= 239; n++)
        EXPECT_EQ(lines[13 + n - 200], std::to_string(n + 1));
}

#endif

} // namespace
