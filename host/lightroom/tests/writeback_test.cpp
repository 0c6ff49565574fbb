// The write-back of real files, through the harness, with the test product's Lightroom edition
// (TestProductLR.exe, which inverts at its start): formats, metadata and profiles kept; the
// final extension in any case decides the format; files that cannot be written back, a read-
// only file, a cancelled render and Cancel leave the originals as they were.
#include <gtest/gtest.h>
#include "image_fixtures.h"
#include "rawfile/tests/dng_fixture.h"
#include "writeback_harness.h"

#include <tiffio.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace writeback;

namespace {

Launch RunOf(std::vector<ImageFile> images)
{
    Launch run;
    run.program = ProgramPath(LIGHTROOM_PRODUCT_FOLDER, LIGHTROOM_PRODUCT_NAME);
    run.images = std::move(images);
    return run;
}

bool IsJpeg(const std::vector<uint8_t> &b)
{
    return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool IsTiff(const std::vector<uint8_t> &b)
{
    return b.size() > 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42) || (b[0] == 'M' && b[1] == 'M' && b[3] == 42));
}

// The payload of a TIFF tag of the file's first directory (empty without it), and its bits
// per sample.
std::vector<uint8_t> TiffTag(const std::string &path, uint32_t tag, int *bitsPerSample = nullptr)
{
    std::vector<uint8_t> out;
    TIFF *t = TIFFOpen(path.c_str(), "r");
    if (!t)
        return out;
    uint32_t count = 0;
    void *data = nullptr;
    if (TIFFGetField(t, tag, &count, &data) && data)
        out.assign((const uint8_t *)data, (const uint8_t *)data + count);
    uint16_t bps = 0;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
    if (bitsPerSample)
        *bitsPerSample = bps;
    TIFFClose(t);
    return out;
}

// The embedded profile of a JPEG (its APP2 "ICC_PROFILE" segments joined) and whether an EXIF
// block naming the test camera is there.
std::vector<uint8_t> JpegProfile(const std::vector<uint8_t> &jpeg, bool *exifKept)
{
    std::vector<uint8_t> profile;
    *exifKept = false;
    const char tag[] = "ICC_PROFILE";
    for (const qvfix::Segment &s : qvfix::JpegSegments(jpeg)) {
        if (s.code == 0xE2 && s.data.size() > 14 && memcmp(s.data.data(), tag, sizeof tag) == 0)
            profile.insert(profile.end(), s.data.begin() + 14, s.data.end());
        std::string text(s.data.begin(), s.data.end());
        if (s.code == 0xE1 && text.compare(0, 4, "Exif") == 0 && text.find("QV Test Camera") != std::string::npos)
            *exifKept = true;
    }
    return profile;
}

std::string BoxTexts(const Result &r)
{
    std::string all;
    for (const testdriver::SeenBox &b : r.boxes)
        all += "[" + b.caption + "] " + b.text + "\n";
    return all;
}

std::vector<std::string> FilesIn(const std::string &folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
}

// Three 8-bit TIFF files of distinct pictures.
std::vector<ImageFile> ThreeTiffs(const char *prefix)
{
    std::vector<ImageFile> files;
    for (int i = 0; i < 3; i++)
        files.push_back(TiffFile(std::string(prefix) + std::to_string(i) + ".tif", hostfix::Distinct8(16 + i, 10), "", {}));
    return files;
}

TEST(WriteBackTest, JpegAndEightAndSixteenBitTiffComeBackInvertedInTheirFormatsWithTheirMetadata)
{
    std::vector<ImageFile> images = StandardImages();
    Result r = RunWriteBack(RunOf(images));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.boxes.empty()) << BoxTexts(r);
    std::vector<uint8_t> profile = AdobeRgbProfile();

    // photo.jpg: a JPEG again (quality 100 over quality 100: a few levels off at most), with
    // its EXIF block and profile
    std::vector<uint8_t> jpeg = r.Bytes(0);
    ASSERT_TRUE(IsJpeg(jpeg));
    EXPECT_EQ(CountDifferences(r.Read(0, 24), Inverted(images[0].pixels), 4), 0u);
    bool exifKept = false;
    EXPECT_EQ(JpegProfile(jpeg, &exifKept), profile);
    EXPECT_TRUE(exifKept);

    // scan8.tif: exact, with its XMP packet and profile
    ASSERT_TRUE(IsTiff(r.Bytes(1)));
    int bits = 0;
    EXPECT_EQ(CountDifferences(r.Read(1, 24), Inverted(images[1].pixels), 0), 0u);
    std::vector<uint8_t> xmp = TiffTag(r.paths[1], TIFFTAG_XMLPACKET, &bits);
    EXPECT_EQ(std::string(xmp.begin(), xmp.end()), kStandardXmp);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(TiffTag(r.paths[1], TIFFTAG_ICCPROFILE), profile);

    // scan16.tif: 16 bits still; the program's 0..32768 scale costs at most 2 of 65535
    ASSERT_TRUE(IsTiff(r.Bytes(2)));
    EXPECT_EQ(CountDifferences(r.Read(2, 48), Inverted(images[2].pixels), 2), 0u);
    TiffTag(r.paths[2], TIFFTAG_XMLPACKET, &bits);
    EXPECT_EQ(bits, 16);
}

