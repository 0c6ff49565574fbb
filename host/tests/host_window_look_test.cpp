// What the user sees of the standalone host's window, read back from the screen: every host
// control painted with its face and caption, the zoom row and progress bar clear of the Images
// sheet and under the preview, the zoom read-out, the Tab order of "-" and "+", a batch that
// shows only the image it processes with both progress bars at one share and the view given
// back, and the layout of the Batch, Save Options and Options dialogs. The host runs in this
// process; the checks run on the window's thread, the dialogs are looked at from a second one.
#include "file_list_window_fixture.h"
#include "framework/pointer.h"
#include "host/host_settings.h"
#include "host/open_image.h"
#include "host/options_dialogs.h"
#include "host/progress_window.h"
#include "host/render_road.h"
#include "host/save_image.h"
#include "host/views.h"
#include "imaging/progress.h"
#if QV_HAS_SKINS
#include "framework/skins.h"
#endif

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace controls_test;
using namespace file_list_window;

namespace {

// The filter window's client area as the screen shows it, once everything pending is painted.
struct Screen {
    int w = 0, h = 0;
    std::vector<uint32_t> px;   // 0xRRGGBB
    uint32_t At(int x, int y) const { return px[(size_t)y * w + x]; }
};

Screen Look()
{
    HWND window = gFilterWindow.window;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Screen s;
    s.px = CaptureClient(window, &s.w, &s.h);
    return s;
}

int Luminance(uint32_t p)
{
    return (int)((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3;
}

// A painted control: inside its frame most pixels are not the black of a window that never
// painted, and its caption shows as a few pixels that stand out from the face, whose
// brightness is the median's (dark on a light face, light on a dark skin's gradient).
::testing::AssertionResult Painted(const Screen &s, HWND w)
{
    if (!w || !Shown(w))
        return ::testing::AssertionFailure() << "not shown";
    RECT r = RectOf(w);   // left, top, width, height
    std::vector<int> brightness;
    int black = 0;
    for (int y = r.top + 2; y < r.top + r.bottom - 2; y++)
        for (int x = r.left + 2; x < r.left + r.right - 2; x++) {
            uint32_t p = s.At(x, y);
            black += p == 0;
            brightness.push_back(Luminance(p));
        }
    int total = (int)brightness.size();
    if (total == 0 || black * 2 > total)
        return ::testing::AssertionFailure() << TextOf(w) << ": " << black << " of " << total << " pixels black";
    std::vector<int> sorted = brightness;
    std::nth_element(sorted.begin(), sorted.begin() + total / 2, sorted.end());
    int face = sorted[total / 2], caption = 0;
    for (int b : brightness)
        caption += abs(b - face) > 60;
    if (caption < 3)
        return ::testing::AssertionFailure() << TextOf(w) << ": no caption";
    return ::testing::AssertionSuccess();
}

bool Meet(const RECT &a, const RECT &b)   // RectOf rectangles: left, top, width, height
{
    return a.left < b.left + b.right && b.left < a.left + a.right && a.top < b.top + b.bottom &&
           b.top < a.top + a.bottom;
}

// The zoom row and the progress bar stand under the preview's frame, within its width, and
// nowhere on the Images sheet.
void ExpectUnderThePreview(const char *when)
{
    RECT frame = RectOf(Child(IDI_PREVIEW_FRAME));
    HWND tab = Main(HC_IMAGES_TAB);
    for (int id : {(int)IDI_ZOOM_OUT, (int)IDI_ZOOM_READOUT, (int)IDI_ZOOM_IN, (int)IDI_PROGRESS_BAR}) {
        RECT r = RectOf(Child(id));
        EXPECT_GE(r.top, frame.top + frame.bottom) << when << ": item " << id;
        EXPECT_GE(r.left, frame.left) << when << ": item " << id;
        EXPECT_LE(r.left + r.right, frame.left + frame.right) << when << ": item " << id;
        if (Shown(tab))
            EXPECT_FALSE(Meet(r, RectOf(tab))) << when << ": item " << id << " on the sheet";
    }
    RECT minus = RectOf(Child(IDI_ZOOM_OUT)), readout = RectOf(Child(IDI_ZOOM_READOUT)),
         plus = RectOf(Child(IDI_ZOOM_IN));
    EXPECT_EQ(minus.left + minus.right, readout.left) << when;
    EXPECT_EQ(readout.left + readout.right, plus.left) << when;
    EXPECT_EQ(minus.top, plus.top) << when;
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

std::string ReadoutText()
{
    return TextOf(Child(IDI_ZOOM_READOUT));
}

void ExpectHostControlsPainted(const char *when)
{
    Screen s = Look();
    for (int n : {HC_OPEN, HC_OK, HC_CANCEL, HC_INDIVIDUAL, HC_CLOSE, HC_BATCH})
        EXPECT_TRUE(Painted(s, Main(n))) << when << ": control " << n;
    EXPECT_TRUE(Painted(s, Child(IDI_ZOOM_OUT))) << when;
    EXPECT_TRUE(Painted(s, Child(IDI_ZOOM_IN))) << when;
}

TEST_F(FileListWindowTest, EveryHostControlPaintsItsFaceAndCaption)
{
    gCheck = [] {
        ASSERT_EQ(OpenImages(gPaths[0].c_str(), 0, 1, 0), 1);
        ASSERT_EQ(OpenImages(gPaths[1].c_str(), 0, 1, 0), 1);
        for (const char *when : {"with the sheet", "after another image was chosen"}) {
            ExpectHostControlsPainted(when);
            // the check box stands on the sheet's page, as the page right of it does
            Screen s = Look();
            RECT box = RectOf(Main(HC_INDIVIDUAL)), tab = RectOf(Main(HC_IMAGES_TAB));
            int y = box.top + box.bottom / 2;
            EXPECT_EQ(s.At(box.left + box.right - 2, y), s.At(tab.left + tab.right - 5, y)) << when;
            Choose(0);
        }
#if QV_HAS_SKINS
        // "Sliders Only" leaves the host's controls to the system; full schemes, dark and
        // light, paint them
        ApplySkin(1);
        ExpectHostControlsPainted("sliders only");
        ApplySkin(3);
        ExpectHostControlsPainted("skin 3");
        ApplySkin(4);
        ExpectHostControlsPainted("skin 4");
#endif
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(FileListWindowTest, TheZoomRowAndProgressBarStayUnderThePreviewBesideTheSheet)
{
    gCheck = [] {
        ASSERT_EQ(OpenImages(gPaths[0].c_str(), 0, 1, 0), 1);
        ExpectUnderThePreview("one image");
        ASSERT_EQ(OpenImages(gPaths[1].c_str(), 0, 1, 0), 1);
        ASSERT_TRUE(Shown(Main(HC_IMAGES_TAB)));
        ExpectUnderThePreview("the sheet shown");
        FireControlEvent(HC_CLOSE, EV_COMMAND, 0, 0, 0, 1, 0, 1);
        ASSERT_FALSE(Shown(Main(HC_IMAGES_TAB)));
        ExpectUnderThePreview("the sheet hidden again");
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(FileListWindowTest, TheZoomReadoutShowsTheZoomInUseAndTabGoesFromMinusToPlus)
{
    gCheck = [] {
        UpdateWindow(gFilterWindow.window);
        // "-" comes first in the Tab order, as it stands first
        EXPECT_EQ(GetNextDlgTabItem(gFilterWindow.window, Child(IDI_ZOOM_OUT), FALSE), Child(IDI_ZOOM_IN));
        std::string large = hostfix::WritePng("readout-large.png", Flat(1500, 1000, 90, 90, 90));
        SetPreviewZoom(ZOOM_FIT, 1);
        ASSERT_EQ(OpenImages(large.c_str(), 0, 1, 0), 1);
        int fit = gFilterState.zoom;
        ASSERT_GT(fit, 1);
        char expected[16];
        FormatZoomPercent(fit, 1, expected, sizeof expected);
        EXPECT_EQ(ReadoutText(), expected);
        EXPECT_NE(ReadoutText(), "100%");
        SetPreviewZoom(3, 1);
        EXPECT_EQ(ReadoutText(), "33%");
        SetPreviewZoom(1, 4);
        EXPECT_EQ(ReadoutText(), "400%");
        SetPreviewZoom(ZOOM_FIT, 1);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST(ZoomReadout, PercentsAsTheZoomComboWritesThem)
{
    struct Case {
        int divisor, magnification;
        const char *text;
    } cases[] = {{1, 1, "100%"}, {2, 1, "50%"}, {3, 1, "33%"}, {6, 1, "16%"}, {12, 1, "8%"}, {14, 1, "7%"},
                 {16, 1, "6%"},  {18, 1, "5%"}, {100, 1, "1%"}, {200, 1, "0.5%"}, {30000, 1, "0.1%"},
                 {1, 2, "200%"}, {1, 16, "1600%"}};
    for (const Case &c : cases) {
        char text[16];
        FormatZoomPercent(c.divisor, c.magnification, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.divisor << " " << c.magnification;
    }
}

// ------------------------------------------------------------------ a batch as it is seen

// Each image of the batch is flat in a colour of its own; the first one large enough to be
// shown at a divisor.
const uint32_t kColours[3] = {0xC02020, 0x20C020, 0x2020C0};
std::string gBatchPaths[3];
int gBatchImage;              // the image whose turn it is (from the progress counters)
int gStrayPixels;             // pixels of another image's colour in the preview during the batch
int gOwnPixelsAtFullRender;   // pixels of the processed image's colour when its full render starts
std::map<int, std::pair<int, int>> gBars;   // image -> (window's bar, progress window's bar)

bool Near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (abs((int)(a >> shift & 255) - (int)(b >> shift & 255)) > 12)
            return false;
    return true;
}

void CountPreviewColours(bool fullRender)
{
    HWND window = gFilterWindow.window;
    UpdateWindow(window);
    Screen s;
    s.px = CaptureClient(window, &s.w, &s.h);
    RECT r = RectOf(Child(IDI_PREVIEW_AREA));
    int own = 0;
    for (int y = r.top; y < r.top + r.bottom; y++)
        for (int x = r.left; x < r.left + r.right; x++) {
            uint32_t p = s.At(x, y);
            for (int i = 0; i < 3; i++)
                if (Near(p, kColours[i]))
                    (i == gBatchImage ? own : gStrayPixels)++;
        }
    if (fullRender)
        gOwnPixelsAtFullRender = own < gOwnPixelsAtFullRender ? own : gOwnPixelsAtFullRender;
}

int BatchRender(FilterState *s)
{
    if (gProgressWindow.imageCount < 2)
        return 1;   // not in the batch
    gBatchImage = gProgressWindow.imageNumber - 1;
    CountPreviewColours(s->previewFlag == 0);
    if (s->previewFlag == 0) {
        ReportProgress(1, 2);   // half of this image's render
        HWND own = Child(IDI_PROGRESS_BAR);
        HWND other = gProgressWindow.window ? GetDlgItem(gProgressWindow.window, 1040) : nullptr;
        gBars[gBatchImage] = {(int)SendMessageA(own, PBM_GETPOS, 0, 0),
                              other ? (int)SendMessageA(other, PBM_GETPOS, 0, 0) : -1};
    }
    return 1;
}

TEST_F(FileListWindowTest, ABatchShowsOnlyTheImageItProcessesAndGivesTheViewBack)
{
    std::string out = hostfix::Folder() + "look-batch\\";
    CreateDirectoryA(out.c_str(), nullptr);
    const char *names[3] = {"look-red.png", "look-green.png", "look-blue.png"};
    const int sizes[3][2] = {{1200, 800}, {60, 40}, {60, 40}};
    for (int i = 0; i < 3; i++)
        gBatchPaths[i] = hostfix::WritePng(names[i], Flat(sizes[i][0], sizes[i][1], kColours[i] >> 16,
                                                         kColours[i] >> 8 & 255, kColours[i] & 255));
    gBatchImage = 0;
    gStrayPixels = 0;
    gOwnPixelsAtFullRender = 1 << 30;
    gBars.clear();
    gTestHooks.beforeRender = BatchRender;
    gCheck = [out] {
        HostSettings &hs = gHostSettings;
        snprintf(hs.batchFolder, sizeof hs.batchFolder, "%s", out.c_str());
        snprintf(hs.batchSuffix, sizeof hs.batchSuffix, "_look");
        hs.batchUseSource = 0;
        hs.batchFormat = 2;
        hs.batchNoEffect = 0;
        UpdateWindow(gFilterWindow.window);
        SetPreviewZoom(ZOOM_FIT, 1);
        for (const std::string &path : gBatchPaths)
            ASSERT_EQ(OpenImages(path.c_str(), 0, 1, 0), 1);
        Choose(0);
        int zoom = gFilterState.zoom;
        ASSERT_GT(zoom, 1);
        Rect32 view = VisibleProxyRect();
        std::string readout = ReadoutText();

        std::thread start([] {
            HWND dialog = WaitForWindow("#32770", "Batch", 20000);
            if (dialog)
                PressButton(dialog, IDOK);
        });
        RunBatch();
        start.join();
        for (const char *name : {"look-red_look.png", "look-green_look.png", "look-blue_look.png"})
            EXPECT_NE(GetFileAttributesA((out + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;

        // the view as it was: the same zoom on the same part, and the read-out says so
        EXPECT_EQ(gFilterState.zoom, zoom);
        Rect32 after = VisibleProxyRect();
        EXPECT_EQ(after.left, view.left);
        EXPECT_EQ(after.top, view.top);
        EXPECT_EQ(after.right, view.right);
        EXPECT_EQ(after.bottom, view.bottom);
        EXPECT_EQ(ReadoutText(), readout);
        EXPECT_EQ(SendMessageA(Child(IDI_PROGRESS_BAR), PBM_GETPOS, 0, 0), 0);
    };
    MessageBoxAnswerer boxes(IDOK, {"Error", ""});
    Run();
    EXPECT_TRUE(gChecked);
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(gStrayPixels, 0) << "another image's picture showed during the batch";
    EXPECT_GT(gOwnPixelsAtFullRender, 100) << "an image's own preview was missing at its full render";
    ASSERT_EQ(gBars.size(), 3u);
    for (const auto &image : gBars)
        EXPECT_EQ(image.second.first, image.second.second) << "image " << image.first;
}

// ------------------------------------------------------------------ the dialogs

// Shows a dialog of the host on this thread while look() reads it from a second thread and
// closes it with Cancel.
void LookAtDialog(const char *caption, const std::function<void(HWND)> &look, const std::function<void()> &show)
{
    std::thread reader([&] {
        HWND dialog = WaitForWindow("#32770", caption, 20000);
        EXPECT_NE(dialog, nullptr) << "no dialog " << caption;
        if (!dialog)
            return;
        SendMessageA(dialog, WM_NULL, 0, 0);   // its start is done
        look(dialog);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    show();
    reader.join();
}

RECT ItemOf(HWND dialog, int id)
{
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, (POINT *)&r, 2);
    return r;
}

int TextWidth(HWND item)
{
    char text[128] = "";
    GetWindowTextA(item, text, sizeof text);
    HDC dc = GetDC(item);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(item, WM_GETFONT, 0, 0));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
    SelectObject(dc, old);
    ReleaseDC(item, dc);
    return size.cx;
}

// The dialogs without the filter window, their registry values in the private key.
struct DialogLookTest : FileListWindowTest {
    void SetUp() override
    {
        FileListWindowTest::SetUp();
        gHostSettings = HostSettings();
        gHostSettings.batchFormat = 1;
        gHostSettings.batchQuality = 90;
        snprintf(gHostSettings.batchSuffix, sizeof gHostSettings.batchSuffix, "_processed");
    }
    void TearDown() override
    {
        gSaveOptionsMode = 0;
        FileListWindowTest::TearDown();
    }
};

TEST_F(DialogLookTest, TiffLabelsAreWholeAndSaveOptionsKeepsOnlyItsFormatGroup)
{
    int batchHeight = 0;
    for (int mode : {0, 1}) {
        gSaveOptionsMode = mode;
        gOutputFormat = OUT_TIFF;
        LookAtDialog(mode ? "Save Options" : "Batch", [&](HWND dialog) {
            for (int id : {1001, 1002, 1009, 1006}) {
                HWND label = GetDlgItem(dialog, id);
                if (!IsWindowVisible(label))
                    continue;
                RECT r = ItemOf(dialog, id);
                EXPECT_GE(r.right - r.left, TextWidth(label)) << "label " << id << " cut";
            }
            EXPECT_EQ(ControlText(dialog, 1002), "Compression:");
            RECT client;
            GetClientRect(dialog, &client);
            RECT group = ItemOf(dialog, 1014), ok = ItemOf(dialog, IDOK);
            EXPECT_LE(ok.bottom, client.bottom);
            if (!mode) {
                batchHeight = client.bottom;
                return;
            }
            // the buttons follow the format group and nothing is left below them
            EXPECT_GT(ok.top, group.bottom);
            EXPECT_LT(ok.top - group.bottom, ok.bottom - ok.top);
            EXPECT_LT(client.bottom - ok.bottom, ok.bottom - ok.top);
            EXPECT_LT(client.bottom, batchHeight * 2 / 3);
        }, [] { ShowBatchDialog(); });
    }
}

TEST_F(DialogLookTest, OptionsPagesStandOnThePageColourAndTheGroupHoldsBlackPointCompensation)
{
    LookAtDialog("Options", [](HWND dialog) {
        HWND tab = GetDlgItem(dialog, 1017);
        COLORREF page = GetThemedTabColor(tab);
        // what a label or check box on the page is painted on: the page, nowhere the dialog's grey
        auto background = [&](int id) {
            RECT r = ItemOf(dialog, id);
            HDC dc = GetDC(dialog);
            COLORREF c = GetPixel(dc, r.right - 2, (r.top + r.bottom) / 2);
            ReleaseDC(dialog, dc);
            return c;
        };
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        for (int id : {1001, 1002, 1007, 1008, 1016})
            EXPECT_EQ(background(id), page) << "RAW page item " << id;
        TabCtrl_SetCurSel(tab, 1);
        NMHDR change = {tab, 1017, (UINT)TCN_SELCHANGE};
        SendMessageA(dialog, WM_NOTIFY, 1017, (LPARAM)&change);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        for (int id : {1021, 1022, 1002})
            EXPECT_EQ(background(id), page) << "Color page item " << id;
        RECT group = ItemOf(dialog, 1025), bpc = ItemOf(dialog, 1018);
        EXPECT_GT(bpc.top, group.top);
        EXPECT_LT(bpc.bottom, group.bottom);
    }, [] { ShowOptionsDialog(0, 1); });
}

} // namespace
