// The Lightroom edition with the test product, run in this process with a private registry
// key: start-up with no path, a missing path and several paths; the image list panel with two
// images and without it with one; Individual Settings and the list keeping each image's
// settings, also through OK's write-back; the help texts; and the always colour-managed preview
// and navigator. The checks run on the window's thread.
#include "controls_test_window.h"
#include "host/colour_management.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_controls.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/image_library.h"
#include "host/lightroom/lightroom_host.h"
#include "host/open_image.h"
#include "host/render_road.h"
#include "host/views.h"
#include "image_fixtures.h"
#include "imaging/arrays.h"
#include "lightroom_product.h"
#include "writeback_harness.h"

#include <string>
#include <thread>
#include <vector>

using namespace controls_test;

namespace {

const char kNoImageText[] = "Please run this filter from Lightroom\nor by dragging image files on its icon!";

// The product keeps Amount in its settings-slot array (400 slots) or takes it back from the
// image's record (256 slots), as the products do.
void StoreSlot(int array, int slot)
{
    PutArrayCell(array, slot, 0, 0, GetControlValue(LP_AMOUNT));
}
void RestoreSlot(int array, int slot, int)
{
    SetControlValue(LP_AMOUNT, GetArrayCell(array, slot, 0, 0));
}
void ApplyRecord(int, const int *record)
{
    SetControlValue(LP_AMOUNT, record[1 + LP_AMOUNT]);
}

void BuildProduct()
{
    BuildLightroomProduct(&gFilterState);
    if (HCN_PRODUCT_COPY_ARRAY >= 0)
        AllocArray(HCN_PRODUCT_COPY_ARRAY, 3, 1, 1, CELL_I32);
}

// Chooses image i in the list as a click does.
void Choose(int i)
{
    int previous = GetControlValue(HC_IMAGE_LIST);
    SetControlValue(HC_IMAGE_LIST, i);
    FireControlEvent(HC_IMAGE_LIST, EV_COMMAND, previous, 0, 0, 1, 0, 1);
}

// A click on a check box or a button of the window.
void Click(int control, int value)
{
    int previous = GetControlValue(control);
    SetControlValue(control, value);
    FireControlEvent(control, EV_COMMAND, previous, 0, 0, 1, 0, 1);
}

std::string Quoted(const std::vector<std::string> &paths)
{
    std::string line;
    for (const std::string &p : paths)
        line += (line.empty() ? "\"" : " \"") + p + "\"";
    return line;
}

std::string WriteFile(const writeback::ImageFile &file)
{
    return hostfix::WriteBytes(file.name, file.bytes);
}

hostfix::Image Flat(int w, int h, int r, int g, int b)
{
    hostfix::Image image;
    image.w = w;
    image.h = h;
    image.px.resize((size_t)w * h * 3);
    for (size_t i = 0; i < image.px.size(); i += 3) {
        image.px[i] = (uint16_t)r;
        image.px[i + 1] = (uint16_t)g;
        image.px[i + 2] = (uint16_t)b;
    }
    return image;
}

// The checks may run before the window has painted and rendered its first preview.
void WaitForFirstPreview()
{
    for (int i = 0; i < 300 && (gFirstPreviewPending || !gFilterWindow.windowReady); i++) {
        PumpMessages();
        Sleep(10);
    }
    EXPECT_EQ(gFirstPreviewPending, 0) << "the first preview did not render";
}

int BuildCalls()
{
    int n = 0;
    for (const TestProductCall &c : TestProductCalls())
        n += c.selector == SEL_BUILD_CONTROLS;
    return n;
}

struct LightroomWindowTest : ControlsWindowTest {
    HKEY privateUser = nullptr;
    std::string privatePath;

