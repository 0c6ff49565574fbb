// The writing road in this process, through qvimage.dll beside the test: every output format
// at 8 and 16 bits read back through the library, the asked TIFF compression and JPEG
// quality, the bit depth of the writing step, the batch output names, paths the system
// cannot take, and the progress window's one-second rule.
#include <gtest/gtest.h>
#include "framework/events.h"
#include "framework/filter_state.h"
#include "framework/parameter_block.h"
#include "host/colour_management.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/image_library.h"
#include "host/open_image.h"
#include "host/progress_window.h"
#include "host/render_road.h"
#include "host/save_image.h"
#include "image_fixtures.h"
#include "product_program.h"
#include "imaging/arrays.h"
#include "imaging/progress.h"
#include "test_product.h"

#include <tiffio.h>

#include <string.h>
#include <string>

using namespace hostfix;

namespace {

// SetUp installs this as the render hook, so a saved file has to hold the inverse of the open
// image. A file that merely copied the input would fail the comparisons.
int Invert(FilterState *s)
{
    product_program::InvertWorkArea(s);
    return 1;
}

// The open image's value at (x, y, c): distinct values that include the ends of the scale.
int Value8(int x, int y, int c)
{
    // The remainder keeps the value in a byte: (2, 1, 1) gives 74 + 11 + 85 = 170, and its inverse
    // in the file is 85.
    return (x * 37 + y * 11 + c * 85) % 256;
}
int Value16(int x, int y, int c)
{
    // The divisor is 32769 and not 32768, because the host's 16-bit scale runs from 0 to 32768
    // with both ends included.
    int v = (x * 2311 + y * 977 + c * 10923) % 32769;
    // Pixel (0, 0) is fixed at 0, 32768 and 1, so both ends of the scale and the value next to an
    // end are in every 16-bit image. Inverted they are 32768, 0 and 32767.
    return (x == 0 && y == 0) ? (c == 0 ? 0 : c == 1 ? 32768 : 1) : v;
}

bool FileExistsAt(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Files left in the fixture folder whose name starts with the given text.
int FilesStartingWith(const std::string &start)
{
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((Folder() + start + "*").c_str(), &found);
    // With no match there is no search to close, and the count is 0.
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    // FindFirstFileA has already delivered the first match, so it is counted before the next one
    // is asked for.
    do
        n++;
    while (FindNextFileA(h, &found));
    FindClose(h);
    return n;
}

// Asks libtiff directly, so the check of the tag does not depend on the image library that wrote
// the file. The result is -1 when the file cannot be opened, which equals none of the expected
// schemes.
int TiffCompression(const std::string &path)
{
    TIFF *t = TIFFOpen(path.c_str(), "r");
    if (!t)
        return -1;
    // TIFFGetField takes untyped variable arguments and stores 16 bits for this tag, so the
    // variable must be exactly a uint16_t.
    uint16_t compression = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(t);
    return compression;
}

// What the library reads from a written file of any output kind (24 or 48 bits).
Image ReadBack(const std::string &path, int bitsPerPixel)
{
    Image image;
    Is5Source *source = gImageLibrary.OpenFileSource(path.c_str());
    if (!source) {
        // ADD_FAILURE records the failure and goes on; the ASSERT macros cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "cannot open " << path;
        return image;
    }
    int kind = gImageLibrary.GuessFileType(source);
    int w = 0, h = 0;
    void *pixels = nullptr;
    // The reader is chosen by the kind the library reports, not by the format the test asked for.
    // Any other kind leaves pixels null and is reported as a failure below.
    switch (kind) {
    case IS5_KIND_JPEG: pixels = gImageLibrary.ReadJPG(source, &w, &h, bitsPerPixel); break;
    case IS5_KIND_PNG: pixels = gImageLibrary.ReadPNG(source, &w, &h, bitsPerPixel); break;
    case IS5_KIND_TIFF: pixels = gImageLibrary.ReadTIFF(source, &w, &h, bitsPerPixel); break;
    case IS5_KIND_PSD: pixels = gImageLibrary.ReadPSD(source, &w, &h, bitsPerPixel); break;
    }
    // Closed before the result is tested, so that the failing path releases the source too.
    gImageLibrary.CloseSource(source);
    if (!pixels) {
        ADD_FAILURE() << "cannot read " << path;
        return image;
    }
    image.w = w;
    image.h = h;
    image.sixteen = bitsPerPixel == 48;
    image.px.resize((size_t)w * h * 3);
    // At 48 bits per pixel the buffer holds 16-bit values, at 24 bits it holds bytes. Both are
    // widened into the same vector, so the tests compare them in one way.
    for (size_t i = 0; i < image.px.size(); i++)
        image.px[i] = image.sixteen ? ((const uint16_t *)pixels)[i] : ((const uint8_t *)pixels)[i];
    FreeMemory(pixels);
    return image;
}

// Each test gets its own registry root, fresh host state and a filter record of its own. At 23
// pixels a row takes 69 bytes at 8 bits, which is no multiple of four, so a mistake with row
// padding would shift the values read back.
struct SavingTest : ::testing::Test {
    HKEY privateUser = nullptr;
    std::string privatePath;
    FilterRecord record = {};
    BigDocumentRecord big = {};
    static constexpr int W = 23, H = 9;

    void SetUp() override
    {
        char path[80];
        // The process number keeps two runs at the same time from sharing, and deleting, one key.
        snprintf(path, sizeof path, "Software\\QuorvaneTests\\saving-%lu", GetCurrentProcessId());
        privatePath = path;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &privateUser,
                                  nullptr),
                  ERROR_SUCCESS);
        // From here on HKEY_CURRENT_USER means the private key within this process. This has to
        // come before LoadHostSettings, so that nothing it reads there comes from the user's own
        // settings.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), ERROR_SUCCESS);
        LoadHostSettings();
        ResetSaveState();
        ResetProgressWindowState();
        ResetTestProduct();
        gTestHooks.render = Invert;
        AllocateParameterBlock();
        record.bigDocumentData = &big;
        gFilterRecord = &record;
        gFilterCallState = FilterCallState();
        gFilterState.previewFlag = 0;
        gImageResolution = {0, 0};
        ASSERT_EQ(LoadImageLibrary(), 1);
    }
    void TearDown() override
    {
        DestroyProgressDialog();
        FreeAllArrays();
        FreeImageProfile();
        FreeKeptMetadata();
        gFilterRecord = nullptr;
        gFilterState.previewFlag = 1;
        // The redirection must end before the delete below; otherwise the path would be looked up
        // inside the private key and the key itself would stay in the registry.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateUser);
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
    }
    // The open image (array 95) at 8 or 16 bits on the host's scale.
    void MakeOpenImage(bool sixteen)
    {
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, W, H, 3, sixteen ? CELL_U16 : CELL_U8), 1);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                for (int c = 0; c < 3; c++)
                    PutArrayCell(ARRAY_OPEN_IMAGE, x, y, c, sixteen ? Value16(x, y, c) : Value8(x, y, c));
        SetupFilterRecordFromImage();
    }
    // Runs the writing step to a new file of the fixture folder.
    std::string Save(const std::string &name, int format)
    {
        std::string path = Folder() + name;
        // Removes what an earlier run left, so a file found afterwards was written by this call.
        DeleteFileA(path.c_str());
        snprintf(GetOutputPath(), OUTPUT_PATH_CHARS, "%s", path.c_str());
        gOutputFormat = format;
        // EXPECT and not ASSERT, since the function must return the path. A failed step therefore
        // shows up again when the caller reads the file.
        EXPECT_NE(RunSavingStep(), 0) << name;
        return path;
    }
};

