// The Images sheet, the host controls and the File menu on the test product's filter window,
// run by the host in this process with a private registry key; the checks run on the
// window's thread.
#include "file_list_window_fixture.h"
#include "framework/pointer.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/open_image.h"
#include "host/save_image.h"
#include "host/views.h"
#include "image_fixtures.h"
#include "imaging/arrays.h"

#include <string>
#include <vector>

using namespace controls_test;
using namespace file_list_window;

namespace {

// What the product heard: (event, control) of its EV_USER and EV_COMMAND calls in order.
std::vector<std::pair<int, int>> Heard()
{
    std::vector<std::pair<int, int>> heard;
    for (const TestProductCall &c : TestProductCalls())
        if (c.selector == SEL_HANDLE_EVENT && (c.event == EV_USER || c.event == EV_COMMAND))
            heard.push_back({c.event, c.control});
    return heard;
}

bool Grey(HMENU menu, int id)
{
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// The frame (the template's group box) reaches 3 pixels left of the preview, 4 right of it and
// 4 below it, and its stored rectangle is where it stands.
void ExpectFrameAround(const RECT &preview)
{
    RECT frame = RectOf(Child(IDI_PREVIEW_FRAME));
    EXPECT_EQ(frame.left, preview.left - 3);
    EXPECT_EQ(frame.right, preview.right + 7);   // widths (RectOf: left, top, width, height)
    EXPECT_LT(frame.top, preview.top);
    EXPECT_EQ(frame.top + frame.bottom, preview.top + preview.bottom + 4);
    EXPECT_EQ(Slot(HC_PREVIEW_FRAME).x, PixelsToDialogUnitsX(frame.left));
    EXPECT_EQ(Slot(HC_PREVIEW_FRAME).w, PixelsToDialogUnitsX(frame.right));
}

// ------------------------------------------------------------------ views of the 400-slot products

enum { INFO_PANEL = 311, NAVIGATOR = 337, NAV_ARRAY = 39, ZOOM_COMBO = 129, ZOOM_PLUS = 92, ZOOM_MINUS = 91 };

// The product's info panel on its navigator page, the navigator and the zoom combo on 100%
// (the 256-slot build has none of them: its products draw their own views).
void BuildProductWithViews()
{
    BuildProduct();
    if (HCN_NAVIGATOR < 0)
        return;
    CreateControl(INFO_PANEL, CK_COMBOBOX, "Histogram\nNavigator\nReadout\nInfo", 360, 30, 60, 60, CBS_DROPDOWNLIST,
                  0, 0, -1);
    SetControlValue(INFO_PANEL, 1);
    CreateControl(NAVIGATOR, CK_OWNERDRAW, "", 360, 50, 100, 75, 0, 0, 0, -1);
    std::string rows;
    for (const char *row : kZoomComboRows)
        rows += std::string(row) + "\n";
    CreateControl(ZOOM_COMBO, CK_COMBOBOX, rows.c_str(), 360, 140, 60, 200, CBS_DROPDOWNLIST, 0, 0, -1);
    SetControlValue(ZOOM_COMBO, ZOOM_ROW_FULL_SIZE);
}

// The product's answer to its zoom combo, as the products give it.
int RespondToZoomCombo(int control, int event, int previousValue)
{
    if (control == ZOOM_COMBO && event == EV_COMMAND)
        HandleZoomCombo(ZOOM_COMBO, ZOOM_PLUS, ZOOM_MINUS, previousValue);
    return 0;
}

// A flat grey picture: any red on the navigator is its frame.
hostfix::Image Grey(int w, int h)
{
    hostfix::Image image;
    image.w = w;
    image.h = h;
    image.px.assign((size_t)w * h * 3, 90);
    return image;
}

// Opens a wide (900 x 600) and a tall (500 x 800) grey picture at 100% and shows the wide
// one scrolled towards its lower right.
void OpenWideAndTallAtFullSize(const char *prefix)
{
    std::string wide = hostfix::WritePng(std::string(prefix) + "-wide.png", Grey(900, 600));
    std::string tall = hostfix::WritePng(std::string(prefix) + "-tall.png", Grey(500, 800));
    ASSERT_EQ(OpenImages(wide.c_str(), 0, 1, 0), 1);
    ASSERT_EQ(OpenImages(tall.c_str(), 0, 1, 0), 1);
    SetPreviewZoom(1, 1);
    RefreshPreviewProxy();
    Choose(0);
    ScrollPreview(1, 700, 450, 0);
}

bool Red(int x, int y)
{
    HWND w = Main(NAVIGATOR);
    HDC dc = GetDC(w);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c == 0x0000FF;
}

// The navigator's frame around a visible part v (proxy coordinates at divisor z) of the open
// image: the middle of each of its four sides is red.
::testing::AssertionResult NavigatorFrames(const Rect32 &v, int z)
{
    RECT box;
    GetClientRect(Main(NAVIGATOR), &box);
    int tw = GetArrayInfo(NAV_ARRAY, ARRAYINFO_WIDTH), th = GetArrayInfo(NAV_ARRAY, ARRAYINFO_HEIGHT);
    if (tw <= 0 || th <= 0)
        return ::testing::AssertionFailure() << "no thumbnail";
    int ox = (box.right - tw) / 2, oy = (box.bottom - th) / 2;
    int iw = gFilterState.imageWidth, ih = gFilterState.imageHeight;
    int x0 = tw * z * v.left / iw + ox, x1 = tw * z * v.right / iw + ox;
    int y0 = th * z * v.top / ih + oy, y1 = th * z * v.bottom / ih + oy;
    int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    // a side on the control's edge (the far sides of a whole thumbnail) falls just outside
    bool framed = Red(x0, my) && Red(mx, y0) && (x1 >= box.right || Red(x1, my)) &&
                  (y1 >= box.bottom || Red(mx, y1));
    if (framed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no frame at " << x0 << ", " << y0 << " .. " << x1 << ", " << y1;
}

TEST_F(FileListWindowTest, SecondImageShowsTheSheetAndClosingHidesIt)
{
    gCheck = [] {
        int W = GetClientWidthDU();
        ASSERT_EQ(OpenImages(gPaths[0].c_str(), 0, 1, 0), 1);
        EXPECT_EQ(gFileList.count, 1);
        EXPECT_FALSE(gFileList.panelShown);
        EXPECT_FALSE(Shown(Main(HC_IMAGES_TAB)));

        ASSERT_EQ(OpenImages(gPaths[1].c_str(), 0, 1, 0), 1);
        EXPECT_EQ(gFileList.count, 2);
        EXPECT_EQ(gFileList.current, 1);
        EXPECT_TRUE(gFileList.panelShown);
        EXPECT_TRUE(Shown(Main(HC_IMAGES_TAB)));
        EXPECT_TRUE(Shown(Main(HC_IMAGE_LIST)));
        EXPECT_TRUE(Shown(Main(HC_INDIVIDUAL)));
        EXPECT_TRUE(Shown(Main(HC_CLOSE)));
        EXPECT_TRUE(Shown(Main(HC_BATCH)));
        ASSERT_EQ(GetControlItemCount(HC_IMAGE_LIST), 2);
        char item[CONTROL_TEXT_CHARS];
        GetControlItemText(HC_IMAGE_LIST, 0, item);
        EXPECT_STREQ(item, "alpha.png");
        GetControlItemText(HC_IMAGE_LIST, 1, item);
        EXPECT_STREQ(item, "beta.png");
        EXPECT_EQ(GetControlValue(HC_IMAGE_LIST), 1);
        EXPECT_EQ(Slot(HC_PREVIEW).x, 105);
        EXPECT_EQ(Slot(HC_PREVIEW).w, QV_CONTROL_SLOTS == 400 ? W - 289 : W - 284);
        RECT narrowed = PreviewRect();
        ExpectFrameAround(narrowed);

        // Close shows the one image left and hides the sheet
        FireControlEvent(HC_CLOSE, EV_COMMAND, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(gFileList.count, 1);
        EXPECT_EQ(gFileList.current, 0);
        EXPECT_FALSE(gFileList.panelShown);
        EXPECT_FALSE(Shown(Main(HC_IMAGES_TAB)));
        EXPECT_FALSE(Shown(Main(HC_IMAGE_LIST)));
        EXPECT_EQ(Slot(HC_PREVIEW).x, 5);
        EXPECT_EQ(Slot(HC_PREVIEW).w, QV_CONTROL_SLOTS == 400 ? W - 189 : W - 184);
        // the preview is 100 dialog units wider again, to the left (RectOf: left, top, width, height)
        RECT widened = PreviewRect();
        BaseUnits b = MeasureBaseUnits();
        EXPECT_NEAR(widened.right - narrowed.right, MulDiv(100, b.x, 4), 2);
        EXPECT_NEAR(narrowed.left - widened.left, MulDiv(100, b.x, 4), 2);
        EXPECT_EQ(widened.top, narrowed.top);
        ExpectFrameAround(widened);
        EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), 40);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(FileListWindowTest, IndividualSettingsFollowTheirImage)
{
    gCheck = [] {
        gHostSettings.filterIndividual = 1;
        ASSERT_EQ(OpenImages(gPaths[0].c_str(), 0, 1, 0), 1);
        ASSERT_EQ(OpenImages(gPaths[1].c_str(), 0, 1, 0), 1);
        EXPECT_EQ(GetControlValue(HC_INDIVIDUAL), 1);
        SetControlValue(SLIDER, 40);   // on beta
        ResetTestProduct();
        gTestHooks.buildControls = BuildHook;
        gTestHooks.handleEvent = EventHook;
        Choose(0);
        EXPECT_EQ(gFileList.current, 0);
        EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), 40);
        // the product hears of the stored settings before the new image is shown
        std::vector<std::pair<int, int>> heard = Heard();
        std::vector<std::pair<int, int>> expected = {{EV_USER, 11}, {EV_COMMAND, HC_IMAGE_LIST}};
        expected.insert(expected.begin() + 1, {EV_USER, 10});
        EXPECT_EQ(heard, expected);
        SetControlValue(SLIDER, 10);   // on alpha
        Choose(1);
        EXPECT_EQ(GetControlValue(SLIDER), 40);
        Choose(0);
        EXPECT_EQ(GetControlValue(SLIDER), 10);
        // choosing the image already shown stores and loads nothing
        ResetTestProduct();
        gTestHooks.buildControls = BuildHook;
        gTestHooks.handleEvent = EventHook;
        Choose(0);
        EXPECT_EQ(Heard(), (std::vector<std::pair<int, int>>{{EV_COMMAND, HC_IMAGE_LIST}}));

        // off: every image shows the value set last
        SetControlValue(HC_INDIVIDUAL, 0);
        FireControlEvent(HC_INDIVIDUAL, EV_COMMAND, 1, 0, 0, 1, 0, 1);
        EXPECT_EQ(gHostSettings.filterIndividual, 0);
        EXPECT_EQ(gFileList.records[0].values[0], 0);
        EXPECT_EQ(gFileList.records[1].values[0], 0);
        SetControlValue(SLIDER, 70);
        Choose(1);
        EXPECT_EQ(GetControlValue(SLIDER), 70);
        Choose(0);
        EXPECT_EQ(GetControlValue(SLIDER), 70);
        gHostSettings.filterIndividual = 1;
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(FileListWindowTest, ClosingTheLastOfFourShowsTheThirdAndCloseAllEmpties)
{
    gCheck = [] {
        ASSERT_EQ(OpenImages(gPaths[0].c_str(), 0, 1, 0), 1);
        for (int i = 1; i < 4; i++)
            AddFileToList(gPaths[i].c_str());
        RefreshFileList();
        EXPECT_EQ(GetControlItemCount(HC_IMAGE_LIST), 4);
        Choose(3);
        EXPECT_EQ(gFileList.current, 3);
        EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), 43);
        RunFileMenuCommand(FM_CLOSE);
        EXPECT_EQ(gFileList.count, 3);
        EXPECT_EQ(gFileList.current, 2);
        EXPECT_EQ(GetControlValue(HC_IMAGE_LIST), 2);
        EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), 42);   // gamma
        // the File menu's Images submenu chooses like the list
        RunFileMenuCommand(FM_IMAGE_FIRST + 1);
        EXPECT_EQ(gFileList.current, 1);
        EXPECT_EQ(GetControlValue(HC_IMAGE_LIST), 1);
        EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), 41);

        ResetTestProduct();
        gTestHooks.buildControls = BuildHook;
        gTestHooks.handleEvent = EventHook;
        RunFileMenuCommand(FM_CLOSE_ALL);
        EXPECT_EQ(gFileList.count, 0);
        EXPECT_FALSE(gFileList.panelShown);
        EXPECT_FALSE(Shown(Main(HC_IMAGES_TAB)));
        EXPECT_EQ(GetArrayData(ARRAY_OPEN_IMAGE), nullptr);
        EXPECT_EQ(GetArrayData(ARRAY_PREVIEW_INPUT), nullptr);
        EXPECT_EQ(GetArrayData(ARRAY_PREVIEW_OUTPUT), nullptr);
        bool told = FindTestProductCall(SEL_HANDLE_EVENT, EV_USER, 10) >= 0;
        EXPECT_EQ(told, QV_CONTROL_SLOTS == 400);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(FileListWindowTest, AnImageComesBackAtItsOwnPlaceAndTheNavigatorFollows)
{
    gBuild = BuildProductWithViews;
    gCheck = [] {
        // the wide image towards its lower right, the tall one at its top left
        OpenWideAndTallAtFullSize("place");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Rect32 wideAt = VisibleProxyRect();
        ASSERT_GT(wideAt.left, 0);
        ASSERT_LT(wideAt.right - wideAt.left, 900);   // a part, not the whole
        Choose(1);
        ScrollPreview(1, 0, 0, 0);
        Rect32 tallAt = VisibleProxyRect();
        EXPECT_EQ(tallAt.left, 0);
        EXPECT_EQ(tallAt.top, 0);

        // each comes back where it was left
        Choose(0);
        Rect32 back = VisibleProxyRect();
        EXPECT_NEAR(back.left, wideAt.left, 1);
        EXPECT_NEAR(back.top, wideAt.top, 1);
        EXPECT_EQ(back.right - back.left, wideAt.right - wideAt.left);
        if (HCN_NAVIGATOR >= 0) {
            EXPECT_TRUE(NavigatorFrames(back, 1));
        }
        Choose(1);
        back = VisibleProxyRect();
        EXPECT_NEAR(back.left, 0, 1);
        EXPECT_NEAR(back.top, 0, 1);
        if (HCN_NAVIGATOR >= 0) {
            EXPECT_TRUE(NavigatorFrames(back, 1));
        }
    };
    Run();
    EXPECT_TRUE(gChecked);
}