    void SetUp() override
    {
        ControlsWindowTest::SetUp();
        char path[80];
        snprintf(path, sizeof path, "Software\\QuorvaneTests\\lightroom-%lu", GetCurrentProcessId());
        privatePath = path;
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &privateUser,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), ERROR_SUCCESS);
        ResetFileList();
        gProductSettingsHooks = ProductSettingsHooks();
        gProductSettingsHooks.StoreSettingsSlot = StoreSlot;
        gProductSettingsHooks.RestoreSettingsSlot = RestoreSlot;
        gProductSettingsHooks.ApplyImageSettings = ApplyRecord;
        gBuild = BuildProduct;
        gRespond = [](int control, int event, int previous) {
            return HandleLightroomProductEvent(&gFilterState, control, event, previous);
        };
        gTestHooks.render = RenderLightroomProduct;
    }
    void TearDown() override
    {
        ResetFileList();
        gProductSettingsHooks = ProductSettingsHooks();
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateUser);
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
    }
    void SetHostInt(const char *name, DWORD value)
    {
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY, name, REG_DWORD, &value, sizeof value),
                  ERROR_SUCCESS);
    }
    // The edition started with these paths on its command line; the checks run once the
    // window shows. The error boxes it shows meanwhile are answered and returned. Checks that
    // end the window themselves (OK, Enter, Cancel) say so: the window is then left to end by
    // itself (an Escape would reach the write-back as its user's cancel); otherwise a driver
    // thread ends it with Escape once the checks have run.
    std::vector<SeenBox> RunWith(const std::vector<std::string> &paths, bool checksEndTheWindow = false)
    {
        MessageBoxAnswerer answerer(IDOK, {"Error"});
        ParseCommandLine(Quoted(paths).c_str());
        DWORD mainThread = GetCurrentThreadId();
        std::thread driver([&] {
            EXPECT_TRUE(WaitUntil([] { return gChecked.load(); }, 30000)) << "the checks did not run";
            std::vector<HWND> open = FindProcessWindows("#32770", TEST_PRODUCT_TITLE);
            HWND w = open.empty() ? nullptr : open[0];
            if (w && !checksEndTheWindow)
                PostKey(w, VK_ESCAPE);
            if (!gChecked || (w && !WaitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); }, 20000))) {
                ADD_FAILURE() << "the filter window did not end";
                PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
                if (w)
                    PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            }
        });
        RunHostLR();
        driver.join();
        return answerer.Seen();
    }
    // The same when no window is to open: the run ends by itself.
    std::vector<SeenBox> RunWithoutWindow(const std::vector<std::string> &paths)
    {
        MessageBoxAnswerer answerer(IDOK, {"Error"});
        if (!paths.empty())
            ParseCommandLine(Quoted(paths).c_str());
        RunHostLR();
        return answerer.Seen();
    }
};

RECT PreviewRect()
{
    return RectOf(Child(IDI_PREVIEW_AREA));
}

// ------------------------------------------------------------------ start-up

TEST(LightroomHostTest, ProductCodeHearsWhichEditionRuns)
{
    EXPECT_EQ(IsLightroomEdition(), 1);
}

TEST_F(LightroomWindowTest, NoPathGivesItsBoxAndNoWindow)
{
    std::vector<SeenBox> boxes = RunWithoutWindow({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, kNoImageText);
    EXPECT_EQ(BuildCalls(), 0) << "a window was made";
}

TEST_F(LightroomWindowTest, WhenNoPathOpensEachIsReportedAndNoWindowFollows)
{
    std::string first = hostfix::Folder() + "missing-one.tif", second = hostfix::Folder() + "missing-two.jpg";
    std::vector<SeenBox> boxes = RunWithoutWindow({first, second});
    ASSERT_EQ(boxes.size(), 2u);
    // each with the image library's reason on a line of its own
    EXPECT_EQ(boxes[0].text, "Unable to open the file\n" + first + "\nThe file does not exist");
    EXPECT_EQ(boxes[1].text, "Unable to open the file\n" + second + "\nThe file does not exist");
    EXPECT_EQ(BuildCalls(), 0);
    EXPECT_EQ(gFileList.count, 0);
}

TEST_F(LightroomWindowTest, TheFirstOfThreePathsMissingOpensTheSecondBesideTheThird)
{
    std::string missing = hostfix::Folder() + "gone.tif";
    std::string second = hostfix::WritePng("second.png", hostfix::Distinct8(40, 30));
    std::string third = hostfix::WritePng("third.png", hostfix::Distinct8(50, 20));
    int count = -1, current = -1, shownWidth = -1;
    bool listShown = false;
    std::string listText;
    gCheck = [&] {
        count = gFileList.count;
        current = gFileList.current;
        shownWidth = GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH);
        listShown = Shown(Main(HC_IMAGE_LIST));
        listText = GetControlText(HC_IMAGE_LIST);
    };
    std::vector<SeenBox> boxes = RunWith({missing, second, third});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to open the file\n" + missing + "\nThe file does not exist");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(shownWidth, 40);
    EXPECT_TRUE(listShown);
    EXPECT_EQ(listText, "second.png\nthird.png\n");
}

// ------------------------------------------------------------------ the image list panel