// ------------------------------------------------------------------ the writing step

TEST_F(SavingTest, EveryFormatAtEightBitsHoldsTheInvertedImage)
{
    MakeOpenImage(false);
    const struct {
        const char *name;
        int format, codec;
        bool lossless;
    } cases[] = {
        {"eight.tif", OUT_TIFF, 0, true}, {"eight-zip.tif", OUT_TIFF, 1, true}, {"eight-lzw.tif", OUT_TIFF, 2, true},
        {"eight.png", OUT_PNG, 0, true},  {"eight.psd", OUT_PSD, 0, true},      {"eight.jpg", OUT_JPEG, 0, false},
    };
    for (const auto &c : cases) {
        // The codec is set for every case, so a TIFF choice does not carry over into the next one.
        gHostSettings.batchCodec = c.codec;
        std::string path = Save(c.name, c.format);
        Image read = ReadBack(path, 24);
        ASSERT_EQ(read.w, W) << c.name;
        ASSERT_EQ(read.h, H) << c.name;
        // Holds the largest difference over all pixels and channels, so each file gives one
        // message and not hundreds.
        int worst = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                for (int ch = 0; ch < 3; ch++)
                    worst = std::max(worst, abs(read.At(x, y, ch) - (255 - Value8(x, y, ch))));
        // JPEG changes values, so for it only the size is checked here.
        if (c.lossless) {
            EXPECT_EQ(worst, 0) << c.name;
        }
        if (c.format == OUT_TIFF) {
            // Codec 0 is uncompressed, 1 is Deflate and 2 is LZW. Equal pixels alone would not
            // show a wrong choice, as all three are lossless.
            int expected = c.codec == 0 ? COMPRESSION_NONE : c.codec == 1 ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_LZW;
            EXPECT_EQ(TiffCompression(path), expected) << c.name;
        }
    }
    // array 96 is the caller's to free; nothing else is left behind
    EXPECT_EQ(GetArrayInfo(ARRAY_PAINT_8BIT, ARRAYINFO_WIDTH), 0);
}