#if QV_CONTROL_SLOTS == 400
TEST_F(FileListWindowTest, AfterABatchTheNavigatorFramesThePartOnShow)
{
    std::string out = hostfix::Folder() + "navigator-batch\\";
    CreateDirectoryA(out.c_str(), nullptr);
    gBuild = BuildProductWithViews;
    gRespond = RespondToZoomCombo;
    static std::vector<bool> framedAtFullRender;
    framedAtFullRender.clear();
    static Rect32 previewPart;
    static int previewZoom;
    // What the navigator shows when an image's full render starts: the frame of the preview
    // that the batch prepared for it.
    gTestHooks.afterRender = [](FilterState *s) {
        if (s->previewFlag) {
            previewPart = VisibleProxyRect();
            previewZoom = s->zoom;
        }
        return 1;
    };
    gTestHooks.beforeRender = [](FilterState *s) {
        if (!s->previewFlag)
            framedAtFullRender.push_back(NavigatorFrames(previewPart, previewZoom));
        return 1;
    };
    gCheck = [out] {
        HostSettings &hs = gHostSettings;
        snprintf(hs.batchFolder, sizeof hs.batchFolder, "%s", out.c_str());
        snprintf(hs.batchSuffix, sizeof hs.batchSuffix, "_nav");
        hs.batchUseSource = 0;
        hs.batchFormat = 0;
        hs.batchNoEffect = 0;
        OpenWideAndTallAtFullSize("batch");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Choose(1);   // keeps the wide image's place
        ScrollPreview(1, 100, 150, 0);
        Choose(0);
        Rect32 shown = VisibleProxyRect();
        ASSERT_TRUE(NavigatorFrames(shown, 1));

        std::thread start([] {
            HWND dialog = WaitForWindow("#32770", "Batch", 20000);
            if (dialog)
                PressButton(dialog, IDOK);
        });
        RunBatch();
        start.join();
        EXPECT_NE(GetFileAttributesA((out + "batch-wide_nav.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(GetFileAttributesA((out + "batch-tall_nav.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
        // the tall image, read again for its turn, had its navigator drawn at Fit
        ASSERT_EQ(framedAtFullRender.size(), 2u);
        EXPECT_TRUE(framedAtFullRender[1]);
        // back at 100% on the wide image's place, and the navigator says so
        EXPECT_EQ(gFilterState.zoom, 1);
        Rect32 after = VisibleProxyRect();
        EXPECT_NEAR(after.left, shown.left, 1);
        EXPECT_NEAR(after.top, shown.top, 1);
        EXPECT_TRUE(NavigatorFrames(after, 1));
    };
    // a box would stop the batch; the window's thread answers it while it waits
    MessageBoxAnswerer boxes(IDOK, {"Error", ""});
    Run();
    EXPECT_TRUE(gChecked);
    EXPECT_TRUE(boxes.Seen().empty());
}
#endif

TEST_F(FileListWindowTest, FileMenuEntriesAreGreyedByTheList)
{
    gCheck = [] {
        memset(&gRecentFiles, 0, sizeof gRecentFiles);
        HMENU menu = BuildFileMenu();
        EXPECT_FALSE(Grey(menu, FM_OPEN));
        EXPECT_TRUE(Grey(menu, FM_CLOSE));
        EXPECT_TRUE(Grey(menu, FM_CLOSE_ALL));
        EXPECT_TRUE(Grey(menu, FM_SAVE_AS));
        EXPECT_TRUE(Grey(menu, FM_BATCH));
        EXPECT_TRUE(Grey(menu, FM_IMAGES));
        EXPECT_TRUE(Grey(menu, FM_RECENT));
        EXPECT_FALSE(Grey(menu, FM_OPTIONS));
        EXPECT_FALSE(Grey(menu, FM_EXIT));
        EXPECT_EQ(GetMenuState(menu, FM_ABOUT, MF_BYCOMMAND) != (UINT)-1, QV_CONTROL_SLOTS == 256);
        char text[64] = "";
        GetMenuStringA(menu, FM_RECENT, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "Recent Files");
        DestroyMenu(menu);

        ASSERT_EQ(OpenImages(gPaths[0].c_str(), 0, 1, 0), 1);
        menu = BuildFileMenu();
        EXPECT_FALSE(Grey(menu, FM_CLOSE));
        EXPECT_TRUE(Grey(menu, FM_CLOSE_ALL));
        EXPECT_FALSE(Grey(menu, FM_SAVE_AS));
        EXPECT_TRUE(Grey(menu, FM_BATCH));
        EXPECT_FALSE(Grey(menu, FM_IMAGES));
        EXPECT_FALSE(Grey(menu, FM_RECENT));   // the image opened went into the recent files
        EXPECT_TRUE(Grey(menu, FM_IMAGE_FIRST));   // the single image, greyed
        GetMenuStringA(menu, FM_IMAGE_FIRST, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "alpha.png");
        GetMenuStringA(menu, FM_RECENT_FIRST, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "alpha.png");
        DestroyMenu(menu);

        ASSERT_EQ(OpenImages(gPaths[1].c_str(), 0, 1, 0), 1);
        menu = BuildFileMenu();
        for (int id : std::vector<int>{FM_CLOSE, FM_CLOSE_ALL, FM_SAVE_AS, FM_BATCH, FM_IMAGES, FM_IMAGE_FIRST, FM_IMAGE_FIRST + 1})
            EXPECT_FALSE(Grey(menu, id)) << id;
        DestroyMenu(menu);

        // a recent file opens again from the menu
        RunFileMenuCommand(FM_RECENT_FIRST + 1);   // alpha, now second most recent
        EXPECT_EQ(gFileList.count, 3);
        EXPECT_EQ(gFileList.current, 2);
        EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH), 40);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(FileListWindowTest, HostControlsCaptionsHelpTextsAndImageInformation)
{
    gCheck = [] {
        EXPECT_EQ(TextOf(Main(HC_OPEN)), "Open...");
        EXPECT_EQ(TextOf(Main(HC_OK)), "Save As...");
        EXPECT_EQ(TextOf(Main(HC_CANCEL)), "Exit");
        EXPECT_TRUE(Shown(Main(HC_OPEN)));
        EXPECT_EQ(Slot(HC_OPEN).x, 360);
        EXPECT_EQ(Slot(HC_OK).x, 405);
        EXPECT_EQ(Slot(HC_CANCEL).x, 477);
        EXPECT_EQ(Slot(HC_OPEN).y, Slot(HC_OK).y);
        EXPECT_EQ(Slot(HC_OPEN).anchorFlags, AF_RIGHT | AF_BOTTOM);

        // help texts into the product's help box
        EXPECT_EQ(SetHostTooltip(HC_INDIVIDUAL, HELP_TEXT), 1);
        std::string joined = std::string(GetHostMessage(12)) + GetHostMessage(13) + GetHostMessage(14);
        EXPECT_EQ(TextOf(Main(HELP_TEXT)), joined);
        EXPECT_NE(joined.find("images.To reset"), std::string::npos);
        EXPECT_EQ(SetHostTooltip(HC_OK, HELP_TEXT), 1);
        EXPECT_EQ(TextOf(Main(HELP_TEXT)),
                  "The 'Save As...' button displays a file dialog for saving the processed image.");
        EXPECT_EQ(SetHostTooltip(SLIDER, HELP_TEXT), 0);
        EXPECT_EQ(TextOf(Main(HELP_TEXT)),
                  "The 'Save As...' button displays a file dialog for saving the processed image.");

        ASSERT_EQ(OpenImages(gPaths[2].c_str(), 0, 1, 0), 1);
        EXPECT_EQ(SetImageInfoText(HELP_TEXT), 1);
        EXPECT_EQ(TextOf(Main(HELP_TEXT)).substr(0, 21), "42 x 30 pixel, 8-bit\n");

        // German captions
        if (HCN_LANGUAGE_COMBO >= 0)
            SetControlValue(LANGUAGE, 1);
        else
            SetHostLanguage(1);
        SetHostControlTexts();
        EXPECT_EQ(TextOf(Main(HC_OPEN)), "\xD6" "ffnen...");
        EXPECT_EQ(TextOf(Main(HC_OK)), "Speichern");
        EXPECT_EQ(TextOf(Main(HC_CANCEL)), "Beenden");
        if (QV_CONTROL_SLOTS == 400) {   // the 256-slot build makes them with the sheet
            EXPECT_EQ(TextOf(Main(HC_INDIVIDUAL)), "Individ. Einstellungen");
            EXPECT_EQ(TextOf(Main(HC_CLOSE)), "Schlie\xDF" "en");
            EXPECT_EQ(TextOf(Main(HC_BATCH)), "Stapel...");
        }
        if (HCN_LANGUAGE_COMBO >= 0)
            SetControlValue(LANGUAGE, 0);
        SetHostLanguage(0);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(FileListWindowTest, AFileTheLibraryRefusesSaysWhyInTheInterfaceLanguage)
{
    static std::string refused[3];
    refused[0] = hostfix::WriteBytes("float.tif", qvfix::FloatTiff());
    refused[1] = hostfix::WriteBytes("large.psd", qvfix::PsbFile());
    refused[2] = hostfix::WriteBytes("lab.psd", qvfix::LabPsd());
    gCheck = [] {
        for (int german : {0, 1}) {
            if (HCN_LANGUAGE_COMBO >= 0)
                SetControlValue(LANGUAGE, german);
            else
                SetHostLanguage(german);
            for (const std::string &path : refused)
                EXPECT_EQ(OpenImages(path.c_str(), 0, 1, 0), 0) << path;
        }
        if (HCN_LANGUAGE_COMBO >= 0)
            SetControlValue(LANGUAGE, 0);
        SetHostLanguage(0);
        // nothing was added, and the program goes on: the next file opens and shows
        EXPECT_EQ(gFileList.count, 0);
        EXPECT_EQ(IsImageOpen(), 0);
        ASSERT_EQ(OpenImages(gPaths[1].c_str(), 0, 1, 0), 1);
        EXPECT_EQ(gFileList.count, 1);
        EXPECT_EQ(gArrays.width[ARRAY_OPEN_IMAGE], 41);
    };
    // the boxes are answered from this thread while the window's thread shows them
    MessageBoxAnswerer boxes(IDOK, {"Error"});
    Run();
    EXPECT_TRUE(gChecked);
    static const char *const why[2][3] = {
        {"32-bit floating-point TIFF is not supported", "PSD large-document format is not supported",
         "Lab PSD is not supported"},
        {"TIFF mit 32-Bit-Gleitkommawerten wird nicht unterst\xFCtzt",
         "Das PSD-Gro\xDF" "format (PSB) wird nicht unterst\xFCtzt", "PSD im Lab-Modus wird nicht unterst\xFCtzt"},
    };
    std::vector<SeenBox> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 6u);
    for (int german : {0, 1})
        for (int i = 0; i < 3; i++) {
            std::string first = german ? "Die folgende Datei kann nicht ge\xF6" "ffnet werden:\n"
                                       : "Unable to open the file\n";
            EXPECT_EQ(seen[german * 3 + i].text, first + refused[i] + "\n" + why[german][i]);
        }
}

TEST_F(FileListWindowTest, ExitLetsTheProductStoreItsSettingsThenEndsAsCancel)
{
    gCheck = [] {
        ResetTestProduct();
        gTestHooks.buildControls = BuildHook;
        gTestHooks.handleEvent = EventHook;
        FireControlEvent(HC_CANCEL, EV_COMMAND, 0, 0, 0, 1, 0, 1);
    };
    // Exit itself ends the window: the driver only steps in when it does not
    std::atomic<bool> ended{false};
    std::thread driver([&] {
        if (!WaitUntil([&] { return ended.load(); }, 20000)) {
            ADD_FAILURE() << "Exit did not end the filter window";
            if (gFilterWindow.window)
                PostMessageA(gFilterWindow.window, WM_COMMAND, IDCANCEL, 0);
        }
    });
    RunHost();
    ended = true;
    driver.join();
    EXPECT_TRUE(gChecked);
    std::vector<std::pair<int, int>> heard = Heard();
    std::vector<std::pair<int, int>> expected = {{EV_COMMAND, HC_OK}, {EV_COMMAND, HC_CANCEL}};
    ASSERT_GE(heard.size(), 2u);
    heard.resize(2);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(gFilterCallState.result, 1);   // ended as Cancel, nothing saved
}

} // namespace
