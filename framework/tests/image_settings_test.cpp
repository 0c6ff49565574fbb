// Per-image settings of the 256-slot build with the products' own rules: three images
// stored, filled and restored through the host's file list, Keenwick's skip list and mode
// reactions, Depthon's colour boxes, and Individual Settings off.
#include <gtest/gtest.h>
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/image_settings.h"
#include "framework/parameter_block.h"
#include "host/file_list.h"
#include "host/host_settings.h"
#include "imaging/arrays.h"
#include "test_product.h"

#include <vector>

extern const ImageSettingsRules kKeenwickImageSettings;
extern const ImageSettingsRules kDepthonImageSettings;

namespace {

// Control slots made in use without a window (the values are stored as they are given).
void MakeControl(int n, int kind)
{
    ControlEntry &c = gParameterBlock->controls[n];
    c.inUse = 1;
    c.kind = kind;
    c.min = -100000;
    c.max = 100000;
}

void Set(int n, int value)
{
    SetControlValue(n, value);
}

class ImageSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetTestProduct();
        AllocateParameterBlock();
        for (int n = 0; n < CONTROL_SLOTS; n++)
            gParameterBlock->controls[n].inUse = 0;
        gFilterState.windowShown = 0;
        ResetFileList();
        gProductSettingsHooks = ProductSettingsHooks();
        gHostSettings.filterIndividual = 1;
        for (const char *path : {"C:\\p\\a.tif", "C:\\p\\b.tif", "C:\\p\\c.tif"})
            AddFileToList(path);
    }
    void TearDown() override
    {
        ResetFileList();
        FreeAllArrays();
        gImageSettingsRules = nullptr;
        gFilterState.windowShown = 1;
        ResetTestProduct();
    }
    static const int *Record(int image) { return gFileList.records[image].values; }
    static int Stored(int image, int n) { return Record(image)[IMAGE_RECORD_FIRST_VALUE + n]; }
};

// Keenwick's window in small: sliders 0 and 10 (10 re-preset by the Mode reaction, as the
// mode layouts do), split view 25 and Preview 58 (never restored), the zoom combo 87, the
// tabs 107 and 230, Mode 99, Workflow 36 and Method 28, colour box 141, the plain box 207 and
// Prefs control 210.
void MakeKeenwickWindow()
{
    for (int n : {0, 10, 25, 58, 87, 99, 36, 28, 210})
        MakeControl(n, CK_SLIDER);
    MakeControl(107, CK_TAB);
    MakeControl(230, CK_TAB);
    MakeControl(141, CK_OWNERDRAW);
    MakeControl(207, CK_OWNERDRAW);
}

int gModeLayoutValue;   // what the Mode reaction sets slider 10 to

int ReactToCommands(FilterState *, int control, int event, int)
{
    if (event == EV_COMMAND && control == 99)
        SetControlValue(10, gModeLayoutValue);
    return 1;
}

struct SeenCommand {
    int control, previous;
    bool operator==(const SeenCommand &o) const { return control == o.control && previous == o.previous; }
};

std::vector<SeenCommand> Commands()
{
    std::vector<SeenCommand> seen;
    for (const TestProductCall &c : TestProductCalls())
        if (c.selector == SEL_HANDLE_EVENT && c.event == EV_COMMAND)
            seen.push_back({c.control, c.previousValue});
    return seen;
}