// Each file is read at the depth it should have been written in, and the expected value is worked
// out for that depth.
TEST_F(SavingTest, SixteenBitsStayWideInPngAndTiffAndBecomeEightInJpegAndPsd)
{
    MakeOpenImage(true);
    const struct {
        const char *name;
        int format;
        bool wide;
    } cases[] = {
        {"wide.png", OUT_PNG, true}, {"wide.tif", OUT_TIFF, true}, {"narrow.psd", OUT_PSD, false},
        {"narrow.jpg", OUT_JPEG, false},
    };
    for (const auto &c : cases) {
        std::string path = Save(c.name, c.format);
        Image read = ReadBack(path, c.wide ? 48 : 24);
        ASSERT_EQ(read.w, W) << c.name;
        int worst = 0, highest = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                for (int ch = 0; ch < 3; ch++) {
                    int inverted = 32768 - Value16(x, y, ch);
                    // The wide scale stretches 0..32768 to 0..65535, so 32767 becomes 65533. The
                    // narrow one drops seven bits, so 16384 becomes 128; 32768 would become 256,
                    // which no byte holds, and is set to 255.
                    int want = c.wide ? (int)((long long)inverted * 65535 / 32768)
                                      : (inverted >= 32768 ? 255 : inverted >> 7);
                    worst = std::max(worst, abs(read.At(x, y, ch) - want));
                    highest = std::max(highest, (int)read.At(x, y, ch));
                }
        if (c.format == OUT_JPEG) {
            // Neighbouring pixels of this pattern differ sharply, which JPEG keeps badly, hence
            // the wide tolerance.
            EXPECT_LE(worst, 40) << c.name;
        } else {
            EXPECT_EQ(worst, 0) << c.name;
            // The top comes from the first channel of pixel (0, 0), where 0 inverts to 32768.
            EXPECT_EQ(highest, c.wide ? 65535 : 255) << c.name;   // 32768 is the top of the scale
        }
    }
}

TEST_F(SavingTest, ReduceToEightBitsWritesEightBitPngAndTiff)
{
    MakeOpenImage(true);
    gHostSettings.batch8bit = 1;
    for (const char *name : {"reduced.png", "reduced.tif"}) {
        std::string path = Save(name, strstr(name, ".png") ? OUT_PNG : OUT_TIFF);
        // Read at 48 bits on purpose: a file that had stayed wide would show here by its finer
        // values.
        Image read = ReadBack(path, 48);
        ASSERT_EQ(read.w, W);
        // an 8-bit file read at 48 bits: every value is a byte value times 257
        for (int x = 0; x < W; x++) {
            int inverted = 32768 - Value16(x, 2, 0);
            // At x = 0 the value 1954 inverts to 30814, which is 240 as a byte and 240 * 257 =
            // 61680 when read. A 16-bit file would give 61627.
            EXPECT_EQ(read.At(x, 2, 0), (inverted >= 32768 ? 255 : inverted >> 7) * 257) << name << " " << x;
        }
    }
}

