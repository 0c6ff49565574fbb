// Saving with the inverting test product started as a program: Save As through its file
// dialog and the Save Options dialog, Batch through the Batch dialog with its checks, the
// Options dialog's registry values, and Esc during a batch. The dialogs are driven from this
// process; every program keeps its registry in a private key (QV_TEST_REGISTRY).
#include <gtest/gtest.h>
#include "host/host_settings.h"
#include "image_fixtures.h"
#include "window_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <stdio.h>
#include <string>
#include <vector>

using namespace testdriver;
using namespace hostfix;

namespace {

std::string Quoted(const std::string &s)
{
    return "\"" + s + "\"";
}

bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const std::string &path)
{
    std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Picks a row of a drop-down list in another process and tells its dialog, as a click does.
void ChooseRow(HWND dialog, int id, int row)
{
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)row, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), (LPARAM)combo);   // the file dialog's cue
}

void SetText(HWND dialog, int id, const std::string &text)
{
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, (LPARAM)text.c_str());
}

void SetCheck(HWND dialog, int id, bool on)
{
    SendMessageA(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Visible(HWND dialog, int id)
{
    return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

struct SaveWindowTest : ::testing::Test {
    Program program;
    std::string registryKey, log, outFolder;

    void SetUp() override
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        registryKey = "Software\\QuorvaneTests\\save-" + std::to_string(GetCurrentProcessId()) + "-" + name;
        RegDeleteTreeA(HKEY_CURRENT_USER, registryKey.c_str());
        log = Folder() + name + "-log.txt";
        DeleteFileA(log.c_str());
        outFolder = Folder() + name + "-out\\";
        CreateDirectoryA(outFolder.c_str(), nullptr);
        SetInt("colorManagementOff", 1);
    }
    void TearDown() override
    {
        EndProgram(program);
        RegDeleteTreeA(HKEY_CURRENT_USER, registryKey.c_str());
    }
    std::string SettingsKey() const { return registryKey + "\\" + HOST_SETTINGS_KEY; }
    void SetInt(const char *name, DWORD value)
    {
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, REG_DWORD, &value, sizeof value),
                  ERROR_SUCCESS);
    }
    int GetInt(const char *name) const
    {
        DWORD value = 0, size = sizeof value;
        if (RegGetValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
            ERROR_SUCCESS)
            return -1;
        return (int)value;
    }
    std::string GetText(const char *name) const
    {
        char buffer[300] = "";
        DWORD size = sizeof buffer;
        if (RegGetValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
            ERROR_SUCCESS)
            return "<missing>";
        return buffer;
    }
    // Starts the program with its actions, lets drive() work its dialogs, waits for its end.
    int Run(const std::string &args, const std::string &actions,
            const std::function<void(DWORD, MessageBoxAnswerer &)> &drive,
            std::vector<SeenBox> *boxes = nullptr, const std::vector<std::string> &extra = {})
    {
        std::vector<std::string> env = {"QV_TEST_REGISTRY=" + registryKey, "QV_TEST_LOG=" + log,
                                        "QV_TEST_ACTIONS=" + actions};
        env.insert(env.end(), extra.begin(), extra.end());
        std::string exe = WindowsPath(SAVE_PRODUCT_FOLDER) + "\\" + SAVE_PRODUCT_NAME;
        if (!StartProgram(exe, args, &program, env)) {
            ADD_FAILURE() << "cannot start " << exe;
            return -1;
        }
        MessageBoxAnswerer answerer(IDOK, {"Error", ""}, program.Id());
        if (drive)
            drive(program.Id(), answerer);
        int code = WaitForExit(program, 60000);
        if (boxes)
            *boxes = answerer.Seen();
        return code;
    }
};

// ------------------------------------------------------------------ Save As

// Waits for the Save As dialog, types the name, picks the type and confirms.
void ChooseInSaveDialog(DWORD process, const std::string &name, int type)
{
    HWND dialog = WaitForWindow("#32770", "Save As", 20000, process);
    ASSERT_NE(dialog, nullptr) << "no Save As dialog";
    HWND box = GetDlgItem(dialog, 0x47C);
    HWND edit = box ? (HWND)SendMessageA(box, CBEM_GETEDITCONTROL, 0, 0) : nullptr;
    if (!edit)
        edit = GetDlgItem(dialog, 0x480);
    ASSERT_NE(edit, nullptr);
    ChooseRow(dialog, 0x470, type - 1);
    SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)name.c_str());
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 20000));
}

