// The reading road in this process, through qvimage.dll and qvraw.dll beside the test: every
// kind of file the tests can write, the EXIF orientation, the profiles, the kept metadata,
// the resolution, the RAW options, and what a failed read leaves alone.
#include <gtest/gtest.h>
#include "framework/parameter_block.h"
#include "host/colour_management.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/image_library.h"
#include "host/open_image.h"
#include "imaging/arrays.h"
#include "image_fixtures.h"

#include <algorithm>
#include <string.h>
#include <string>

using namespace hostfix;

namespace {

// A RAW name is told by its last four characters alone, whatever their case. ".dng" counts
// although nothing precedes the dot, "a.dng.jpg" does not because it ends in ".jpg", and "crw" is
// too short to hold a dot and three letters. Empty and null names must give 0 as well.
TEST(RawFileNameTest, TheLastFourCharactersLowerCased)
{
    const struct {
        const char *path;
        int raw;
    } cases[] = {
        {"C:\\photos\\a.nef", 1}, {"a.CR2", 1}, {"x.PTX", 1}, {"a.ptn", 1}, {".dng", 1}, {"b.IIQ", 1},
        {"a.pxn", 0},             {"crw", 0},   {"a.jpg", 0}, {"a.dng.jpg", 0}, {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsRawFileName(c.path), c.raw) << c.path;
    EXPECT_EQ(IsRawFileName(nullptr), 0);
}

// Each test reads with the default host settings from a private, empty registry key.
struct OpenImageTest : ::testing::Test {
    // Has to stay open as long as the redirection set up with it is in force; TearDown closes it
    // only after the real key is back.
    HKEY privateUser = nullptr;
    std::string privatePath;
    // The global gFilterRecord points at this member during a test, so TearDown must clear that
    // pointer before the fixture object goes.
    FilterRecord record = {};
    BigDocumentRecord big = {};

    void SetUp() override
    {
        // The process id in the key's name keeps test programs running side by side out of each
        // other's settings.
        char path[80];
        snprintf(path, sizeof path, "Software\\QuorvaneTests\\open-%lu", GetCurrentProcessId());
        privatePath = path;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &privateUser,
                                  nullptr),
                  ERROR_SUCCESS);
        // From here on, whatever this process reads or writes under HKEY_CURRENT_USER goes to the
        // private key. It must come before LoadHostSettings, or the user's own settings would
        // decide the results.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), ERROR_SUCCESS);
        LoadHostSettings();
        AllocateParameterBlock();
        record.bigDocumentData = &big;
        gFilterRecord = &record;
        // 0 selects the preview's RAW settings and 1 those for output; each test starts as a
        // preview.
        gRawOutputMode = 0;
        ASSERT_EQ(LoadImageLibrary(), 1);
    }
    void TearDown() override
    {
        FreeAllArrays();
        FreeImageProfile();
        FreeKeptMetadata();
        gFilterRecord = nullptr;
        gRawOutputMode = 0;
        // Null brings back the real HKEY_CURRENT_USER. This must precede the deletion below:
        // privatePath is relative to the real key and would otherwise be looked up inside the
        // private one.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateUser);
        RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
    }
    static int Width() { return GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH); }
    static int Height() { return GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_HEIGHT); }
    static int CellBytes() { return GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_CELLBYTES); }
    static int At(int x, int y, int c) { return GetArrayCell(ARRAY_OPEN_IMAGE, x, y, c); }
    // Gives the address of the built-in profile, so that a comparison with GetImageProfile().bytes
    // shows the resource itself is in use and not merely equal bytes.
    static const void *Builtin(const char *name)
    {
        unsigned size = 0;
        return LoadProfileResource(name, &size);
    }
};

TEST_F(OpenImageTest, AJpegWithOrientationSixOpensTurnedAQuarterWithItsCameraInformation)
{
    Exif exif;
    exif.orientation = 6;
    std::string path = WriteJpeg("turned6.jpg", Distinct8(30, 20), exif);
    // JPEG is lossy, so the expected pixels are those the library decodes from the same file
    // without turning them, not those of Distinct8.
    Image stored = ReadWithLibrary(path, 24);
    ASSERT_EQ(stored.w, 30);
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    // The stored 30 by 20 picture becomes 20 by 30. By the formula below, opened pixel (19, 0) is
    // stored pixel (0, 0), and opened (0, 0) is stored (0, 19), the bottom left corner.
    ASSERT_EQ(Width(), 20);
    ASSERT_EQ(Height(), 30);
    EXPECT_EQ(CellBytes(), 1);
    // a quarter turn clockwise: the stored top row becomes the right column
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 20; x++)
            for (int c = 0; c < 3; c++)
                ASSERT_EQ(At(x, y, c), stored.At(y, 19 - x, c)) << x << "," << y;
    // The test sets only the orientation; make, model and ISO are what the fixture writes without
    // being told.
    EXPECT_STREQ(gCameraInfo.make, "Quorvane");
    EXPECT_STREQ(gCameraInfo.model, "QV Test Camera");
    EXPECT_EQ(gCameraInfo.iso, 400);
    // ColorSpace 1 without a profile of its own: the built-in sRGB profile
    EXPECT_EQ(GetImageProfile().bytes, Builtin("SRGB.ICM"));
    EXPECT_STREQ(gRecentFiles.paths[0], path.c_str());
}