TEST_F(LightroomWindowTest, TwoImagesShowThePanelBesideANarrowerPreview)
{
    SetHostInt("filterIndividual", 0);
    std::string a = hostfix::WritePng("panel-a.png", hostfix::Distinct8(60, 40));
    std::string b = hostfix::WritePng("panel-b.png", hostfix::Distinct8(30, 20));
    gCheck = [&] {
        int W = GetClientWidthDU(), H = GetClientHeightDU();
        for (int n : {HC_IMAGES_TAB, HC_IMAGE_LIST, HC_INDIVIDUAL})
            EXPECT_TRUE(Shown(Main(n))) << n;
        EXPECT_EQ(GetControlValue(HC_INDIVIDUAL), 0);   // the registry's filterIndividual
        EXPECT_EQ(TextOf(Main(HC_INDIVIDUAL)), "Individual Settings");
        EXPECT_STREQ(GetControlText(HC_IMAGES_TAB), "Images");
        EXPECT_RECT(PreviewRect(), Expected(105, 22, W - (QV_CONTROL_SLOTS == 256 ? 284 : 289), H - 45));
        EXPECT_RECT(RectOf(Main(HC_INDIVIDUAL)), Expected(9, H - 34, 84, 10));
        // the product's OK and Cancel keep their captions; no file controls, no drops
        EXPECT_EQ(TextOf(Main(HC_OK)), "OK");
        EXPECT_EQ(TextOf(Main(HC_CANCEL)), "Cancel");
        for (int n : {HC_OPEN, HC_CLOSE, HC_BATCH, HC_FILE_OPTIONS})
            EXPECT_EQ(GetUsedControl(n), nullptr) << n;
        EXPECT_FALSE(GetWindowLongA(gFilterWindow.window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

        // an image that no longer opens when chosen is reported and leaves the list: with one
        // image left the panel goes and the preview is as wide as before
        DeleteFileA(b.c_str());
        Choose(1);
        EXPECT_EQ(gFileList.count, 1);
        for (int n : {HC_IMAGES_TAB, HC_IMAGE_LIST, HC_INDIVIDUAL})
            EXPECT_FALSE(Shown(Main(n))) << n;
        EXPECT_RECT(PreviewRect(), Expected(5, 22, W - (QV_CONTROL_SLOTS == 256 ? 184 : 189), H - 45));
    };
    std::vector<SeenBox> boxes = RunWith({a, b});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to open the file\n" + b + "\nThe file does not exist");
}

TEST_F(LightroomWindowTest, OneImageLeavesThePanelHidden)
{
    std::string a = hostfix::WritePng("single.png", hostfix::Distinct8(60, 40));
    gCheck = [&] {
        int W = GetClientWidthDU(), H = GetClientHeightDU();
        for (int n : {HC_IMAGES_TAB, HC_IMAGE_LIST, HC_INDIVIDUAL})
            EXPECT_FALSE(Shown(Main(n))) << n;
        EXPECT_EQ(gFileList.panelShown, 0);
        EXPECT_RECT(PreviewRect(), Expected(5, 22, W - (QV_CONTROL_SLOTS == 256 ? 184 : 189), H - 45));
    };
    EXPECT_TRUE(RunWith({a}).empty());
}

TEST_F(LightroomWindowTest, HelpTextsOnlyForThePanelInEitherLanguage)
{
    std::string a = hostfix::WritePng("help-a.png", hostfix::Distinct8(20, 20));
    std::string b = hostfix::WritePng("help-b.png", hostfix::Distinct8(20, 20));
    gCheck = [&] {
        EXPECT_EQ(SetHostTooltip(HC_IMAGE_LIST, LP_HELP_TEXT), 1);
        EXPECT_STREQ(GetControlText(LP_HELP_TEXT), "This is a list of opened images. Click on it to display another image. ");
        EXPECT_EQ(SetHostTooltip(HC_INDIVIDUAL, LP_HELP_TEXT), 1);
        EXPECT_EQ(std::string(GetControlText(LP_HELP_TEXT)),
                  std::string(GetHostMessage(12)) + GetHostMessage(13) + GetHostMessage(14));
        SetControlText(LP_HELP_TEXT, "product's own");
        for (int n : {(int)HC_OK, (int)HC_CANCEL, (int)HC_PREVIEW, (int)HC_OPEN, (int)HC_BATCH, (int)LP_AMOUNT})
            EXPECT_EQ(SetHostTooltip(n, LP_HELP_TEXT), 0) << n;
        EXPECT_STREQ(GetControlText(LP_HELP_TEXT), "product's own");
        // German: the language combo of the 400-slot products on its German row, or the
        // language a 256-slot product hands over
        if (HCN_LANGUAGE_COMBO >= 0)
            gFilterState.controlValues[HCN_LANGUAGE_COMBO] = 1;
        EXPECT_EQ(SetHostTooltip(HC_IMAGES_TAB, LP_HELP_TEXT, 1), 1);
        EXPECT_STREQ(GetControlText(LP_HELP_TEXT), "Dies ist die Bilder-Registerkarte.");
        SetHostControlTextsLR();
        EXPECT_STREQ(GetControlText(HC_INDIVIDUAL), "Individ. Einstellungen");
        EXPECT_STREQ(GetControlText(HC_IMAGES_TAB), "Bilder");
        if (HCN_LANGUAGE_COMBO >= 0)
            gFilterState.controlValues[HCN_LANGUAGE_COMBO] = 0;
        SetHostLanguage(0);
        SetHostControlTextsLR();
    };
    EXPECT_TRUE(RunWith({a, b}).empty());
}

// ------------------------------------------------------------------ per-image settings

TEST_F(LightroomWindowTest, IndividualSettingsAndTheListKeepEachImagesSettings)
{
    SetHostInt("filterIndividual", 1);
    std::string a = hostfix::WritePng("each-a.png", hostfix::Distinct8(30, 20));
    std::string b = hostfix::WritePng("each-b.png", hostfix::Distinct8(20, 30));
    std::string c = hostfix::WritePng("each-c.png", hostfix::Distinct8(25, 25));
    gCheck = [&] {
        EXPECT_EQ(GetControlValue(HC_INDIVIDUAL), 1);
        SetControlValue(LP_AMOUNT, 30);
        Choose(1);
        EXPECT_EQ(gFileList.current, 1);
        EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), 20);
        SetControlValue(LP_AMOUNT, 70);
        Choose(0);
        EXPECT_EQ(GetControlValue(LP_AMOUNT), 30);
        Choose(1);
        EXPECT_EQ(GetControlValue(LP_AMOUNT), 70);
        Choose(2);   // never shown before: it takes the settings on show
        EXPECT_EQ(GetControlValue(LP_AMOUNT), 70);

        // off (and on again) forgets every image's own settings
        Click(HC_INDIVIDUAL, 0);
        EXPECT_EQ(gHostSettings.filterIndividual, 0);
        for (int i = 0; i < gFileList.count; i++)
            EXPECT_EQ(gFileList.records[i].values[0], 0) << i;
        SetControlValue(LP_AMOUNT, 55);
        Choose(0);
        EXPECT_EQ(GetControlValue(LP_AMOUNT), 55);
    };
    EXPECT_TRUE(RunWith({a, b, c}).empty());
}