TEST_F(SaveWindowTest, SaveAsWritesTheChosenTypeWithTheSaveOptions)
{
    Image picture = Distinct8(14, 9);
    std::string source = WritePng("saveas-source.png", picture);
    std::string typed = outFolder + "typed.png";   // the JPG type wins over the typed extension
    std::string written = outFolder + "typed.jpg";
    int quality = -1;
    bool qualityShown = false, codecShown = true;
    ASSERT_EQ(Run(Quoted(source), "saveas,exit", [&](DWORD pid, MessageBoxAnswerer &) {
        ChooseInSaveDialog(pid, typed, 1);
        HWND options = WaitForWindow("#32770", "Save Options", 20000, pid);
        ASSERT_NE(options, nullptr) << "no Save Options dialog";
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(options, 1003)));   // the type was chosen already
        EXPECT_FALSE(Visible(options, 1005));                       // no output folder here
        EXPECT_EQ(ControlText(options, IDOK), "OK");
        qualityShown = Visible(options, 1008);
        codecShown = Visible(options, 1011);
        SetText(options, 1010, "250");   // beyond the range: the bar stops at 100
        quality = (int)SendMessageA(GetDlgItem(options, 1008), TBM_GETPOS, 0, 0);
        SetText(options, 1010, "77");
        PressButton(options, IDOK);
    }), 0);
    EXPECT_EQ(quality, 100);
    EXPECT_TRUE(qualityShown);
    EXPECT_FALSE(codecShown);
    EXPECT_FALSE(Exists(typed));
    ASSERT_TRUE(Exists(written));
    EXPECT_NE(ReadText(log).find("saveas 1"), std::string::npos) << ReadText(log);
    Image read = ReadWithLibrary(written, 24);
    ASSERT_EQ(read.w, 14);
    ASSERT_EQ(read.h, 9);
    EXPECT_NEAR(read.At(3, 4, 1), 255 - picture.At(3, 4, 1), 40);
    // the Save Options went to the registry; the batch's own values as they were
    EXPECT_EQ(GetInt("batchQuality"), 77);
    EXPECT_EQ(GetInt("batchFormat"), 0);
    EXPECT_EQ(GetText("batchFolder"), "");
    EXPECT_EQ(GetText("batchSuffix"), "_processed");
}

// Save with the proposed name (the photo's own, its extension given by the chosen type): the
// question comes before the photo is replaced. No keeps the file dialog open and the photo
// as it was; Yes replaces it.
TEST_F(SaveWindowTest, SaveAsWithTheProposedNameAsksBeforeReplacingThePhoto)
{
    Image picture = Smooth8(16, 12);
    for (int answer : {IDNO, IDYES}) {
        std::string photo = WriteJpeg("replace-photo.jpg", picture);
        std::vector<uint8_t> before = ReadBytes(photo);
        std::string caption, question;
        bool stayedOpen = false;
        bool noIsDefault = false;
        ASSERT_EQ(Run(Quoted(photo), "saveas,exit", [&](DWORD pid, MessageBoxAnswerer &) {
            HWND dialog = WaitForWindow("#32770", "Save As", 20000, pid);
            ASSERT_NE(dialog, nullptr) << "no Save As dialog";
            PressButton(dialog, IDOK);   // the name as proposed
            HWND box = WaitForWindow("#32770", "Confirm", 20000, pid);
            ASSERT_NE(box, nullptr) << "no question before the photo is replaced";
            caption = WindowText(box);
            noIsDefault = (GetWindowLongA(GetDlgItem(box, IDNO), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
            for (const std::string &t : ChildTexts(box))
                if (!t.empty())
                    question = t;
            PressButton(box, answer);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 20000));
            if (answer == IDNO) {
                Sleep(200);
                stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
                PressButton(dialog, IDCANCEL);
                return;
            }
            HWND options = WaitForWindow("#32770", "Save Options", 20000, pid);
            ASSERT_NE(options, nullptr) << "no Save Options dialog";
            PressButton(options, IDOK);
        }), 0);
        EXPECT_EQ(caption, "Confirm");
        EXPECT_TRUE(noIsDefault) << "Enter would replace the photo";
        EXPECT_EQ(question, "replace-photo.jpg already exists.\nDo you want to replace it?");
        if (answer == IDNO) {
            EXPECT_TRUE(stayedOpen) << "No closed the file dialog";
            EXPECT_EQ(ReadBytes(photo), before) << "the photo was replaced after No";
            EXPECT_NE(ReadText(log).find("saveas 0"), std::string::npos) << ReadText(log);
        } else {
            EXPECT_NE(ReadBytes(photo), before) << "Yes did not replace the photo";
            EXPECT_EQ(ReadWithLibrary(photo, 24).w, 16);
            EXPECT_NE(ReadText(log).find("saveas 1"), std::string::npos) << ReadText(log);
        }
        DeleteFileA(log.c_str());
    }
}

