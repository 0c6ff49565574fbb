// The inverting test product started as a program with image files on its command line:
// what it opens, what its preview shows (read back from its window by the program itself),
// the messages of missing libraries, the Open dialog, and the registry after it ended.
// Every program keeps its registry in a private key (QV_TEST_REGISTRY).
#include <gtest/gtest.h>
#include "framework/events.h"
#include "host/filter_record.h"
#include "host/host_settings.h"
#include "host/image_library.h"
#include "host/render_road.h"
#include "image_fixtures.h"
#include "rawfile/rawfile_loader.h"
#include "test_product.h"
#include "window_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <stdio.h>
#include <string>
#include <vector>

using namespace testdriver;
using namespace hostfix;

namespace {

// A non-empty subfolder picks another copy of the program below the product folder; the
// missing-library tests pass "noimage" and "noraw" here.
std::string ProgramPath(const char *subfolder = "")
{
    std::string folder = WindowsPath(RENDER_PRODUCT_FOLDER);
    if (subfolder[0])
        folder += std::string("\\") + subfolder;
    return folder + "\\" + RENDER_PRODUCT_NAME;
}

// The program's name: the caption of the boxes that come before the product gives its title.
std::string ProgramName()
{
    std::string name = RENDER_PRODUCT_NAME;
    size_t dot = name.rfind('.');
    // Only the last extension is cut, so "a.b.exe" gives "a.b"; a name without a dot is returned
    // whole.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Keeps a path with spaces together as one command-line argument. Nothing is escaped, so the
// string itself must not contain a quote.
std::string Quoted(const std::string &s)
{
    return "\"" + s + "\"";
}

// What a program wrote with its "dump" action.
struct Dump {
    std::map<std::string, std::vector<std::string>> values;   // first word -> the other words
    // Kept apart from the values because a path may contain spaces and must not be split into
    // words.
    std::vector<std::string> files;
    std::vector<uint32_t> pixels;                              // the preview area
    // Gives -1 for a missing key or a missing word, so an incomplete dump fails a comparison
    // instead of reading out of range. A word that is not a number reads as 0.
    int Int(const std::string &key, size_t i = 0) const
    {
        auto it = values.find(key);
        return it != values.end() && i < it->second.size() ? atoi(it->second[i].c_str()) : -1;
    }
    // Rows follow each other without padding, with the first "item" word as the row length. There
    // is no range check here: ExpectPicture compares the pixel count with the item size before it
    // calls this.
    uint32_t Pixel(int x, int y) const { return pixels[(size_t)y * Int("item", 0) + x]; }
};

// Joins the two halves of a dump: words and file names from the .txt, pixels from the .bin.
// Without the .txt the result is empty, which is why the tests look at values before they trust
// the rest.
Dump ReadDump(const std::string &file)
{
    Dump d;
    FILE *f = fopen((file + ".txt").c_str(), "r");
    if (!f)
        return d;
    char line[1024];
    while (fgets(line, sizeof line, f)) {
        std::string s = line;
        // The line end has to go, or the file names would never equal the paths the tests compare
        // them with.
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        // The blank after "file" matters: the line that starts with "files" (count and index)
        // differs in its fifth character and falls through to the word splitter.
        if (s.compare(0, 5, "file ") == 0) {
            d.files.push_back(s.substr(5));
            continue;
        }
        std::istringstream words(s);
        std::string key, w;
        words >> key;
        // Words are appended, so a key that occurs on two lines collects the words of both, and a
        // key without words gets no entry.
        while (words >> w)
            d.values[key].push_back(w);
    }
    fclose(f);
    std::vector<uint8_t> bin = ReadBytes(file + ".bin");
    d.pixels.resize(bin.size() / 4);
    memcpy(d.pixels.data(), bin.data(), d.pixels.size() * 4);
    return d;
}

// Each line becomes a list of its leading integers; reading a line stops at the first word that is
// not one. A blank line gives an empty list and a missing file gives no lines, so callers must
// check sizes before indexing.
std::vector<std::vector<int>> ReadLog(const std::string &file)
{
    std::vector<std::vector<int>> lines;
    FILE *f = fopen(file.c_str(), "r");
    if (!f)
        return lines;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        std::istringstream words(line);
        std::vector<int> v;
        int n;
        while (words >> n)
            v.push_back(n);
        lines.push_back(v);
    }
    fclose(f);
    return lines;
}

// Nothing is masked, so each part must lie in 0..255; Rgb(1, 2, 3) is 0x010203.
uint32_t Rgb(int r, int g, int b)
{
    return (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b;
}

// The display value of an inverted 16-bit sample as the library delivers it.
int Inverted16(int libraryValue)
{
    // The sample is first halved to 0..32767 and then inverted against 32768, the 16-bit white of
    // the render: 0 becomes 32768, 32768 becomes 16384 and 65535 becomes 1.
    int inverted = 32768 - (libraryValue >> 1);
    // 32768 >> 7 would be 256, one more than a byte holds, so full white is set to 255. The other
    // examples give 16384 >> 7 = 128 and 1 >> 7 = 0.
    return inverted >= 32768 ? 255 : inverted >> 7;
}

// Gives every test its own registry key, dump name and log name. A test seeds settings with SetInt
// and SetText, calls Run, which returns after the program has ended, and then reads the dump, the
// log and the registry the program left behind.
struct RenderWindowTest : ::testing::Test {
    // Filled by Run and ended in TearDown. It is a member so that a callback given to Run can ask
    // for the process id while the program is running.
    Program program;
    std::string registryKey;
    std::string dump, log;

    void SetUp() override
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized names contain slashes, as in
        // "Kinds/KindTest.OpensTheFileAndShowsTheInvertedPreview/0". The name becomes part of file
        // names, where a slash would be taken for a folder.
        for (char &c : name)
            if (c == '/' || c == '.')
                c = '-';
        // The process id keeps two test runs at the same time from sharing settings.
        registryKey = "Software\\QuorvaneTests\\render-" + std::to_string(GetCurrentProcessId()) + "-" + name;
        // Clears what an earlier run may have left under the same process id. The result is
        // ignored because the key normally does not exist.
        RegDeleteTreeA(HKEY_CURRENT_USER, registryKey.c_str());
        dump = Folder() + name + "-dump";
        log = Folder() + name + "-log.txt";
        // If the program wrote no log, an old one would be read as its own and could satisfy
        // ExpectPreviewSelectors.
        DeleteFileA(log.c_str());
    }
    void TearDown() override
    {
        // The program goes first: a test that stopped early may have left it running, and it could
        // write settings again after the key was deleted.
        EndProgram(program);
        RegDeleteTreeA(HKEY_CURRENT_USER, registryKey.c_str());
    }
    std::string SettingsKey() const { return registryKey + "\\" + HOST_SETTINGS_KEY; }
    // The call also creates the key that SetUp has just removed. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void SetInt(const char *name, DWORD value)
    {
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, REG_DWORD, &value, sizeof value),
                  ERROR_SUCCESS);
    }
    void SetText(const char *name, const std::string &value)
    {
        // The length of a REG_SZ value includes the closing null, hence the + 1.
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, REG_SZ, value.c_str(),
                                  (DWORD)value.size() + 1),
                  ERROR_SUCCESS);
    }
    std::string GetText(const char *name) const
    {
        char buffer[300] = "";
        DWORD size = sizeof buffer;
        // "<missing>" keeps an absent value apart from one stored as an empty string, a difference
        // the openFolder and MRU checks depend on. A value of another type, or one too long for
        // the buffer, also ends here.
        if (RegGetValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
            ERROR_SUCCESS)
            return "<missing>";
        return buffer;
    }
    // -1 stands for a value that is absent or not a DWORD, so tests can use it to check that
    // nothing was written.
    int GetInt(const char *name) const
    {
        DWORD value = 0, size = sizeof value;
        if (RegGetValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
            ERROR_SUCCESS)
            return -1;
        return (int)value;
    }
    // Starts the program, lets it run its actions and waits for its end (exit code).
    int Run(const std::string &args, const std::string &actions, std::vector<SeenBox> *boxes = nullptr,
            const char *subfolder = "", const std::vector<std::string> &extra = {},
            const std::function<void()> &whileRunning = nullptr)
    {
        std::vector<std::string> env = {"QV_TEST_REGISTRY=" + registryKey, "QV_TEST_LOG=" + log,
                                        "QV_TEST_ACTIONS=" + actions};
        env.insert(env.end(), extra.begin(), extra.end());
        // On a failed start the callback is not called and the boxes are not filled; the -1 makes
        // the caller's check for exit code 0 fail.
        if (!StartProgram(ProgramPath(subfolder), args, &program, env)) {
            ADD_FAILURE() << "cannot start " << ProgramPath(subfolder);
            return -1;
        }
        // message boxes of the run: errors, and the information boxes of start-up, which come
        // before the product has given its title and so bear the program's name
        MessageBoxAnswerer answerer(IDOK, {"Error", ProgramName()}, program.Id());
        // Runs on the test's own thread before the wait for the end. A modal Open dialog has to be
        // handled here, since the program cannot reach its exit action while the dialog is open.
        if (whileRunning)
            whileRunning();
        int code = WaitForExit(program, 60000);
        // Read only after the program has ended, so that boxes shown late in the run are included.
        if (boxes)
            *boxes = answerer.Seen();
        return code;
    }
    // The preview shows the expected picture (w x h, expected(x, y) as 0xRRGGBB) centred in
    // the preview area.
    static void ExpectPicture(const Dump &d, int w, int h, const std::function<uint32_t(int, int)> &expected,
                              int tolerance = 0)
    {
        int itemW = d.Int("item", 0), itemH = d.Int("item", 1);
        ASSERT_GT(itemW, 0);
        // Guards the indexing in Pixel. If "item" is missing its width is -1, and the check above
        // has already stopped the comparison.
        ASSERT_EQ(d.pixels.size(), (size_t)itemW * itemH);
        ASSERT_LE(w, itemW);
        ASSERT_LE(h, itemH);
        // An odd remainder is rounded down: a picture 40 wide in an item 101 wide starts at 30,
        // with 30 columns to its left and 31 to its right.
        int left = (itemW - w) / 2, top = (itemH - h) / 2;
        int wrong = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                uint32_t seen = d.Pixel(left + x, top + y), want = expected(x, y);
                bool same = true;
                // Each colour is compared by itself, so that a small difference in red does not
                // count as a huge one in the packed number. The spare top byte is ignored.
                for (int shift : {0, 8, 16}) {
                    int a = (int)(seen >> shift & 255), b = (int)(want >> shift & 255);
                    same = same && abs(a - b) <= tolerance;
                }
                // Every wrong pixel is counted but only the first five are printed, so a wholly
                // wrong picture does not flood the output.
                if (!same && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << seen << " instead of " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
    // The log holds a preview render with the three selectors in order at this zoom.
    void ExpectPreviewSelectors(int zoom, int imageMode)
    {
        std::vector<std::vector<int>> lines = ReadLog(log);
        bool seen = false;
        // Written as i + 2 < size because size() - 2 would wrap round for a log of fewer than
        // three lines. Other renders may stand before or after the three matching lines.
        for (size_t i = 0; i + 2 < lines.size() && !seen; i++) {
            const auto &a = lines[i], &b = lines[i + 1], &c = lines[i + 2];
            // The sizes are tested first, which makes the indexing valid. Selector, preview mark,
            // zoom and image mode are the first four numbers; the last three of them are checked
            // on the render line only.
            seen = a.size() == 10 && b.size() == 10 && c.size() == 10 && a[0] == SEL_BEFORE_RENDER &&
                   b[0] == SEL_RENDER && c[0] == SEL_AFTER_RENDER && b[1] == 1 && b[2] == zoom && b[3] == imageMode;
        }
        EXPECT_TRUE(seen) << "no preview render with BeforeRender, RenderImage and AfterRender at zoom " << zoom;
    }
};

// ------------------------------------------------------------------ one file of each kind

enum Kind { JPEG_ORIENTED, PNG16, TIFF_ORIENTED, DNG };

// The fixture comes along by inheritance, so each kind of file runs with its own registry key,
// dump and log.
struct KindTest : RenderWindowTest, ::testing::WithParamInterface<Kind> {};

// The switch writes one file and sets the size, mode and expected pixels; the run and the checks
// after it are shared. The expected functions are called only after the switch and refer to stored
// and raw, so these two are declared outside it.
TEST_P(KindTest, OpensTheFileAndShowsTheInvertedPreview)
{
    // Without a colour transform the shown values can be compared exactly, with a tolerance of 0.
    SetInt("colorManagementOff", 1);
    std::string path;
    int width = 0, height = 0, mode = IMAGE_MODE_RGB;
    std::function<uint32_t(int, int)> expected;
    Image stored;
    std::vector<uint16_t> raw;
    switch (GetParam()) {
    case JPEG_ORIENTED: {
        Exif exif;
        exif.orientation = 6;
        path = WriteJpeg("oriented.jpg", Smooth8(36, 22), exif);
        // JPEG is lossy, so the expectation starts from the pixels the library decodes and not
        // from those that were written.
        stored = ReadWithLibrary(path, 24);
        width = 22;
        height = 36;
        // Orientation 6 asks for a quarter turn clockwise, so 36 x 22 is shown as 22 x 36. The
        // shown corner (0, 0) comes from the stored (0, 21), and the shown (21, 0) from the stored
        // (0, 0).
        expected = [&](int x, int y) {
            int sx = y, sy = 21 - x;
            return Rgb(255 - stored.At(sx, sy, 0), 255 - stored.At(sx, sy, 1), 255 - stored.At(sx, sy, 2));
        };
        break;
    }
    case PNG16:
        stored = Wide16(40, 26);
        path = WritePng("wide.png", stored);
        width = 40;
        height = 26;
        mode = IMAGE_MODE_RGB48;
        expected = [&](int x, int y) {
            return Rgb(Inverted16(stored.At(x, y, 0)), Inverted16(stored.At(x, y, 1)), Inverted16(stored.At(x, y, 2)));
        };
        break;
    case TIFF_ORIENTED:
        stored = Distinct8(30, 18);
        path = WriteTiff("oriented.tif", stored, 6);
        width = 18;
        height = 30;
        // The same quarter turn for 30 x 18: the shown (0, 0) is the stored (0, 17). TIFF cells
        // are compared as they were written, with no detour through a decoder.
        expected = [&](int x, int y) {
            int sx = y, sy = 17 - x;
            return Rgb(255 - stored.At(sx, sy, 0), 255 - stored.At(sx, sy, 1), 255 - stored.At(sx, sy, 2));
        };
        break;
    case DNG: {
        path = WriteDng("scene.dng");
        // what the RAW library makes of it for the preview: half size, the default options
        ASSERT_EQ(LoadRawFileLibrary(), 1);
        int w = 0, h = 0;
        void *pixels = GetConvertRaw()(AllocMemory, path.c_str(), &w, &h, 1, 1, 0, 0, 0);
        ASSERT_NE(pixels, nullptr);
        // Copied before the block is freed, because the expected values are needed long after this
        // case has ended. There are three samples to a pixel.
        raw.assign((uint16_t *)pixels, (uint16_t *)pixels + (size_t)w * h * 3);
        FreeMemory(pixels);
        width = w;
        height = h;
        mode = IMAGE_MODE_RGB48;
        // w is captured by value since it belongs to this case's block and is gone when the
        // function is called; raw outlives the block and may be captured by reference.
        expected = [&, w](int x, int y) {
            const uint16_t *p = &raw[((size_t)y * w + x) * 3];
            return Rgb(Inverted16(p[0]), Inverted16(p[1]), Inverted16(p[2]));
        };
        break;
    }
    }
    ASSERT_EQ(Run(Quoted(path), "dump=" + dump + ",exit"), 0);
    Dump d = ReadDump(dump);
    ASSERT_FALSE(d.values.empty()) << "the program wrote no dump";
    EXPECT_EQ(d.Int("image", 0), width);
    EXPECT_EQ(d.Int("image", 1), height);
    EXPECT_EQ(d.Int("image", 2), mode);
    // All four pictures are smaller than the preview area, so the fit divisor is 1 and the proxy
    // has the size of the image.
    EXPECT_EQ(d.Int("zoom"), 1);
    EXPECT_EQ(d.Int("proxy", 0), width);
    EXPECT_EQ(d.Int("proxy", 1), height);
    ExpectPreviewSelectors(1, mode);
    ExpectPicture(d, width, height, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::Values(JPEG_ORIENTED, PNG16, TIFF_ORIENTED, DNG));

// ------------------------------------------------------------------ fit, colour, nesting

TEST_F(RenderWindowTest, ALargeImageIsShownAtItsFitDivisorPointSampled)
{
    SetInt("colorManagementOff", 1);
    std::string path = WriteJpeg("large.jpg", Smooth8(1600, 1200), Exif());
    Image stored = ReadWithLibrary(path, 24);
    ASSERT_EQ(Run(Quoted(path), "dump=" + dump + ",exit"), 0);
    Dump d = ReadDump(dump);
    ASSERT_FALSE(d.values.empty());
    Rect32 image = {0, 0, 1200, 1600};
    // The order is top, left, bottom, right, so the item's height comes before its width.
    Rect16 preview = {0, 0, (int16_t)d.Int("item", 1), (int16_t)d.Int("item", 0)};
    int fit = ComputeFitZoom(&image, &preview);
    // ComputeFitZoom moves the rectangle inward by one pixel on every side, which takes 2 from
    // each dimension. The sizes are read from the dump again because the call has already changed
    // preview.
    int pw = d.Int("item", 0) - 2, ph = d.Int("item", 1) - 2;
    // Adding the divisor less 1 rounds the division up. For an item of 458 x 308 this is max(2055
    // / 456, 1505 / 306) = max(4, 4) = 4, which gives a proxy of 400 x 300.
    int byFormula = std::max((1600 + pw - 1) / pw, (1200 + ph - 1) / ph);
    EXPECT_EQ(fit, byFormula);
    EXPECT_GT(fit, 1);
    EXPECT_EQ(d.Int("zoom"), fit);
    int w = 1600 / fit, h = 1200 / fit;
    EXPECT_EQ(d.Int("proxy", 0), w);
    EXPECT_EQ(d.Int("proxy", 1), h);
    ExpectPreviewSelectors(fit, IMAGE_MODE_RGB);
    // Point sampling takes one pixel and averages nothing: at a divisor of 4 the shown (10, 5) is
    // the stored (40, 20).
    ExpectPicture(d, w, h, [&](int x, int y) {
        return Rgb(255 - stored.At(fit * x, fit * y, 0), 255 - stored.At(fit * x, fit * y, 1),
                   255 - stored.At(fit * x, fit * y, 2));
    });
}

TEST_F(RenderWindowTest, WithColourManagementAnImageWithoutProfileLooksTheSame)
{
    Image picture = Distinct8(20, 12);
    std::string path = WritePng("managed.png", picture);
    // Unlike its neighbours this test does not set colorManagementOff, so the picture passes
    // through the colour transform.
    ASSERT_EQ(Run(Quoted(path), "dump=" + dump + ",exit"), 0);
    Dump d = ReadDump(dump);
    ASSERT_FALSE(d.values.empty());
    // sRGB to sRGB: unchanged up to the rounding of the transform
    ExpectPicture(d, 20, 12, [&](int x, int y) {
        return Rgb(255 - picture.At(x, y, 0), 255 - picture.At(x, y, 1), 255 - picture.At(x, y, 2));
    }, 2);
}

TEST_F(RenderWindowTest, APreviewRequestWhileOneRendersIsDropped)
{
    SetInt("colorManagementOff", 1);
    Image picture = Distinct8(16, 10);
    std::string path = WritePng("nested.png", picture);
    ASSERT_EQ(Run(Quoted(path), "dump=" + dump + ",exit", nullptr, "", {"QV_TEST_NESTED=1"}), 0);
    Dump d = ReadDump(dump);
    ASSERT_FALSE(d.values.empty());
    // Exactly one request is refused, and the picture check below shows that the render already
    // under way still finished.
    EXPECT_EQ(d.Int("dropped"), 1);
    ExpectPicture(d, 16, 10, [&](int x, int y) {
        return Rgb(255 - picture.At(x, y, 0), 255 - picture.At(x, y, 1), 255 - picture.At(x, y, 2));
    });
}

// ------------------------------------------------------------------ missing libraries

TEST_F(RenderWindowTest, AMissingImageLibraryIsReportedOnce)
{
    std::string a = WritePng("first.png", Distinct8(4, 4));
    std::string b = WritePng("second.png", Distinct8(4, 4));
    std::vector<SeenBox> boxes;
    ASSERT_EQ(Run(Quoted(a) + " " + Quoted(b), "exit", &boxes, "noimage"), 0);
    // One box for the library and one for each file: the second file does not bring up the library
    // message again. The count is asserted because the boxes are indexed next.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, ProgramName());
    EXPECT_EQ(boxes[0].text, "Could not load qvimage.dll.\n\nPlease reinstall the product.");
    EXPECT_EQ(boxes[1].text, "Unable to open the file\n" + a);
    EXPECT_EQ(boxes[2].text, "Unable to open the file\n" + b);
}

TEST_F(RenderWindowTest, AMissingRawLibraryIsReportedForEachRawFile)
{
    std::string a = WriteDng("first.dng");
    std::string b = WriteDng("second.dng");
    std::vector<SeenBox> boxes;
    ASSERT_EQ(Run(Quoted(a) + " " + Quoted(b), "exit", &boxes, "noraw"), 0);
    // Here the library message comes back with every file, so two files make four boxes in
    // alternating order.
    ASSERT_EQ(boxes.size(), 4u);
    for (const SeenBox &box : boxes)
        EXPECT_FALSE(box.caption.empty()) << box.text;
    EXPECT_EQ(boxes[0].text, "Could not load qvraw.dll.");
    EXPECT_EQ(boxes[1].text, "Unable to open the file\n" + a);
    EXPECT_EQ(boxes[2].text, "Could not load qvraw.dll.");
    EXPECT_EQ(boxes[3].text, "Unable to open the file\n" + b);
}

// ------------------------------------------------------------------ registry

TEST_F(RenderWindowTest, TheRegistryHoldsTheHostSettingsAndRecentFilesAfterExit)
{
    std::string path = WritePng("remembered.png", Distinct8(8, 6));
    ASSERT_EQ(Run(Quoted(path), "exit"), 0);
    EXPECT_EQ(GetInt("filterIndividual"), 1);
    // Stored but empty, which GetText tells apart from "<missing>".
    EXPECT_EQ(GetText("openFolder"), "");
    EXPECT_EQ(GetText("MRU0"), path);
    EXPECT_EQ(GetText("MRU1"), "<missing>");
    EXPECT_EQ(GetInt("batchQuality"), -1);   // written by the Batch dialog only
}

TEST_F(RenderWindowTest, AGapInTheRecentFilesStaysAGapAndIsNotWritten)
{
    // Slot 1 is left out on purpose, to make a gap between two entries.
    SetText("MRU0", "C:\\photos\\a.jpg");
    SetText("MRU2", "C:\\photos\\c.jpg");
    SetInt("filterIndividual", 0);
    std::string path = WritePng("newest.png", Distinct8(8, 6));
    ASSERT_EQ(Run(Quoted(path), "exit"), 0);
    // in memory: newest, a, (empty), c; the empty slot writes nothing, so MRU2 keeps its value
    EXPECT_EQ(GetText("MRU0"), path);
    EXPECT_EQ(GetText("MRU1"), "C:\\photos\\a.jpg");
    EXPECT_EQ(GetText("MRU2"), "C:\\photos\\c.jpg");
    // The new file moves every slot down by one, the gap included: a goes from 0 to 1, the gap
    // from 1 to 2 and c from 2 to 3. That is why c is found in both MRU2 and MRU3.
    EXPECT_EQ(GetText("MRU3"), "C:\\photos\\c.jpg");
    EXPECT_EQ(GetText("MRU4"), "<missing>");
    // A new key would get 1, so the 0 shows that the program read the stored value and kept it.
    EXPECT_EQ(GetInt("filterIndividual"), 0);
}

// ------------------------------------------------------------------ paths

TEST_F(RenderWindowTest, ABareFileNameOpensFromTheCurrentFolder)
{
    SetInt("colorManagementOff", 1);
    Image picture = Distinct8(10, 7);
    std::string path = WritePng("bare.png", picture);
    char before[MAX_PATH];
    GetCurrentDirectoryA(sizeof before, before);
    SetCurrentDirectoryA(Folder().c_str());
    int code = Run("bare.png", "dump=" + dump + ",exit");
    // Put back before any ASSERT can leave the test; otherwise the tests that follow would run in
    // the wrong folder.
    SetCurrentDirectoryA(before);
    ASSERT_EQ(code, 0);
    Dump d = ReadDump(dump);
    ASSERT_FALSE(d.values.empty());
    EXPECT_EQ(d.Int("image", 0), 10);
    ASSERT_EQ(d.files.size(), 1u);
    // The list keeps the name as it was given, while the recent files hold the full path. Paths
    // are compared without regard to case, as Windows treats them.
    EXPECT_EQ(d.files[0], "bare.png");
    EXPECT_EQ(_stricmp(GetText("MRU0").c_str(), path.c_str()), 0) << GetText("MRU0");
    ExpectPicture(d, 10, 7, [&](int x, int y) {
        return Rgb(255 - picture.At(x, y, 0), 255 - picture.At(x, y, 1), 255 - picture.At(x, y, 2));
    });
}

TEST_F(RenderWindowTest, AFileThatDoesNotOpenLeavesTheListAndTheNextOneIsShown)
{
    SetInt("colorManagementOff", 1);
    std::string bad = WriteBytes("broken.png", {1, 2, 3});
    std::string good = WritePng("shown.png", Distinct8(9, 5));
    std::vector<SeenBox> boxes;
    ASSERT_EQ(Run(Quoted(bad) + " " + Quoted(good), "dump=" + dump + ",exit", &boxes), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to open the file\n" + bad + "\nThe file is not in an image format the program reads");
    Dump d = ReadDump(dump);
    // The first number is the length of the list, the second the index of the file shown. With the
    // broken file removed, the good one moves to index 0.
    EXPECT_EQ(d.Int("files", 0), 1);
    EXPECT_EQ(d.Int("files", 1), 0);
    ASSERT_EQ(d.files.size(), 1u);
    EXPECT_EQ(d.files[0], good);
    EXPECT_EQ(d.Int("image", 0), 9);
}

// ------------------------------------------------------------------ the Open dialog

// Waits for the program's Open dialog, types the names into its file name box and confirms.
bool ChooseInOpenDialog(DWORD process, const std::string &names)
{
    HWND dialog = WaitForWindow("#32770", "Open", 20000, process);
    if (!dialog) {
        ADD_FAILURE() << "no Open dialog";
        return false;
    }
    // the file name box: an extended combo box with its edit control
    HWND box = GetDlgItem(dialog, 0x47C);
    // Returns the edit control inside the extended combo box. If there is no such box or it has no
    // edit control, a plain edit control is tried instead.
    HWND edit = box ? (HWND)SendMessageA(box, CBEM_GETEDITCONTROL, 0, 0) : nullptr;
    if (!edit)
        edit = GetDlgItem(dialog, 0x480);
    if (!edit) {
        ADD_FAILURE() << "no file name box";
        return false;
    }
    // Windows copies the text of WM_SETTEXT across processes, so a pointer into this process works
    // here.
    SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)names.c_str());
    PressButton(dialog, IDOK);
    // The dialog stays open if it does not accept the names; the wait then runs out and the result
    // is false.
    return WaitUntil([&] { return !IsWindow(dialog); }, 20000);
}

TEST_F(RenderWindowTest, ChoosingThreeFilesAddsThemAndKeepsShowingTheSameImage)
{
    SetInt("colorManagementOff", 1);
    // The names typed later have no folder, so the dialog must start in the one where the files
    // were written.
    SetText("openFolder", Folder());
    std::string shown = WritePng("shown-first.png", Distinct8(12, 8));
    WritePng("x1.png", Distinct8(5, 5));
    WritePng("x2.png", Distinct8(6, 6));
    WritePng("x3.png", Distinct8(7, 7));
    bool chosen = false;
    int code = Run(Quoted(shown), "dump=" + dump + "-before,open,dump=" + dump + ",exit", nullptr, "", {}, [&] {
        // Several names are each put in quotes and separated by blanks, the form the common Open
        // dialog takes for a multiple choice.
        chosen = ChooseInOpenDialog(program.Id(), "\"x1.png\" \"x2.png\" \"x3.png\"");
    });
    EXPECT_TRUE(chosen);
    ASSERT_EQ(code, 0);
    Dump d = ReadDump(dump);
    // One file from the command line and three chosen ones make 4. The index stays 0, and the
    // image width of 12 below is that of the first file.
    EXPECT_EQ(d.Int("files", 0), 4);
    EXPECT_EQ(d.Int("files", 1), 0);
    ASSERT_EQ(d.files.size(), 4u);
    EXPECT_EQ(_stricmp(d.files[1].c_str(), (Folder() + "x1.png").c_str()), 0) << d.files[1];
    EXPECT_EQ(_stricmp(d.files[3].c_str(), (Folder() + "x3.png").c_str()), 0) << d.files[3];
    EXPECT_EQ(d.Int("image", 0), 12);
    EXPECT_EQ(_stricmp(GetText("openFolder").c_str(), Folder().c_str()), 0) << GetText("openFolder");
}

TEST_F(RenderWindowTest, ChoosingOneFileOpensItAndShowsIt)
{
    SetInt("colorManagementOff", 1);
    SetText("openFolder", Folder());
    // the dialog starts with the shown image's longer path in its buffer
    std::string first = WritePng("a-much-longer-name-shown-first.png", Distinct8(12, 8));
    Image picture = Distinct8(7, 5);
    std::string chosenPath = WritePng("s.png", picture);
    bool chosen = false;
    int code = Run(Quoted(first), "open,dump=" + dump + ",exit", nullptr, "", {}, [&] {
        chosen = ChooseInOpenDialog(program.Id(), "s.png");
    });
    EXPECT_TRUE(chosen);
    ASSERT_EQ(code, 0);
    Dump d = ReadDump(dump);
    EXPECT_EQ(d.Int("files", 0), 2);
    // A single choice is appended like the others but also becomes the current file, so the index
    // moves to 1 and the width to 7.
    EXPECT_EQ(d.Int("files", 1), 1);
    ASSERT_EQ(d.files.size(), 2u);
    EXPECT_EQ(_stricmp(d.files[1].c_str(), chosenPath.c_str()), 0) << d.files[1];
    EXPECT_EQ(d.Int("image", 0), 7);
    ExpectPicture(d, 7, 5, [&](int x, int y) {
        return Rgb(255 - picture.At(x, y, 0), 255 - picture.At(x, y, 1), 255 - picture.At(x, y, 2));
    });
    EXPECT_EQ(_stricmp(GetText("MRU0").c_str(), chosenPath.c_str()), 0) << GetText("MRU0");
}

} // namespace