TEST_F(OpenImageTest, OrientationThreeTurnsByHalfAndKeepsTheSize)
{
    Exif exif;
    exif.orientation = 3;
    exif.colourSpace = 65535;   // uncalibrated: no profile
    std::string path = WriteJpeg("turned3.jpg", Distinct8(30, 20), exif);
    Image stored = ReadWithLibrary(path, 24);
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    ASSERT_EQ(Width(), 30);
    ASSERT_EQ(Height(), 20);
    // A half turn mirrors both axes: opened (0, 0) is stored (29, 19). One channel is enough to
    // show the positions.
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 30; x++)
            ASSERT_EQ(At(x, y, 1), stored.At(29 - x, 19 - y, 1)) << x << "," << y;
    EXPECT_EQ(GetImageProfile().bytes, nullptr);
    char name[256];
    // Having no profile is not a failure of the name query: it still returns 1 and supplies a text
    // to show.
    EXPECT_EQ(GetImageProfileName(name), 1);
    EXPECT_STREQ(name, "No Profile");
}

TEST_F(OpenImageTest, AnEmbeddedProfileWinsOverTheExifColourSpace)
{
    unsigned size = 0;
    const void *adobe = LoadProfileResource("ADOBERGB.ICC", &size);
    ASSERT_NE(adobe, nullptr);
    // Set before WriteJpeg so that the file written next carries this profile. The Exif colour
    // space keeps its default, which by itself would lead to sRGB, so the two sources disagree.
    gImageLibrary.SetOutputICCProfile(adobe, size, 0);
    Exif exif;
    exif.orientation = 1;
    std::string path = WriteJpeg("profiled.jpg", Smooth8(16, 8), exif);
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    ImageProfile p = GetImageProfile();
    ASSERT_NE(p.bytes, nullptr);
    EXPECT_NE(p.bytes, adobe);   // the file's own copy
    // The sizes must agree before memcmp may read that many bytes from both.
    ASSERT_EQ(p.size, size);
    EXPECT_EQ(memcmp(p.bytes, adobe, size), 0);
}

TEST_F(OpenImageTest, ASixteenBitPngOpensHalvedToTheHostScale)
{
    Image wide = Wide16(24, 16);
    std::string path = WritePng("wide16.png", wide);
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    ASSERT_EQ(CellBytes(), 2);
    ASSERT_EQ(Width(), 24);
    int highest = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 24; x++)
            for (int c = 0; c < 3; c++) {
                // The host's 16-bit scale ends near 32768, so every sample loses its lowest bit:
                // 65535 becomes 32767, and 1 becomes 0.
                ASSERT_EQ(At(x, y, c), wide.At(x, y, c) >> 1);
                highest = At(x, y, c) > highest ? At(x, y, c) : highest;
            }
    // Only a sample of 65534 or 65535 halves to 32767, so this also shows that the picture reached
    // the top of the range.
    EXPECT_EQ(highest, 32767);
    // Takes the image mode from the image now open, so it has to follow the read; two bytes a cell
    // give RGB48.
    SetupFilterRecordFromImage();
    EXPECT_EQ(gFilterState.imageMode, IMAGE_MODE_RGB48);
}