TEST_F(SaveWindowTest, SaveAsSixteenBitTiffWithLzwAndPngWithoutOptions)
{
    Image wide = Wide16(10, 6);
    std::string source = WritePng("saveas-wide.png", wide);
    std::string tiff = outFolder + "wide.tif";
    std::string png = outFolder + "wide.png";
    ASSERT_EQ(Run(Quoted(source), "saveas,saveas,exit", [&](DWORD pid, MessageBoxAnswerer &) {
        ChooseInSaveDialog(pid, outFolder + "wide", 2);
        HWND options = WaitForWindow("#32770", "Save Options", 20000, pid);
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(Visible(options, 1011));
        EXPECT_TRUE(Visible(options, 1012));   // a 16-bit image can be reduced
        ChooseRow(options, 1011, 2);           // LZW
        PressButton(options, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return Exists(tiff); }, 20000));
        // a 16-bit PNG still asks for its options (Reduce to 8-bit/channel)
        ChooseInSaveDialog(pid, png, 3);
        options = WaitForWindow("#32770", "Save Options", 20000, pid);
        ASSERT_NE(options, nullptr);
        EXPECT_FALSE(Visible(options, 1008));
        PressButton(options, IDOK);
    }), 0);
    EXPECT_EQ(GetInt("batchCodec"), 2);
    for (const std::string &path : {tiff, png}) {
        Image read = ReadWithLibrary(path, 48);
        ASSERT_EQ(read.w, 10) << path;
        int inverted = 32768 - (wide.At(2, 3, 0) >> 1);
        EXPECT_EQ(read.At(2, 3, 0), (int)((long long)inverted * 65535 / 32768)) << path;
    }
}

TEST_F(SaveWindowTest, CancellingTheSaveOptionsWritesNothing)
{
    std::string source = WritePng("saveas-cancel.png", Distinct8(6, 4));
    std::string path = outFolder + "never.jpg";
    ASSERT_EQ(Run(Quoted(source), "saveas,exit", [&](DWORD pid, MessageBoxAnswerer &) {
        ChooseInSaveDialog(pid, path, 1);
        HWND options = WaitForWindow("#32770", "Save Options", 20000, pid);
        ASSERT_NE(options, nullptr);
        PressButton(options, IDCANCEL);
    }), 0);
    EXPECT_FALSE(Exists(path));
    EXPECT_NE(ReadText(log).find("saveas 0"), std::string::npos);
    EXPECT_EQ(GetInt("batchQuality"), -1);
}

// ------------------------------------------------------------------ Batch

// Fills the Batch dialog and starts it.
void StartBatch(DWORD process, const std::string &folder, const std::string &suffix, int format)
{
    HWND dialog = WaitForWindow("#32770", "Batch", 20000, process);
    ASSERT_NE(dialog, nullptr) << "no Batch dialog";
    EXPECT_EQ(ControlText(dialog, IDOK), "Start");
    ChooseRow(dialog, 1003, format);
    SetText(dialog, 1005, folder);
    SetText(dialog, 1004, suffix);
    PressButton(dialog, IDOK);
}