TEST(WriteBackTest, TheFinalExtensionInAnyCaseNamesTheFormat)
{
    hostfix::Image picture = hostfix::Smooth8(20, 12);
    std::vector<ImageFile> images = {JpegFile("UPPER.JPG", picture, {}), JpegFile("mixed.Jpeg", picture, {}),
                                     TiffFile("SCAN.TIFF", hostfix::Distinct8(9, 7), "", {})};
    // ".jpg" before the final extension does not make a TIFF a JPEG
    images.push_back(TiffFile("holiday.jpg.tif", hostfix::Distinct8(8, 8), "", {}));
    Result r = RunWriteBack(RunOf(images));
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.boxes.empty()) << BoxTexts(r);
    for (int i : {0, 1}) {
        EXPECT_TRUE(IsJpeg(r.Bytes(i))) << images[i].name;
        EXPECT_EQ(CountDifferences(r.Read(i, 24), Inverted(images[i].pixels), 4), 0u) << images[i].name;
    }
    for (int i : {2, 3}) {
        EXPECT_TRUE(IsTiff(r.Bytes(i))) << images[i].name;
        EXPECT_EQ(CountDifferences(r.Read(i, 24), Inverted(images[i].pixels), 0), 0u) << images[i].name;
    }
}

TEST(WriteBackTest, RawAndBmpFilesAreLeftByteForByteAndNamed)
{
    ImageFile dng;
    dng.name = "shot.dng";
    dng.bytes = dngfix::ReadFileBytes(hostfix::WriteDng("harness-shot.dng"));
    ImageFile bmp;
    bmp.name = "old.bmp";
    bmp.bytes = qvfix::BmpFixtures()[0].file;
    ImageFile tiff = TiffFile("scan.tif", hostfix::Distinct8(12, 9), "", {});
    Result r = RunWriteBack(RunOf({dng, tiff, bmp}));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.Bytes(0), dng.bytes);
    EXPECT_EQ(r.Bytes(2), bmp.bytes);
    EXPECT_EQ(CountDifferences(r.Read(1, 24), Inverted(tiff.pixels), 0), 0u);
    ASSERT_EQ(r.boxes.size(), 1u) << BoxTexts(r);
    const std::string &text = r.boxes[0].text;
    EXPECT_EQ(r.boxes[0].caption, "Error");
    EXPECT_NE(text.find("It was not possible to process 2 image(s)."), std::string::npos) << text;
    EXPECT_NE(text.find("shot.dng - this format cannot be written back"), std::string::npos) << text;
    EXPECT_NE(text.find("old.bmp - this format cannot be written back"), std::string::npos) << text;
    EXPECT_EQ(text.find("scan.tif"), std::string::npos) << text;
}

TEST(WriteBackTest, ACancelledRenderWritesNothingAndStopsTheRun)
{
    std::vector<ImageFile> images = ThreeTiffs("cancel");
    Launch run = RunOf(images);
    run.environment = {"QV_TEST_CANCEL_RENDER=2"};
    Result r = RunWriteBack(run);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(CountDifferences(r.Read(0, 24), Inverted(images[0].pixels), 0), 0u);
    EXPECT_EQ(r.Bytes(1), images[1].bytes);
    EXPECT_EQ(r.Bytes(2), images[2].bytes);
    ASSERT_EQ(r.boxes.size(), 1u) << BoxTexts(r);
    EXPECT_NE(r.boxes[0].text.find("It was not possible to process 2 image(s)."), std::string::npos)
        << r.boxes[0].text;
    EXPECT_NE(r.boxes[0].text.find("cancel2.tif - not processed"), std::string::npos) << r.boxes[0].text;
    EXPECT_EQ(FilesIn(r.folder).size(), 3u);
}

TEST(WriteBackTest, AReadOnlyFileIsCountedAndTheOthersAreWritten)
{
    std::vector<ImageFile> images = ThreeTiffs("locked");
    images[1].readOnly = true;
    Result r = RunWriteBack(RunOf(images));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(CountDifferences(r.Read(0, 24), Inverted(images[0].pixels), 0), 0u);
    EXPECT_EQ(r.Bytes(1), images[1].bytes);
    EXPECT_EQ(CountDifferences(r.Read(2, 24), Inverted(images[2].pixels), 0), 0u);
    ASSERT_EQ(r.boxes.size(), 1u) << BoxTexts(r);
    EXPECT_NE(r.boxes[0].text.find("It was not possible to process 1 image(s)."), std::string::npos)
        << r.boxes[0].text;
    EXPECT_NE(r.boxes[0].text.find("locked1.tif - the file could not be written"), std::string::npos)
        << r.boxes[0].text;
    // the failed write left no temporary file beside the original
    EXPECT_EQ(FilesIn(r.folder).size(), 3u);
}

TEST(WriteBackTest, CancelLeavesEveryFileAsItWas)
{
    std::vector<ImageFile> images = StandardImages(12, 8);
    Launch run = RunOf(images);
    run.pressOk = false;
    Result r = RunWriteBack(run);
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.boxes.empty()) << BoxTexts(r);
    for (size_t i = 0; i < images.size(); i++)
        EXPECT_EQ(r.Bytes(i), images[i].bytes) << images[i].name;
}

} // namespace