TEST_F(OpenImageTest, TiffKeepsItsXmpAndResolutionUntilAnotherKindIsRead)
{
    std::string tiff = WriteTiff("dpi300.tif", Distinct8(12, 10), 0, 300, "<x:xmpmeta/>");
    ASSERT_EQ(OpenImageFile(tiff.c_str(), 0, 0, 0), 1);
    ASSERT_NE(gKeptMetadata.xmp.bytes, nullptr);
    ASSERT_EQ(gKeptMetadata.xmp.size, 12u);
    EXPECT_EQ(memcmp(gKeptMetadata.xmp.bytes, "<x:xmpmeta/>", 12), 0);
    EXPECT_EQ(gImageResolution.horizontal, 300);
    // The record holds resolutions as 16.16 fixed point numbers: 300 dpi is 300 * 65536 =
    // 19660800.
    EXPECT_EQ(record.imageHRes, 300 << 16);
    EXPECT_EQ(record.imageVRes, 300 << 16);
    // Distinct8 gives channel 0 five times the column here, for example 55 at x = 11, and the TIFF
    // must return it exactly.
    for (int x = 0; x < 12; x++)
        ASSERT_EQ(At(x, 3, 0), x * 5);

    // a TGA states no resolution: the 300 dpi stay; it keeps no TIFF blocks
    qvfix::Fixture tga = qvfix::TgaFixtures().at(0);
    std::string tgaPath = WriteBytes("after.tga", tga.file);
    ASSERT_EQ(OpenImageFile(tgaPath.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(Width(), tga.expect.w);
    EXPECT_EQ(gImageResolution.horizontal, 300);
    EXPECT_EQ(record.imageHRes, 300 << 16);
    EXPECT_EQ(gKeptMetadata.xmp.bytes, nullptr);
}

// Points the first strip of a little-endian TIFF written by libtiff beyond the file's end.
void BreakStripOffset(std::vector<uint8_t> &d)
{
    // Bytes 4 to 7 of the header hold the offset of the first directory, lowest byte first.
    uint32_t ifd = d[4] | d[5] << 8 | d[6] << 16 | (uint32_t)d[7] << 24;
    int count = d[ifd] | d[ifd + 1] << 8;
    for (int i = 0; i < count; i++) {
        // The directory starts with a two-byte count, followed by entries of 12 bytes: tag, type,
        // number of values, then the value field at byte 8.
        size_t e = ifd + 2 + 12 * (size_t)i;
        // Tag 273 is StripOffsets. The four bytes written to its value field make 0x7FFFFFF0, far
        // past the end of these small files, whether the field holds the offset itself or points
        // to a table of several.
        if ((d[e] | d[e + 1] << 8) == 273) {
            d[e + 8] = 0xF0;
            d[e + 9] = 0xFF;
            d[e + 10] = 0xFF;
            d[e + 11] = 0x7F;
            return;
        }
    }
    ADD_FAILURE() << "no strip offsets";
}

TEST_F(OpenImageTest, AFileThatDoesNotOpenLeavesTheOpenImageItsProfileAndItsMetadata)
{
    std::string good = WriteTiff("good.tif", Distinct8(12, 10), 0, 0, "<first/>");
    ASSERT_EQ(OpenImageFile(good.c_str(), 0, 0, 0), 1);
    // The address is kept as well as the size: a failed read must not even replace the array by an
    // equal one.
    void *data = GetArrayData(ARRAY_OPEN_IMAGE);
    std::string broken = WriteTiff("broken.tif", Distinct8(12, 10), 0, 0, "<second/>");
    std::vector<uint8_t> bytes = ReadBytes(broken);
    BreakStripOffset(bytes);
    WriteBytes("broken.tif", bytes);
    std::string notAnImage = WriteBytes("text.jpg", {'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e'});
    // Three ways to fail: a TIFF whose directory is intact but whose pixels cannot be reached, a
    // file that is no image, and no file at all. The first matters most, as its own XMP block
    // could be read before the failure shows.
    for (const std::string &path : {broken, notAnImage, Folder() + "missing.png"}) {
        EXPECT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 0) << path;
        EXPECT_EQ(GetArrayData(ARRAY_OPEN_IMAGE), data);
        EXPECT_EQ(Width(), 12);
        // "<first/>" has 8 bytes and "<second/>" 9, so the size alone would betray the broken
        // file's block.
        ASSERT_EQ(gKeptMetadata.xmp.size, 8u);
        EXPECT_EQ(memcmp(gKeptMetadata.xmp.bytes, "<first/>", 8), 0);
        EXPECT_STREQ(gRecentFiles.paths[0], good.c_str());
    }
}

TEST_F(OpenImageTest, ADngOpensThroughTheRawLibraryWithTheSizeOfItsUse)
{
    std::string path = WriteDng("grey.dng");
    // the preview reads RAW files at half size (rawSizePreview 1)
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(Width(), 32);
    EXPECT_EQ(Height(), 24);
    EXPECT_EQ(CellBytes(), 2);
    EXPECT_EQ(gOpenImageRawSize, 1);
    EXPECT_EQ(GetImageProfile().bytes, Builtin("SRGB.ICM"));
    // The exact grey depends on how the RAW library develops the file, so only a plausible range
    // within the host's 16-bit scale is asked for.
    int grey = At(10, 10, 1);
    EXPECT_GT(grey, 1000);
    EXPECT_LE(grey, 32767);

    // output reads at full size (rawSizeOutput 0) in the chosen colour space
    gRawOutputMode = 1;
    // Changed in memory only; the next test's SetUp loads the settings afresh.
    gHostSettings.rawColorSpace = 2;
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(Width(), 64);
    EXPECT_EQ(Height(), 48);
    EXPECT_EQ(gOpenImageRawSize, 0);
    EXPECT_EQ(GetImageProfile().bytes, Builtin("PROPHOTORGB.ICM"));
}

TEST_F(OpenImageTest, ACr2WithTheEmbeddedJpegOptionIsReadThroughItsTiffStructure)
{
    Image picture = Distinct8(14, 9);
    // A plain TIFF under a RAW file's name: the extension leads it to the RAW options, while its
    // pixels are known exactly.
    std::string path = WriteTiff("shot.cr2", picture, 0);
    // 2 is the embedded JPEG option. The picture then arrives with 8 bits a channel, unlike the
    // developed DNG with its two bytes a cell.
    gHostSettings.rawSizePreview = 2;
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    ASSERT_EQ(Width(), 14);
    EXPECT_EQ(CellBytes(), 1);
    for (int x = 0; x < 14; x++)
        ASSERT_EQ(At(x, 5, 2), picture.At(x, 5, 2));
    EXPECT_EQ(gOpenImageRawSize, 2);
}

TEST_F(OpenImageTest, ABareFileNameOpensFromTheCurrentFolderAndIsRememberedInFull)
{
    std::string path = WritePng("bare.png", Distinct8(6, 5));
    char before[MAX_PATH];
    GetCurrentDirectoryA(sizeof before, before);
    SetCurrentDirectoryA(Folder().c_str());
    int opened = OpenImageFile("bare.png", 0, 0, 0);
    // The current folder belongs to the whole process, so it is put back before any check can
    // leave the test early.
    SetCurrentDirectoryA(before);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(Width(), 6);
    EXPECT_EQ(_stricmp(gRecentFiles.paths[0], path.c_str()), 0) << gRecentFiles.paths[0];
}

TEST_F(OpenImageTest, EveryOtherKindTheLibraryReadsOpensAt24Bits)
{
    const struct {
        const char *fixture, *file;
    } kinds[] = {
        {"bmp24", "kind.bmp"}, {"pcx24", "kind.pcx"}, {"tga24", "kind.tga"},
        {"psd-rgb8-rle", "kind.psd"}, {"pcd", "kind.pcd"},
    };
    std::vector<qvfix::Fixture> all = qvfix::AllFixtures();
    for (const auto &k : kinds) {
        const qvfix::Fixture *f = nullptr;
        for (const qvfix::Fixture &candidate : all)
            if (candidate.name == k.fixture)
                f = &candidate;
        // A fixture that is renamed or gone stops the test here, before f is used.
        ASSERT_NE(f, nullptr) << k.fixture;
        std::string path = WriteBytes(k.file, f->file);
        ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1) << k.fixture;
        ASSERT_EQ(Width(), f->expect.w) << k.fixture;
        ASSERT_EQ(Height(), f->expect.h) << k.fixture;
        EXPECT_EQ(CellBytes(), 1) << k.fixture;
        // Differences are counted and checked once, so a bad file gives one failure instead of one
        // for each sample.
        int wrong = 0;
        for (int y = 0; y < f->expect.h; y++)
            for (int x = 0; x < f->expect.w; x++)
                for (int c = 0; c < 3; c++)
                    wrong += At(x, y, c) != f->expect.At(x, y, c);
        EXPECT_EQ(wrong, 0) << k.fixture;
        EXPECT_EQ(GetImageProfile().bytes, nullptr) << k.fixture;
        // The BMP is first in the list, so no earlier file of this loop can have supplied its 300
        // dpi.
        if (strcmp(k.fixture, "bmp24") == 0)
            EXPECT_EQ(record.imageHRes, 300 << 16);
    }
}

TEST_F(OpenImageTest, AMetafileIsDrawnAt1024PixelsOnWhite)
{
    std::string path = Folder() + "drawing.emf";
    RECT frame = {0, 0, 4000, 2000};   // hundredths of a millimetre: twice as wide as high
    HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(dc, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Keeps clear of the top left corner, where the background is checked below.
    RECT inner = {40, 40, 120, 80};
    SetMapMode(dc, MM_TEXT);
    FillRect(dc, &inner, red);
    DeleteObject(red);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    ASSERT_NE(emf, nullptr);
    // Frees only the handle; the file on disk stays and was completed by CloseEnhMetaFile.
    DeleteEnhMetaFile(emf);
    ASSERT_EQ(OpenImageFile(path.c_str(), 0, 0, 0), 1);
    // The longer side is scaled to 1024, whichever it is; with this frame it should be the width.
    EXPECT_EQ(std::max(Width(), Height()), 1024);
    EXPECT_LE(Width(), 1024);
    EXPECT_EQ(CellBytes(), 1);
    EXPECT_EQ(At(0, 0, 0), 255);   // the white background in a corner
    EXPECT_EQ(At(0, 0, 1), 255);
}

} // namespace