TEST_F(SaveWindowTest, ABatchOfThreeWhereOneDoesNotOpenWritesTwoAndReportsOne)
{
    std::string a = WritePng("batch-a.png", Distinct8(8, 5));
    std::string missing = Folder() + "batch-missing.png";
    std::string c = WritePng("batch-c.png", Distinct8(7, 4));
    std::vector<SeenBox> boxes;
    std::string defaultFolder;
    ASSERT_EQ(Run(Quoted(a) + " " + Quoted(missing) + " " + Quoted(c), "batch,exit", [&](DWORD pid, MessageBoxAnswerer &) {
        HWND dialog = WaitForWindow("#32770", "Batch", 20000, pid);
        ASSERT_NE(dialog, nullptr);
        defaultFolder = ControlText(dialog, 1005);   // the shown image's folder
        StartBatch(pid, outFolder, "_bw", 1);
    }, &boxes), 0);
    EXPECT_EQ(defaultFolder, Folder());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "It was not possible to process 1 image(s).");
    EXPECT_TRUE(Exists(outFolder + "batch-a_bw.tif"));
    EXPECT_TRUE(Exists(outFolder + "batch-c_bw.tif"));
    EXPECT_FALSE(Exists(outFolder + "batch-missing_bw.tif"));
    EXPECT_EQ(ReadWithLibrary(outFolder + "batch-c_bw.tif", 24).w, 7);
    EXPECT_EQ(GetText("batchSuffix"), "_bw");
    EXPECT_EQ(GetInt("batchFormat"), 1);
}

TEST_F(SaveWindowTest, TheSourceFolderAndAPathTooLongForTheSystem)
{
    std::string deep = outFolder + std::string(std::max<int>(1, 225 - (int)outFolder.size()), 'd') + "\\";
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
    std::string shortName = WritePng("s.png", Distinct8(4, 4));
    std::string longName = WritePng(std::string(40, 'l') + ".png", Distinct8(4, 4));
    std::vector<SeenBox> boxes;
    ASSERT_EQ(Run(Quoted(shortName) + " " + Quoted(longName), "batch,exit", [&](DWORD pid, MessageBoxAnswerer &) {
        StartBatch(pid, deep, "_processed", 0);
    }, &boxes), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "It was not possible to process 1 image(s).");
    EXPECT_TRUE(Exists(deep + "s_processed.jpg"));
}

TEST_F(SaveWindowTest, AnIllegalSuffixKeepsTheDialogOpenAlsoForCancel)
{
    std::string a = WritePng("suffix-a.png", Distinct8(4, 4));
    std::vector<SeenBox> boxes;
    bool stayed = false, missingFolderStayed = false, pngLayout = false;
    ASSERT_EQ(Run(Quoted(a), "batch,exit", [&](DWORD pid, MessageBoxAnswerer &answerer) {
        HWND dialog = WaitForWindow("#32770", "Batch", 20000, pid);
        ASSERT_NE(dialog, nullptr);
        ChooseRow(dialog, 1003, 2);   // PNG: no quality, no compression, the reduce box
        pngLayout = !Visible(dialog, 1008) && !Visible(dialog, 1011) && Visible(dialog, 1012) && !Visible(dialog, 1002);
        // each press shows an error box, which the answerer closes
        auto answered = [&](size_t boxes) {
            return WaitUntil([&] { return answerer.Seen().size() >= boxes; }, 20000);
        };
        SetText(dialog, 1004, "a:b");
        PressButton(dialog, IDCANCEL);
        stayed = answered(1) && IsWindow(dialog);
        SetText(dialog, 1004, "_v1");
        SetText(dialog, 1005, outFolder + "no-such-folder\\");
        PressButton(dialog, IDOK);
        missingFolderStayed = answered(2) && IsWindow(dialog);
        PressButton(dialog, IDCANCEL);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 20000));
    }, &boxes), 0);
    EXPECT_TRUE(pngLayout);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(missingFolderStayed);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "The chosen suffix contains illegal characters.");
    EXPECT_EQ(boxes[1].text, "The chosen output folder does not exist or is not accessible.");
    EXPECT_EQ(GetText("batchSuffix"), "<missing>");   // Cancel writes nothing
    EXPECT_EQ(GetInt("batchFormat"), -1);
}

