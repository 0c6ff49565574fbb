// Grisella's preset thumbnails, preset file dialogs, preset controls and OK and Cancel in its
// real window: every preset rendered onto the open image and onto the test pictures, the
// cached pictures reused, the settings untouched by a build; a preset opened and saved through
// the real file dialogs; the quick combos' separators and the list's options menu; Cancel
// keeps the settings file as it was, OK writes the state on screen and the image's log file.
#include "grisella_program_window.h"
#include "grisella_dialog_steps.h"
#include "products/effects/tests/effects_window_test.h"
#include "products/black_white/builtin_presets.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_thumbnails.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"

#include <commctrl.h>
#include <string.h>

using namespace grisella_test;
using product_window::Choose;
using product_window::Press;

namespace {

enum {
    TONE_SLIDER = 20,   // Tone "Brightness": the Tone group is in use while it is not 0
    LOG_SETTINGS = 335,
    MEDIUM_SIZE = 2,
    SMALLEST_SIZE = 4,
    FRAMED_IMAGE = 42,
};

int Start(int category) { return CategoryStartTable()[category]; }

// The pixels of image index of an image-list slot as RGB bytes, w x h.
std::vector<uint8_t> ImagePixels(int slot, int index, int w, int h)
{
    std::vector<uint8_t> rgb;
    HIMAGELIST list = GetImageListSlot(slot);
    if (!list)
        return rgb;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL);
    GdiFlush();
    const uint8_t *p = (const uint8_t *)bits;
    for (int i = 0; i < w * h; i++) {
        rgb.push_back(p[4 * i + 2]);
        rgb.push_back(p[4 * i + 1]);
        rgb.push_back(p[4 * i]);
    }
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    return rgb;
}

std::vector<uint8_t> ArrayPixels(int slot)
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < gArrays.height[slot]; y++)
        for (int x = 0; x < gArrays.width[slot]; x++)
            for (int c = 0; c < 3; c++)
                rgb.push_back((uint8_t)GetArrayCell(slot, x, y, c));
    return rgb;
}

// A picture of the window for a look by eye, when QV_WINDOW_PICTURES names a folder.
void Snapshot(const char *name)
{
    effects_window_test::WritePictureToLookAt(std::string("thumbnails-") + name, Pump);
}

std::vector<int> LiveState()
{
    std::vector<int> column(SETTINGS_ROWS);
    CaptureSettingsState(column.data());
    return column;
}

// The section menus of the preset arrows: how many were shown, and the row each choice takes.
int gArrowMenus, gArrowChoice;
int CountArrowMenu(void *)
{
    gArrowMenus++;
    return gArrowChoice;
}

// Whether the window shows group g as Advanced Mode shows a group: its page and its sheet.
bool ShowsGroup(int g)
{
    const GroupTabPlace &place = GetEffectGroup(kBlackWhiteProfile, g)->tab;
    return GetControlValue(EC_MAIN_TAB) == place.page && (place.listBar < 0 || GetControlValue(place.listBar) == place.item);
}

// The options menu answered with one id; the states of its entries as the menu offered them.
int gMenuChoice;
std::map<int, UINT> gMenuStates;
int ChooseOption(void *menu)
{
    gMenuStates.clear();
    for (int id = 1; id <= 16; id++)
        gMenuStates[id] = GetMenuState((HMENU)menu, id, MF_BYCOMMAND);
    return gMenuChoice;
}

int Option(int id)
{
    gMenuChoice = id;
    Press(EC_PRESET_LIST_OPTIONS);
    return GetControlValue(EC_PRESET_LIST_OPTIONS);
}

} // namespace

struct GrisellaPresetFilesTest : GrisellaProgramTest {
    std::string presetFolder;

    void MakePresetFolder()
    {
        CreateDirectoryA((appData + "\\Quorvane").c_str(), nullptr);
        CreateDirectoryA((appData + "\\Quorvane\\Grisella2").c_str(), nullptr);
        presetFolder = appData + "\\Quorvane\\Grisella2\\Presets\\";
        CreateDirectoryA(presetFolder.c_str(), nullptr);
    }
};