TEST_F(SavingTest, WithTheEffectDeactivatedTheOpenedImageIsWrittenAndLeftAlone)
{
    MakeOpenImage(true);
    // The render hook is still Invert, so a render made in spite of this setting would show as
    // inverted values in the file.
    gHostSettings.batchNoEffect = 1;
    std::string wide = Save("plain.tif", OUT_TIFF);
    Image read = ReadBack(wide, 48);
    ASSERT_EQ(read.w, W);
    for (int x = 0; x < W; x++)
        EXPECT_EQ(read.At(x, 3, 1), (int)((long long)Value16(x, 3, 1) * 65535 / 32768));
    // JPEG needs 8 bits, so this save is the one that could narrow the open image in place; the
    // checks below show that it does not.
    std::string narrow = Save("plain.jpg", OUT_JPEG);
    EXPECT_EQ(ReadBack(narrow, 24).w, W);
    // the opened image keeps its values and depth; the product never rendered
    EXPECT_EQ(GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_CELLBYTES), CELL_U16);
    EXPECT_EQ(GetArrayCell(ARRAY_OPEN_IMAGE, 5, 3, 1), Value16(5, 3, 1));
    EXPECT_EQ(FindTestProductCall(SEL_RENDER), -1);
}

TEST_F(SavingTest, JpegQualityIsTheAskedOne)
{
    ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, 64, 48, 3, CELL_U8), 1);
    // A smooth picture is used because quality 100 can keep it almost exactly, which allows the
    // narrow limit of 3 at the end.
    Image smooth = Smooth8(64, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            for (int c = 0; c < 3; c++)
                PutArrayCell(ARRAY_OPEN_IMAGE, x, y, c, smooth.At(x, y, c));
    SetupFilterRecordFromImage();
    gHostSettings.batchNoEffect = 1;
    gHostSettings.batchQuality = 5;
    size_t low = ReadBytes(Save("q5.jpg", OUT_JPEG)).size();
    gHostSettings.batchQuality = 100;
    std::string best = Save("q100.jpg", OUT_JPEG);
    size_t high = ReadBytes(best).size();
    // A quality that was ignored would give two files of the same size.
    EXPECT_LT(low * 2, high);
    Image read = ReadBack(best, 24);
    int worst = 0;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            worst = std::max(worst, abs(read.At(x, y, 1) - smooth.At(x, y, 1)));
    EXPECT_LE(worst, 3);
}

TEST_F(SavingTest, TheKeptProfileAndXmpGoIntoTiffOutput)
{
    std::string source = WriteTiff("kept.tif", Distinct8(12, 10), 0, 300, "<x:xmpmeta/>");
    ASSERT_EQ(OpenImageFile(source.c_str(), 0, 0, 0), 1);
    // Chosen after the opening, so the profile expected in the output is this one.
    UseBuiltinProfile(PROFILE_ADOBE_RGB);
    SetupFilterRecordFromImage();
    std::string path = Save("kept-out.tif", OUT_TIFF);
    // The output is opened like any input file, so the metadata is checked by the road that a
    // user's file takes.
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    ASSERT_NE(gKeptMetadata.xmp.bytes, nullptr);
    // The packet's 12 characters, without a terminating zero.
    EXPECT_EQ(gKeptMetadata.xmp.size, 12u);
    EXPECT_EQ(gImageResolution.horizontal, 300);
    unsigned size = 0;
    const void *adobe = LoadProfileResource("ADOBERGB.ICC", &size);
    ImageProfile p = GetImageProfile();
    ASSERT_EQ(p.size, size);
    EXPECT_EQ(memcmp(p.bytes, adobe, size), 0);
}

// ------------------------------------------------------------------ failures