TEST_F(SaveWindowTest, EscStopsABatchBeforeItsNextImage)
{
    std::string a = WritePng("esc-a.png", Distinct8(5, 5));
    std::string b = WritePng("esc-b.png", Distinct8(5, 5));
    std::string c = WritePng("esc-c.png", Distinct8(5, 5));
    std::vector<SeenBox> boxes;
    ASSERT_EQ(Run(Quoted(a) + " " + Quoted(b) + " " + Quoted(c), "batch,exit", [&](DWORD pid, MessageBoxAnswerer &) {
        StartBatch(pid, outFolder, "_esc", 2);
    }, &boxes, {"QV_TEST_ESC_IN_RENDER=1"}), 0);
    EXPECT_TRUE(Exists(outFolder + "esc-a_esc.png"));   // the image under way is finished
    EXPECT_FALSE(Exists(outFolder + "esc-b_esc.png"));
    EXPECT_FALSE(Exists(outFolder + "esc-c_esc.png"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "It was not possible to process 2 image(s).");
}

// ------------------------------------------------------------------ closing while it works

// The files of a folder, by name.
std::vector<std::string> FolderFiles(const std::string &folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// One way of closing the filter window while the program works (the scenario variables of
// the saving product), and what must be left afterwards.
struct Closing {
    std::string actions;                 // "batch,exit" or "saveas,exit" or "exit"
    std::string in, by;                  // QV_TEST_CLOSE_IN, QV_TEST_CLOSE_BY
    bool pump;                           // QV_TEST_PUMP_IN_RENDER
    std::vector<std::string> written;    // every file of the output folder afterwards
    std::vector<std::string> logged;     // lines the log must hold
};

struct SaveWindowClosingTest : SaveWindowTest {
    // Four images; a batch writes PNG files with the suffix "_c" into the output folder, a
    // Save As writes "saved.png" there. The program must end by itself, well within the
    // deadline, without any box: closing is the user's answer already.
    void Check(const Closing &c)
    {
        std::string args;
        for (const char *name : {"close-a", "close-b", "close-c", "close-d"})
            args += Quoted(WritePng(std::string(name) + ".png", Distinct8(9, 7))) + " ";
        std::vector<std::string> env = {"QV_TEST_CLOSE_IN=" + c.in, "QV_TEST_CLOSE_BY=" + c.by};
        if (c.pump)
            env.push_back("QV_TEST_PUMP_IN_RENDER=1");
        std::vector<SeenBox> boxes;
        int code = Run(args, c.actions, [&](DWORD pid, MessageBoxAnswerer &) {
            if (c.actions.rfind("batch", 0) == 0)
                StartBatch(pid, outFolder, "_c", 2);
            else if (c.actions.rfind("saveas", 0) == 0)
                ChooseInSaveDialog(pid, outFolder + "saved", 3);
        }, &boxes, env);
        std::string logText;
        for (char ch : ReadText(log))
            if (ch != '\r')
                logText += ch;
        EXPECT_EQ(code, 0) << "the program did not end by itself; log:\n" << logText;
        for (const SeenBox &box : boxes)
            ADD_FAILURE() << "box shown: " << box.caption << ": " << box.text;
        // no temporary file of an abandoned write stays behind
        EXPECT_EQ(FolderFiles(outFolder), c.written);
        for (const std::string &name : c.written)
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                EXPECT_EQ(ReadWithLibrary(outFolder + name, 24).w, 9) << name;
        for (const std::string &line : c.logged)
            EXPECT_NE(logText.find(line + "\n"), std::string::npos) << line << " not in:\n" << logText;
    }
};

// The close box during the first image's render is seen before the second image: the batch
// stops there and the program ends; the first image is written whole.
TEST_F(SaveWindowClosingTest, TheCloseBoxDuringABatchStopsItAndEndsTheProgram)
{
    Check({"batch,exit", "final", "box", false, {"close-a_c.png"}, {"close posted", "batch done"}});
}

// A WM_CLOSE seen inside the first image's render stops that render: nothing is written.
TEST_F(SaveWindowClosingTest, AWindowClosedInsideABatchRenderWritesNothingMore)
{
    Check({"batch,exit", "final", "message", true, {}, {"close posted", "render stops", "batch done"}});
}

// Closed while the second image is prepared as a preview: the first image stays written.
TEST_F(SaveWindowClosingTest, TheCloseBoxDuringABatchPreviewStopsTheBatch)
{
    Check({"batch,exit", "action-preview", "box", true, {"close-a_c.png"}, {"close posted", "render stops", "batch done"}});
}

// Save As: a close seen inside its render abandons the file; one that comes while the render
// runs without looking at the window waits, and the file is written whole first.
TEST_F(SaveWindowClosingTest, TheCloseBoxInsideASaveAsRenderAbandonsTheFile)
{
    Check({"saveas,exit", "final", "box", true, {}, {"close posted", "render stops", "saveas 0"}});
}

TEST_F(SaveWindowClosingTest, ACloseDuringASaveAsRenderWaitsForTheWrittenFile)
{
    Check({"saveas,exit", "final", "message", false, {"saved.png"}, {"close posted", "saveas 1"}});
}

// The close box inside a preview render stops the render and ends the program.
TEST_F(SaveWindowClosingTest, TheCloseBoxInsideAPreviewRenderEndsTheProgram)
{
    Check({"exit", "preview", "box", true, {}, {"close posted", "render stops"}});
}

// ------------------------------------------------------------------ Options

TEST_F(SaveWindowTest, TheOptionsDialogWritesItsValuesAndKeepsTheIntentAcrossPages)
{
    std::string a = WritePng("options-a.png", Distinct8(4, 4));
    int intentAfterSwitch = -1;
    bool colorPageShown = false;
    ASSERT_EQ(Run(Quoted(a), "options,exit", [&](DWORD pid, MessageBoxAnswerer &) {
        HWND dialog = WaitForWindow("#32770", "Options", 20000, pid);
        ASSERT_NE(dialog, nullptr);
        HWND tab = GetDlgItem(dialog, 1017);
        EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 2);
        ChooseRow(dialog, 1003, 2);    // preview: embedded JPEG
        ChooseRow(dialog, 1004, 1);    // output: quarter size
        ChooseRow(dialog, 1015, 1);    // Adobe RGB (1998)
        SetCheck(dialog, 1027, false); // Neutral Look off
        SetCheck(dialog, 1016, true);  // 4-Color-Sensor
        auto colorPage = [&] { return Visible(dialog, 1018) && !Visible(dialog, 1015); };
        auto rawPage = [&] { return Visible(dialog, 1015) && !Visible(dialog, 1018); };
        PostMessageA(tab, WM_KEYDOWN, VK_RIGHT, 0);   // to the Color page
        colorPageShown = WaitUntil(colorPage, 10000) && Visible(dialog, 1021) && !Visible(dialog, 1003);
        ChooseRow(dialog, 1004, 0);    // Perceptual
        SetCheck(dialog, 1018, false); // no black point compensation
        SetCheck(dialog, 1021, true);  // colour management off
        SetCheck(dialog, 1022, true);
        PostMessageA(tab, WM_KEYDOWN, VK_LEFT, 0);
        ASSERT_TRUE(WaitUntil(rawPage, 10000));
        PostMessageA(tab, WM_KEYDOWN, VK_RIGHT, 0);
        ASSERT_TRUE(WaitUntil(colorPage, 10000));
        intentAfterSwitch = (int)SendMessageA(GetDlgItem(dialog, 1004), CB_GETCURSEL, 0, 0);
        PressButton(dialog, IDOK);
    }), 0);
    EXPECT_TRUE(colorPageShown);
    EXPECT_EQ(intentAfterSwitch, 0);
    EXPECT_EQ(GetInt("rawSizePreview"), 2);
    EXPECT_EQ(GetInt("rawSizeOutput"), 1);
    EXPECT_EQ(GetInt("rawLook"), 0);
    EXPECT_EQ(GetInt("rawWhiteBalance"), 0);
    EXPECT_EQ(GetInt("rawColorSpace"), 1);
    EXPECT_EQ(GetInt("rawFourColor"), 1);
    EXPECT_EQ(GetInt("rawDontDisplay"), 0);
    EXPECT_EQ(GetInt("colorManagementOff"), 1);
    EXPECT_EQ(GetInt("colorMonitorProfile"), 1);
    EXPECT_EQ(GetInt("colorIntent"), 0);
    EXPECT_EQ(GetInt("colorBPC"), 0);
}

} // namespace