// Every built-in row and user file rendered onto the open image and the test pictures; the
// cached source reused; the settings as they were; Cancel (Escape) leaves Grisella.ini alone.
TEST_F(GrisellaPresetFilesTest, ThumbnailsRenderEveryPresetAndCancelKeepsTheSettingsFile)
{
    WriteSettings();
    const std::string settingsBefore = ReadDataFile("Grisella.ini");
    MakePresetFolder();
    std::string photo = Picture(hostfix::Distinct8(160, 120));
    Run({photo}, [&] {
        const BuiltinPresets *presets = GetBuiltinPresets(kBlackWhiteProfile);
        ASSERT_NE(presets, nullptr);
        // the user's preset: the Tone group with its slider at 40
        const int tone = GetControlValue(TONE_SLIDER);
        SetControlValue(TONE_SLIDER, 40);
        FlagActiveGroups();
        ASSERT_EQ(WritePresetFile((presetFolder + "Mine.gvp").c_str(), gPresetGroupFlags, 0), 1);
        SetControlValue(TONE_SLIDER, tone);
        ScanPresetFolder(kBlackWhiteProfile);
        ASSERT_EQ(gOwnPresetCount, 1);
        const int total = presets->count + gOwnPresetCount;
        const std::vector<int> before = LiveState();
        SetThumbnailSize(MEDIUM_SIZE);
        int edge = gThumbnailEdge;

        // the open image: every row rendered (the time it takes printed, as a figure to watch)
        gThumbnailSource = 0;
        DropPresetThumbnails();
        const DWORD start = GetTickCount();
        BuildPresetThumbnailsFor(EC_PRESET_LIST, edge, edge, MEDIUM_SIZE, 0, 0);
        printf("[ BENCH    ] %d preset thumbnails of %d pixels built in %.3f s\n", ThumbnailsRendered(), edge,
               (GetTickCount() - start) / 1000.0);
        EXPECT_EQ(ThumbnailsRendered(), total);
        ASSERT_NE(GetImageListSlot(0), nullptr);
        EXPECT_EQ(ImageList_GetImageCount(GetImageListSlot(0)), total);
        EXPECT_EQ(LiveState(), before) << "the settings are back after the build";
        Snapshot("open-image");
        EXPECT_EQ(GetControlValue(TONE_SLIDER), before[TONE_SLIDER]);

        // each row that sets an effect differs from the plain picture
        const int cw = gArrays.width[FRAMED_IMAGE], ch = gArrays.height[FRAMED_IMAGE];
        EXPECT_LE(cw, edge);
        EXPECT_LE(ch, edge);
        // (row 0, "None", shows the default settings: the picture in black and white)
        const std::vector<uint8_t> plain = ArrayPixels(FRAMED_IMAGE);
        const std::vector<uint8_t> defaults = ImagePixels(0, 0, cw, ch);
        EXPECT_NE(defaults, plain);
        std::string unchanged;
        for (int r = 1; r < presets->count; r++) {
            if (strstr(presets->rows[r].english, "None") || presets->rows[r].values[0] == 0)
                continue;
            if (ImagePixels(0, r, cw, ch) == defaults)
                unchanged += std::string(" ") + std::to_string(r) + " " + presets->rows[r].english + ";";
        }
        EXPECT_EQ(unchanged, "") << "rows whose thumbnails show the default look";
        EXPECT_NE(ImagePixels(0, presets->count, cw, ch), defaults) << "the user's Tone preset";

        // the same source again: nothing rendered; a saved preset: only the user files
        BuildPresetThumbnailsFor(EC_PRESET_LIST, edge, edge, MEDIUM_SIZE, 0, 0);
        EXPECT_EQ(ThumbnailsRendered(), 0);
        BuildPresetThumbnailsFor(EC_PRESET_LIST, edge, edge, MEDIUM_SIZE, 0, 1);
        EXPECT_EQ(ThumbnailsRendered(), 1);
        SetThumbnailSize(SMALLEST_SIZE);
        edge = gThumbnailEdge;

        // the test pictures: a full run once, then reused, and the open image's list kept
        gThumbnailSource = 1;
        BuildPresetThumbnailsFor(EC_PRESET_LIST, edge, edge, SMALLEST_SIZE, 0, 0);
        EXPECT_EQ(ThumbnailsRendered(), total - 1) << "the films' None shows the bar pattern unrendered";
        Snapshot("test-pictures");
        BuildPresetThumbnailsFor(EC_PRESET_LIST, edge, edge, SMALLEST_SIZE, 0, 0);
        EXPECT_EQ(ThumbnailsRendered(), 0);
        // back to the open image at another size: a new source, every row again
        gThumbnailSource = 0;
        BuildPresetThumbnailsFor(EC_PRESET_LIST, edge, edge, SMALLEST_SIZE, 0, 1);
        EXPECT_EQ(ThumbnailsRendered(), total) << "a new source renders every row, also when asked for the user files";
        // switching between the two sources at one size renders nothing
        for (int source : {1, 0}) {
            gThumbnailSource = source;
            BuildPresetThumbnailsFor(EC_PRESET_LIST, edge, edge, SMALLEST_SIZE, 0, 0);
            EXPECT_EQ(ThumbnailsRendered(), 0) << source;
        }
        EXPECT_EQ(LiveState(), before);
        EXPECT_EQ(gThumbnailMode, 0);
        SetControlValue(TONE_SLIDER, 17);   // a change that Cancel must not keep
    });
    EXPECT_EQ(ReadDataFile("Grisella.ini"), settingsBefore) << "Cancel keeps the settings file";
    EXPECT_FALSE(ReadDataFile("GRdialog.ini").empty()) << "Cancel writes the window state";
}