TEST_F(SavingTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    MakeOpenImage(false);
    std::string path = WriteBytes("kept-old.png", {'o', 'l', 'd'});
    EXPECT_EQ(WriteImageFile(ARRAY_OPEN_IMAGE, path.c_str(), 99, 0), 0);   // no such format
    EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>({'o', 'l', 'd'}));
    // The array was not allocated in this test, so the writer gets a valid format but no pixels.
    EXPECT_EQ(WriteImageFile(ARRAY_FULL_RESULT, path.c_str(), OUT_PNG, 0), 0);   // no data
    // The search also matches any longer name that begins with the target's, so a count of 1 means
    // that only the old file is there.
    EXPECT_EQ(FilesStartingWith("kept-old.png"), 1);
}

TEST_F(SavingTest, APathLongerThanTheSystemAllowsFailsAndWritesNothing)
{
    MakeOpenImage(false);
    std::string path = Folder() + std::string(MAX_PATH, 'n') + ".png";
    EXPECT_EQ(WriteImageFile(ARRAY_OPEN_IMAGE, path.c_str(), OUT_PNG, 0), 0);
    // The longest path that leaves room for the terminating zero, which is the name a writer that
    // cut the path would have used.
    std::string cut = path.substr(0, MAX_PATH - 1);
    EXPECT_FALSE(FileExistsAt(cut));
    EXPECT_EQ(FilesStartingWith("nnnn"), 0);
}

TEST_F(SavingTest, ACancelledRenderIsNotWritten)
{
    MakeOpenImage(false);
    // The hook reports the cancel both in the call state's result and as its return value.
    gTestHooks.render = [](FilterState *) -> int {
        gFilterCallState.result = ERR_USER_CANCEL;
        return ERR_USER_CANCEL;
    };
    std::string path = Folder() + "cancelled.png";
    DeleteFileA(path.c_str());
    snprintf(GetOutputPath(), OUTPUT_PATH_CHARS, "%s", path.c_str());
    gOutputFormat = OUT_PNG;
    // Called directly, because Save expects the step to succeed.
    EXPECT_EQ(RunSavingStep(), 0);
    EXPECT_FALSE(FileExistsAt(path));
    EXPECT_EQ(gProgressWindow.fileStep, 0);
}

// ------------------------------------------------------------------ the progress window

TEST_F(SavingTest, TheProgressWindowAppearsOnlyAfterASecondOfWork)
{
    MakeOpenImage(false);
    static HWND seenAtStart, seenLater;
    // A value that is neither null nor a window, so a null seen later proves that the hook ran and
    // stored it.
    seenAtStart = seenLater = (HWND)1;
    gTestHooks.render = [](FilterState *s) {
        ReportProgress(10, 100);
        seenAtStart = gProgressWindow.window;
        // Moving the start back makes the second report come after the one-second limit without a
        // wait in the test.
        gProgressWindow.clockStart -= 1500;   // as if the work had taken a second and a half
        ReportProgress(20, 100);
        seenLater = gProgressWindow.window;
        return Invert(s);
    };
    gProgressWindow.stepNumber = 0;
    gProgressWindow.stepsPerImage = 2;
    CreateProgressDialog(0);
    Save("slow.png", OUT_PNG);
    EXPECT_EQ(seenAtStart, nullptr);
    ASSERT_NE(seenLater, nullptr);
    EXPECT_TRUE(IsWindowVisible(seenLater));
    char caption[64] = "";
    GetWindowTextA(seenLater, caption, sizeof caption);
    EXPECT_STREQ(caption, "Progress");
    // the Part's layout: text 1001 and bar 1040
    EXPECT_NE(GetDlgItem(seenLater, 1001), nullptr);
    EXPECT_NE(GetDlgItem(seenLater, 1040), nullptr);
    EXPECT_EQ(DestroyProgressDialog(), 1);
}