// OK writes every image with its own settings: A (first, Amount 100) inverted, B (shown at
// OK, its Amount changed to 0 after it had been stored) as it is, C (never shown, no settings
// of its own) with the settings on show.
TEST_F(LightroomWindowTest, OkWritesEachImageWithItsOwnSettings)
{
    SetHostInt("filterIndividual", 1);
    hostfix::Image pa = hostfix::Distinct8(12, 8), pb = hostfix::Distinct8(10, 6), pc = hostfix::Distinct8(8, 8);
    std::string a = WriteFile(writeback::TiffFile("ok-a.tif", pa, "", {}));
    std::string b = WriteFile(writeback::TiffFile("ok-b.tif", pb, "", {}));
    std::string c = WriteFile(writeback::TiffFile("ok-c.tif", pc, "", {}));
    gCheck = [&] {
        Choose(1);
        SetControlValue(LP_AMOUNT, 40);
        Choose(0);
        EXPECT_EQ(GetControlValue(LP_AMOUNT), 100);
        Choose(1);
        EXPECT_EQ(GetControlValue(LP_AMOUNT), 40);
        SetControlValue(LP_AMOUNT, 0);
        Click(HC_OK, 0);
    };
    EXPECT_TRUE(RunWith({a, b, c}, true).empty());
    EXPECT_EQ(gFilterCallState.result, 0);
    EXPECT_EQ(writeback::CountDifferences(hostfix::ReadWithLibrary(a, 24), writeback::Inverted(pa), 0), 0u);
    EXPECT_EQ(writeback::CountDifferences(hostfix::ReadWithLibrary(b, 24), pb, 0), 0u);
    EXPECT_EQ(writeback::CountDifferences(hostfix::ReadWithLibrary(c, 24), pc, 0), 0u);
}