// A preset opened and another named through the real file dialogs; the quick combos pass over
// their separators; the list's options menu; OK writes the settings file and the log file.
TEST_F(GrisellaPresetFilesTest, PresetDialogsControlsAndOkWriteTheirFiles)
{
    WriteSettings();
    MakePresetFolder();
    hostfix::Image wide = hostfix::Wide16(96, 64);
    std::string photo = Picture(wide, "-16bit");
    std::string otherFolder = appData + "\\Elsewhere";
    CreateDirectoryA(otherFolder.c_str(), nullptr);
    Run({photo}, [&] {
        // a 16-bit image: its thumbnails render at 8 bits, its preview at 16 bits again after
        const int mode = gFilterState.imageMode;
        EXPECT_GE(mode, 10);
        SetThumbnailSize(SMALLEST_SIZE);
        gThumbnailSource = 0;
        DropPresetThumbnails();
        const int rendersBefore = gRendersFinished;
        BuildPresetThumbnailsFor(EC_PRESET_LIST, gThumbnailEdge, gThumbnailEdge, SMALLEST_SIZE, 0, 0);
        EXPECT_GT(ThumbnailsRendered(), 600);
        EXPECT_EQ(gFilterState.imageMode, mode);
        // the thumbnails' picture is the image as the preview shows it: its mean brightness that
        // of the 16-bit samples on the 8-bit scale
        double imageMean = 0, pictureMean = 0;
        const int openImage = 95;
        ASSERT_EQ(GetArrayInfo(openImage, ARRAYINFO_CELLBYTES), CELL_U16);
        for (int y = 0; y < gArrays.height[openImage]; y++)
            for (int x = 0; x < gArrays.width[openImage]; x++)
                for (int c = 0; c < 3; c++)
                    imageMean += GetArrayCell(openImage, x, y, c) * 255.0 / 32768.0;   // 16-bit cells hold 0..32768
        imageMean /= 3.0 * gArrays.width[openImage] * gArrays.height[openImage];
        const int pw = gArrays.width[FRAMED_IMAGE] - 4, ph = gArrays.height[FRAMED_IMAGE] - 4;
        for (int y = 1; y <= ph; y++)
            for (int x = 1; x <= pw; x++)
                for (int c = 0; c < 3; c++)
                    pictureMean += GetArrayCell(FRAMED_IMAGE, x, y, c);
        pictureMean /= 3.0 * pw * ph;
        EXPECT_NEAR(pictureMean, imageMean, 8.0);
        const DWORD since = GetTickCount();
        while (gRendersFinished == rendersBefore && GetTickCount() - since < 60000)
            Pump(20);
        EXPECT_NE(gRendersFinished, rendersBefore) << "the preview renders after the build";

        // Open Preset: the file's Tone values, its folder and name remembered
        const std::string warm = otherFolder + "\\Warm.gvp";
        SetControlValue(TONE_SLIDER, 23);
        FlagActiveGroups();
        ASSERT_EQ(WritePresetFile(warm.c_str(), gPresetGroupFlags, 0), 1);
        SetControlValue(TONE_SLIDER, 0);
        SetControlValue(EC_COMBINE, 0);
        dialog_steps::RunSteps({dialog_steps::AnswerFile("Open Preset", warm)});
        EXPECT_EQ(OpenPresetFile(), 1);
        EXPECT_TRUE(dialog_steps::Done());
        EXPECT_EQ(GetControlValue(TONE_SLIDER), 23);
        EXPECT_EQ(std::string(gLastPresetName), "Warm");
        EXPECT_EQ(std::string(gLastPresetFolder), otherFolder + "\\");
        // a cancelled open dialog changes nothing
        dialog_steps::RunSteps({dialog_steps::AnswerFile("Open Preset", "")});
        EXPECT_EQ(OpenPresetFile(), 0);
        EXPECT_EQ(std::string(gLastPresetName), "Warm");

        // Save Preset As: the chosen file's folder and title for the Save Preset dialog
        std::string offered;
        dialog_steps::RunSteps({dialog_steps::AnswerFile("Save Preset As", otherFolder + "\\Cool.gvp"), [&] {
                                    HWND d = dialog_steps::Dialog("Save Preset");
                                    if (!d)
                                        return false;
                                    offered = testdriver::ControlText(d, 1026);
                                    testdriver::PressButton(d, IDCANCEL);
                                    return true;
                                }});
        EXPECT_EQ(SavePresetAs(), 0);
        EXPECT_TRUE(dialog_steps::Done()) << "both dialogs came up";
        EXPECT_EQ(offered, "Cool") << "the Save Preset dialog offers the chosen file's title";
        EXPECT_EQ(std::string(gLastPresetFolder), otherFolder + "\\");

        // bounded paths: one separator, and a path too long is refused
        char path[300];
        EXPECT_EQ(PresetPathOf("C:\\p\\", "Warm", "gvp", path, sizeof path), 1);
        EXPECT_STREQ(path, "C:\\p\\Warm.gvp");
        EXPECT_EQ(PresetPathOf("C:\\p", "Warm", "gvp", path, sizeof path), 1);
        EXPECT_STREQ(path, "C:\\p\\Warm.gvp");
        EXPECT_EQ(PresetPathOf(std::string(250, 'a').c_str(), "Warm Look", "gvp", path, sizeof path), 0);
        EXPECT_STREQ(path, "");

        // quick combo 170: the separator below "None" is passed in the direction of travel;
        // item 2 is the category's second row
        Choose(170, 1);
        EXPECT_EQ(GetControlValue(170), 2);
        EXPECT_EQ(PresetComboRow(170, 2), Start(3) + 1);
        SetControlValue(170, 1);
        FireControlEvent(170, EV_COMMAND, 2, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(170), 0);

        // each More link shows its group; the Neutral combo's first three presets lead to the
        // Polarizer, the Tonal FX combo's first fourteen to the Tonal Look
        Choose(EC_MODE, MODE_ADVANCED);
        struct LinkCase {
            int link, combo, item, group;
        };
        const LinkCase links[] = {
            {189, -1, 0, 7},  {190, -1, 0, 22}, {191, -1, 0, 0},  {192, 173, 2, 1},  {192, 173, 4, 1},
            {192, 173, 0, 6}, {192, 173, 5, 6}, {193, -1, 0, 18}, {194, -1, 0, 11},  {195, -1, 0, 2},
            {196, 177, 0, 3}, {196, 177, 15, 3}, {196, 177, 16, 4}, {197, -1, 0, 12}, {198, -1, 0, 21},
            {199, -1, 0, 20}, {200, -1, 0, 23},
        };
        for (const LinkCase &c : links) {
            if (c.combo >= 0)
                SetControlValue(c.combo, c.item);
            SetControlValue(EC_MAIN_TAB, kBlackWhiteWindow.pages.presets);
            Press(c.link);
            EXPECT_TRUE(ShowsGroup(c.group)) << c.link << " with item " << c.item << ": group " << c.group;
        }
        // each of the five preset arrows opens its section's menu; a row chosen from it lands
        // on the settings
        SetPresetMenuChooserForTests(CountArrowMenu);
        gArrowChoice = 0;
        for (int arrow = 160; arrow <= 164; arrow++) {
            gArrowMenus = 0;
            Press(arrow);
            EXPECT_EQ(gArrowMenus, 1) << arrow;
        }
        SetControlValue(EC_MAIN_TAB, kBlackWhiteWindow.pages.fx1);
        SetControlValue(354, 0);
        const int red = Start(5) + 4;
        SetControlValue(EC_CONVERSION_TYPE, 0);
        gArrowChoice = red;
        Press(163);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_TYPE), GetBuiltinPresets(kBlackWhiteProfile)->rows[red].values[3]);
        SetPresetMenuChooserForTests(nullptr);

        // the options menu: sizes greyed in List view, Labels twice is no change, Icons
        // switches the source to the test pictures
        SetListOptionsChooserForTests(ChooseOption);
        const int thumbnails = 1 | (1 << 5) | (1 << 8);
        SetControlValue(EC_PRESET_LIST_OPTIONS, thumbnails);
        EXPECT_EQ(Option(16), thumbnails & ~(1 << 8));
        EXPECT_EQ(Option(16), thumbnails);
        EXPECT_EQ(gMenuStates[10] & MF_GRAYED, 0u);
        EXPECT_NE(gMenuStates[12] & MF_CHECKED, 0u);
        EXPECT_EQ(Option(8) & 7, 4);
        Option(0);
        EXPECT_NE(gMenuStates[10] & MF_GRAYED, 0u) << "no sizes for the List view";
        EXPECT_NE(gMenuStates[8] & MF_CHECKED, 0u);
        EXPECT_EQ(Option(7) & 7, 2);
        EXPECT_EQ(gThumbnailSource, 1);
        EXPECT_EQ(Option(6) & 7, 1);
        EXPECT_EQ(gThumbnailSource, 0);
        SetListOptionsChooserForTests(nullptr);

        // OK: a brush stroke not yet applied joins the mask (a painting stroke: mask x stroke),
        // the state on screen goes into the settings file, the image's log file is written
        const int iw = gFilterState.imageWidth, ih = gFilterState.imageHeight;
        ASSERT_EQ(AllocArray(ARRAY_BRUSH_MASK, iw, ih, 1, CELL_U8), 1);
        ASSERT_EQ(AllocArray(ARRAY_BRUSH_STROKE, iw, ih, 1, CELL_U8), 1);
        FillArray(ARRAY_BRUSH_MASK, 255);
        FillArray(ARRAY_BRUSH_STROKE, 255);
        PutArrayCell(ARRAY_BRUSH_STROKE, 5, 7, 0, 0);
        gBrushStrokeKind = 1;
        SetControlValue(EC_BRUSH_OPACITY, 100);
        SetControlValue(EC_BRUSH_AMOUNT, 0);
        SetControlValue(TONE_SLIDER, 31);
        SetControlValue(LOG_SETTINGS, 1);
        HandleEffectsEvent(&gFilterState, kBlackWhiteProfile, 399, EV_COMMAND, 0);
        EXPECT_EQ(GetArrayData(ARRAY_BRUSH_STROKE), nullptr) << "the stroke went into the mask";
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_MASK, 5, 7, 0), 0);
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_MASK, 6, 7, 0), 255);
        const std::vector<std::string> okLines = product_window::Lines(ReadDataFile("Grisella.ini"));
        ASSERT_GT(okLines.size(), 3u + TONE_SLIDER);
        EXPECT_EQ(okLines[0], "Grisella2.0");
        EXPECT_EQ(okLines[3 + TONE_SLIDER], "31");
        char logFolder[MAX_PATH] = "";
        GetLogFolder(logFolder, "Grisella2", EffectsRegistryKey(kBlackWhiteProfile, 0));
        const char *name = strrchr(photo.c_str(), '\\');
        const std::string log = std::string(logFolder) + (name ? name + 1 : photo.c_str()) + ".gvp";
        EXPECT_EQ(GetFileAttributesA(log.c_str()) != INVALID_FILE_ATTRIBUTES, true) << log;
        SetControlValue(LOG_SETTINGS, 0);

        // Exit: the OK steps first (the settings file), then the window closes
        SetControlValue(TONE_SLIDER, 33);
        Press(398);
    });
    const std::vector<std::string> lines = product_window::Lines(ReadDataFile("Grisella.ini"));
    ASSERT_GT(lines.size(), 3u + TONE_SLIDER);
    EXPECT_EQ(lines[3 + TONE_SLIDER], "33") << "Exit keeps the settings on screen";
}