TEST_F(SavingTest, TheBatchTextCountsImagesAndTheRemainingTime)
{
    MakeOpenImage(false);
    static std::string renderingText;
    gTestHooks.render = [](FilterState *s) {
        renderingText = gProgressWindow.text;
        return Invert(s);
    };
    ProgressWindowState &w = gProgressWindow;
    w.imageCount = 3;
    w.imageNumber = 2;
    w.stepNumber = 1;
    w.stepsPerImage = 3;
    w.remainingSeconds = 7;
    // Four seconds of work already done, from which the step works out a new estimate.
    w.batchClockStart = GetTickCount() - 4000;
    Save("second.png", OUT_PNG);
    // The 7 is the estimate set above; the new one is not made until the step has finished.
    EXPECT_EQ(renderingText, "Image 2 of 3: Rendering (7 sec. remaining)");
    // done = 3 * 1 + 3 steps of 9 after 4 s: (9 - 6) * 4000 / 6 / 1000 = 2
    EXPECT_EQ(w.remainingSeconds, 2);
    EXPECT_EQ(w.text[0], 0);
}

// ------------------------------------------------------------------ batch output names

TEST_F(SavingTest, BatchOutputNames)
{
    HostSettings &hs = gHostSettings;
    // Formats 0 to 3 give .jpg, .tif, .png and .psd. Only the last dot of the file name starts an
    // extension: "b.c.jpg" keeps "b.c", and the dot in the folder "my.pics" is left alone. A
    // folder without a closing backslash gets one.
    const struct {
        const char *folder;
        int useSource, format;
        const char *suffix, *image, *expected;
    } cases[] = {
        {"D:\\out\\", 0, 1, "_bw", "C:\\pics\\a.nef", "D:\\out\\a_bw.tif"},
        {"D:\\out\\", 1, 1, "_bw", "C:\\pics\\a.nef", "C:\\pics\\a_bw.tif"},
        {"D:\\out", 0, 0, "_v1", "C:\\pics\\b.c.jpg", "D:\\out\\b.c_v1.jpg"},
        {"D:\\out\\", 0, 2, "", "C:\\my.pics\\noext", "D:\\out\\noext.png"},
        {"D:\\out\\", 1, 3, "_x", "C:\\my.pics\\noext", "C:\\my.pics\\noext_x.psd"},
        {"D:\\out\\", 0, 3, "_processed", "relative.tif", "D:\\out\\relative_processed.psd"},
    };
    for (const auto &c : cases) {
        snprintf(hs.batchFolder, sizeof hs.batchFolder, "%s", c.folder);
        hs.batchUseSource = c.useSource;
        hs.batchFormat = c.format;
        snprintf(hs.batchSuffix, sizeof hs.batchSuffix, "%s", c.suffix);
        char out[OUTPUT_PATH_CHARS];
        ASSERT_EQ(MakeBatchOutputPath(c.image, out, sizeof out), 1) << c.image;
        EXPECT_STREQ(out, c.expected);
    }
}

TEST_F(SavingTest, ABatchNameTooLongForTheSystemIsRefusedNotCut)
{
    HostSettings &hs = gHostSettings;
    std::string folder = "C:\\" + std::string(200, 'f') + "\\";
    snprintf(hs.batchFolder, sizeof hs.batchFolder, "%s", folder.c_str());
    hs.batchUseSource = 0;
    hs.batchFormat = 0;
    snprintf(hs.batchSuffix, sizeof hs.batchSuffix, "%s", "_processed");
    char out[OUTPUT_PATH_CHARS] = "x";
    // The folder has 204 characters, and suffix and extension together 14. That leaves 259 - 204 -
    // 14 = 41 for the name, so the path fills the limit exactly.
    std::string fits = "C:\\pics\\" + std::string(MAX_PATH - 1 - folder.size() - 14, 'a') + ".nef";
    ASSERT_EQ(MakeBatchOutputPath(fits.c_str(), out, sizeof out), 1);
    EXPECT_EQ(strlen(out), (size_t)MAX_PATH - 1);
    // One character more makes 260, which leaves no room for the terminating zero.
    std::string longer = "C:\\pics\\" + std::string(MAX_PATH - folder.size() - 14, 'a') + ".nef";
    EXPECT_EQ(MakeBatchOutputPath(longer.c_str(), out, sizeof out), 0);
    // The buffer still held the name from the call before, so it must be emptied, or a caller
    // could write over that file.
    EXPECT_STREQ(out, "");
}

} // namespace