TEST_F(LightroomWindowTest, WithoutIndividualSettingsOkWritesEveryImageWithTheSettingsOnShow)
{
    SetHostInt("filterIndividual", 0);
    hostfix::Image pa = hostfix::Distinct8(12, 8), pb = hostfix::Distinct8(10, 6);
    std::string a = WriteFile(writeback::TiffFile("same-a.tif", pa, "", {}));
    std::string b = WriteFile(writeback::TiffFile("same-b.tif", pb, "", {}));
    gCheck = [&] {
        SetControlValue(LP_AMOUNT, 0);
        Choose(1);
        SetControlValue(LP_AMOUNT, 100);
        Click(HC_OK, 0);
    };
    EXPECT_TRUE(RunWith({a, b}, true).empty());
    EXPECT_EQ(writeback::CountDifferences(hostfix::ReadWithLibrary(a, 24), writeback::Inverted(pa), 0), 0u);
    EXPECT_EQ(writeback::CountDifferences(hostfix::ReadWithLibrary(b, 24), writeback::Inverted(pb), 0), 0u);
}

TEST_F(LightroomWindowTest, EnterPressesOkWhichWritesTheImagesBack)
{
    hostfix::Image pa = hostfix::Distinct8(12, 8);
    std::string a = WriteFile(writeback::TiffFile("enter.tif", pa, "", {}));
    gCheck = [&] { PostKey(gFilterWindow.window, VK_RETURN); };
    for (const SeenBox &box : RunWith({a}, true))
        ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_EQ(gFilterCallState.result, 0);
    EXPECT_EQ(writeback::CountDifferences(hostfix::ReadWithLibrary(a, 24), writeback::Inverted(pa), 0), 0u);
}

TEST_F(LightroomWindowTest, CancelWritesNothing)
{
    writeback::ImageFile file = writeback::TiffFile("cancel.tif", hostfix::Distinct8(12, 8), "", {});
    std::string a = WriteFile(file);
    gCheck = [&] { Click(HC_CANCEL, 0); };
    EXPECT_TRUE(RunWith({a}, true).empty());
    EXPECT_EQ(gFilterCallState.result, RESULT_CANCELLED_BY_USER);
    EXPECT_EQ(hostfix::ReadBytes(a), file.bytes);
}

// ------------------------------------------------------------------ colour management

// An Adobe RGB picture with colour management switched off in the Options: the preview and the
// navigator still show it converted for the display (sRGB here: Wine names no monitor profile
// that it can give), not its numbers as they are.
TEST_F(LightroomWindowTest, PreviewAndNavigatorAreColourManagedWhateverTheOptionsSay)
{
    SetHostInt("colorManagementOff", 1);
    std::vector<uint8_t> profile = writeback::AdobeRgbProfile();
    ASSERT_FALSE(profile.empty());
    std::string a = WriteFile(writeback::TiffFile("adobe.tif", Flat(80, 60, 200, 60, 40), "", profile));
    uint8_t expected[3] = {200, 60, 40};
    ASSERT_EQ(TransformForDisplay(nullptr, profile.data(), (unsigned)profile.size(), 0, 2, 1, expected, nullptr, 1), 1);
    ASSERT_GT(abs(expected[0] - 200) + abs(expected[1] - 60) + abs(expected[2] - 40), 20) << "no visible conversion";
    COLORREF shown = 0;
    uint8_t navigator[3] = {};
    gCheck = [&] {
        WaitForFirstPreview();
        SetControlValue(LP_AMOUNT, 0);   // the picture as it is
        DoControlAction(ACT_UPDATE_PREVIEW);
        UpdateWindow(gFilterWindow.window);
        RECT r = PreviewRect();
        HDC dc = GetDC(gFilterWindow.window);
        shown = GetPixel(dc, r.left + r.right / 2, r.top + r.bottom / 2);
        ReleaseDC(gFilterWindow.window, dc);
        enum { NAVIGATOR_ARRAY = 39 };
        ASSERT_EQ(BuildNavigatorImage(NAVIGATOR_ARRAY, 40, 30), 1);
        memcpy(navigator, GetArrayData(NAVIGATOR_ARRAY), 3);
        FreeArray(NAVIGATOR_ARRAY);
    };
    EXPECT_TRUE(RunWith({a}).empty());
    EXPECT_NEAR(GetRValue(shown), expected[0], 1);
    EXPECT_NEAR(GetGValue(shown), expected[1], 1);
    EXPECT_NEAR(GetBValue(shown), expected[2], 1);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(navigator[c], expected[c], 1) << c;
}

} // namespace