TEST_F(ImageSettingsTest, ThreeImagesKeepTheirSettingsAndComeBackByTheProductsRules)
{
    gImageSettingsRules = &kKeenwickImageSettings;
    MakeKeenwickWindow();
    gTestHooks.handleEvent = ReactToCommands;
    const COLORREF skin = RGB(185, 166, 150), sky = RGB(137, 173, 218);

    // image a
    struct {
        int n, value;
    } a[] = {{0, 150}, {10, 35}, {25, 3}, {58, 1}, {87, 8}, {99, 2}, {36, 1}, {28, 4}, {107, 2}, {230, 1},
             {207, 5}, {210, 9}};
    for (auto &v : a)
        Set(v.n, v.value);
    SetControlBackColor(141, skin);
    SetControlBackColor(207, RGB(1, 2, 3));
    StoreImageSettings(0);
    EXPECT_EQ(1, Record(0)[IMAGE_RECORD_FLAG]);
    EXPECT_EQ(150, Stored(0, 0));
    EXPECT_EQ((int)skin, Stored(0, 141));   // a colour box as its colour
    EXPECT_EQ(5, Stored(0, 207));           // the plain owner-drawn control as its value
    for (int i = 0; i < IMAGE_RECORD_VIEW_INTS; i++)
        EXPECT_EQ(0, Record(0)[IMAGE_RECORD_VIEW + i]);

    // image b
    for (auto &v : {std::pair<int, int>{0, 60}, {10, 12}, {25, 1}, {58, 0}, {87, 5}, {99, 8}, {36, 0}, {28, 1},
                    {107, 0}, {230, 2}, {210, 4}})
        Set(v.first, v.second);
    SetControlBackColor(141, sky);
    StoreImageSettings(1);
    EXPECT_EQ(60, Stored(1, 0));

    // image c has none: the batch's fill gives it the settings shown now, and only it
    Set(0, 99);
    FillUnsetImageSettings();
    EXPECT_EQ(1, Record(2)[IMAGE_RECORD_FLAG]);
    EXPECT_EQ(99, Stored(2, 0));
    EXPECT_EQ((int)sky, Stored(2, 141));
    EXPECT_EQ(150, Stored(0, 0));
    EXPECT_EQ(60, Stored(1, 0));

    // back to image a; its Mode reaction re-presets slider 10, which the second application
    // sets again
    gModeLayoutValue = 77;
    ResetTestProduct();
    gTestHooks.handleEvent = ReactToCommands;
    RestoreImageSettings(0);
    EXPECT_EQ(150, GetControlValue(0));
    EXPECT_EQ(35, GetControlValue(10));
    EXPECT_EQ(2, GetControlValue(99));
    EXPECT_EQ(1, GetControlValue(230));            // the preview-slot tab comes back
    EXPECT_EQ((int)skin, GetControlValue(141));    // the colour box's value and colour
    EXPECT_EQ(skin, GetControlBackColor(141));
    // interface state stays as it is: split view, Preview, zoom, the main tab, Prefs
    EXPECT_EQ(1, GetControlValue(25));
    EXPECT_EQ(0, GetControlValue(58));
    EXPECT_EQ(5, GetControlValue(87));
    EXPECT_EQ(0, GetControlValue(107));
    EXPECT_EQ(4, GetControlValue(210));
    // the reactions ran in order, each told the value its control had before the restore,
    // so that a mode stored other than the one shown lays the window out
    EXPECT_EQ(Commands(), (std::vector<SeenCommand>{{99, 8}, {36, 0}, {28, 1}}));
}

TEST_F(ImageSettingsTest, DepthonsColourBoxesAreKeptAsTheColoursTheyShow)
{
    gImageSettingsRules = &kDepthonImageSettings;
    for (int n : {52, 55, 85})
        MakeControl(n, CK_OWNERDRAW);
    MakeControl(129, CK_SLIDER);
    // the protected colours start with the value 0 but show skin and sky
    const COLORREF skin = RGB(224, 172, 140), sky = RGB(120, 160, 220);
    SetControlBackColor(52, skin);
    SetControlBackColor(55, sky);
    Set(85, 3);
    SetControlBackColor(85, RGB(9, 9, 9));
    Set(129, 6);
    FillUnsetImageSettings();
    for (int image = 0; image < 3; image++) {
        EXPECT_EQ((int)skin, Stored(image, 52));
        EXPECT_EQ((int)sky, Stored(image, 55));
        EXPECT_EQ(3, Stored(image, 85));
    }
    // another image's boxes come back as colours, never black
    SetControlBackColor(52, RGB(0, 0, 0));
    Set(85, 0);
    Set(129, 1);
    RestoreImageSettings(1);
    EXPECT_EQ(skin, GetControlBackColor(52));
    EXPECT_EQ((int)skin, GetControlValue(52));
    EXPECT_EQ(3, GetControlValue(85));
    EXPECT_EQ(RGB(9, 9, 9), GetControlBackColor(85));   // the plain control keeps its colour
    EXPECT_EQ(1, GetControlValue(129));                  // Depthon's zoom combo
}

TEST_F(ImageSettingsTest, WithIndividualSettingsOffNoRecordChanges)
{
    gImageSettingsRules = &kKeenwickImageSettings;
    MakeKeenwickWindow();
    Set(0, 150);
    StoreImageSettings(0);
    gHostSettings.filterIndividual = 0;
    Set(0, 20);
    FillUnsetImageSettings();
    EXPECT_EQ(0, Record(1)[IMAGE_RECORD_FLAG]);
    EXPECT_EQ(0, Record(2)[IMAGE_RECORD_FLAG]);
    RestoreImageSettings(0);
    EXPECT_EQ(20, GetControlValue(0));   // a batch renders every image with the controls shown
}

TEST_F(ImageSettingsTest, TheProductsOwnRoutineComesBeforeItsRules)
{
    gImageSettingsRules = &kKeenwickImageSettings;
    MakeKeenwickWindow();
    static int pushed;
    pushed = -1;
    gProductSettingsHooks.ApplyImageSettings = [](int image, const int *) { pushed = image; };
    Set(0, 150);
    StoreImageSettings(2);
    Set(0, 1);
    RestoreImageSettings(2);
    EXPECT_EQ(2, pushed);
    EXPECT_EQ(1, GetControlValue(0));
}

} // namespace
