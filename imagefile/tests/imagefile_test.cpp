// The image-file library under Wine, loaded by name through the loader like the host.
#include "test_support.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace qvtest;
using qvfix::Segment;

namespace {

class ImageFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UseLibrary()); }
    // The library keeps the callback and the JPEG markers and text from one call to the next, so a
    // test that sets them would change the results of the one after it. Markers and text are
    // stored apart and need a call each.
    void TearDown() override
    {
        gImageFile.SetCallback(nullptr, nullptr);
        gImageFile.ClearJPGInputMarkers();
        gImageFile.ClearJPGInputText();
    }
    // GoogleTest builds a new fixture object for each test, so a test starts with its own folder
    // and can use short file names such as "a.png" again.
    TempDir dir;
};

// Reads the low byte first: {0x2C, 0x01} gives 300. Fewer than two bytes give 0xFFFF, so a tag
// that is absent fails the comparison with an orientation or a compression number instead of being
// read past its end.
uint16_t U16(const Bytes &b) { return b.size() >= 2 ? (uint16_t)(b[0] | b[1] << 8) : 0xFFFF; }

// The terminating zero is not included. Where the data needs one, as after the XMP name or in an
// ASCII tag, the caller appends it.
Bytes Text(const char *s) { return Bytes(s, s + strlen(s)); }

} // namespace

// ------------------------------------------------------------------ loading
TEST_F(ImageFile, LoaderBindsEveryEntryPointByItsPlainName)
{
// IS5_ENTRY_POINTS applies this macro to its list of entry points, so an entry added to that list
// is checked here without a change to the test. The type argument is not used, and the message
// gives the name with its "_is5_" prefix.
#define CHECK_BOUND(name, type) EXPECT_NE(gImageFile.name, nullptr) << "_is5_" #name;
    IS5_ENTRY_POINTS(CHECK_BOUND)
#undef CHECK_BOUND
    EXPECT_NE(GetProcAddress(gImageFile.module, "_is5_ResizeImage"), nullptr);
    // GetModuleHandleA finds a module that is already in the process and loads nothing, so equal
    // handles show that the loader took the library by exactly this name.
    EXPECT_EQ(GetModuleHandleA(IS5_LIBRARY_NAME), gImageFile.module);
    // SetUp has loaded the library by now. The second load has to report success and must not name
    // an entry point as missing.
    const char *missing = nullptr;
    EXPECT_EQ(LoadImageFileLibrary(&missing), 1); // already loaded
    EXPECT_EQ(missing, nullptr);
}

// --------------------------------------------------------------- type guess
TEST_F(ImageFile, GuessesTheKindOfEveryFormat)
{
    for (const qvfix::Fixture &f : qvfix::AllFixtures()) {
        std::string path = dir.File(f.name);
        ASSERT_TRUE(qvfix::WriteFileBytes(path, f.file));
        Is5Source *s = gImageFile.OpenFileSource(path.c_str());
        ASSERT_NE(s, nullptr);
        // The fixture carries the kind it was built as, so a new fixture is checked here without a
        // change to the test.
        EXPECT_EQ(gImageFile.GuessFileType(s), f.kind) << f.name;
        gImageFile.CloseSource(s);
    }
    Image im = qvfix::Pattern8(4, 3, 1);
    ASSERT_TRUE(WriteImage(dir.File("a.jpg"), im, FMT_JPEG, 90, nullptr));
    ASSERT_TRUE(WriteImage(dir.File("a.png"), im, FMT_PNG, 0, nullptr));
    struct {
        const char *name;
        Bytes data;
        int kind;
    } more[] = {{"garbage", Text("This is not an image at all."), IS5_KIND_UNKNOWN},
                {"empty", {}, IS5_KIND_UNKNOWN},
                {"a.jpg", qvfix::ReadFileBytes(dir.File("a.jpg")), IS5_KIND_JPEG},
                {"a.png", qvfix::ReadFileBytes(dir.File("a.png")), IS5_KIND_PNG}};
    // The garbage and the empty file still open as sources; it is their kind that is unknown. A
    // file that does not exist gives no source at all, as the last check of this test shows.
    for (auto &m : more) {
        std::string path = dir.File(std::string("g-") + m.name);
        ASSERT_TRUE(qvfix::WriteFileBytes(path, m.data));
        Is5Source *s = gImageFile.OpenFileSource(path.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(gImageFile.GuessFileType(s), m.kind) << m.name;
        // the guess leaves the position where it was
        EXPECT_EQ(gImageFile.GuessFileType(s), m.kind) << m.name;
        gImageFile.CloseSource(s);
    }
    EXPECT_EQ(gImageFile.OpenFileSource(dir.File("missing.png").c_str()), nullptr);
}

// ---------------------------------------------------------------- readers
TEST_F(ImageFile, ReadsEveryFormatOfItsOwnCodeExactly)
{
    for (const qvfix::Fixture &f : qvfix::AllFixtures()) {
        std::string path = dir.File(f.name);
        ASSERT_TRUE(qvfix::WriteFileBytes(path, f.file));
        for (int bits : {24, 48}) {
            Image got = ReadImage(path, bits);
            // ReadImage gives width 0 for a file that was refused, so the size is asserted first
            // and the pixels are compared only when there are some.
            ASSERT_EQ(got.w, f.expect.w) << f.name;
            ASSERT_EQ(got.h, f.expect.h) << f.name;
            Image want = f.expect;
            // The fixture holds its pixels at one depth and is read at both, so the expected
            // values are converted the way the reader does it. From 16 to 8 bits the result is
            // rounded: 128 gives 256 / 257 = 0, 129 gives 257 / 257 = 1 and 65535 gives 255. From
            // 8 to 16 bits 255 becomes 65535, so white stays white.
            for (auto &v : want.px) { // the reader's depth conversions
                if (want.sixteen && bits == 24)
                    v = (uint16_t)((v + 128) / 257);
                else if (!want.sixteen && bits == 48)
                    v = (uint16_t)(v * 257);
            }
            EXPECT_EQ(MaxDiff(got, want), 0) << f.name << " at " << bits << " bits";
        }
    }
    // the profile of a Photoshop document (image resource 1039)
    Bytes icc;
    // Both names are fixtures that the loop above has written to the folder, so these checks have
    // to come after it. The second document has no profile, and ReadProfile must say so instead of
    // returning something empty as found.
    EXPECT_TRUE(ReadProfile(dir.File("psd-rgb8-rle"), icc));
    EXPECT_EQ(icc, qvfix::FakeProfile(301, 1));
    EXPECT_FALSE(ReadProfile(dir.File("psd-grey8"), icc));
}

TEST_F(ImageFile, ReportsDimensionsBitsAndResolution)
{
    for (const qvfix::Fixture &f : qvfix::AllFixtures()) {
        // The function is chosen by the fixture's kind. Kinds without a choice here give null and
        // are passed over below; PNG and JPEG are checked after the loop on files that the library
        // writes itself.
        Is5GetDimsFn dims = f.kind == IS5_KIND_BMP ? gImageFile.GetBMPDims
                          : f.kind == IS5_KIND_TIFF ? gImageFile.GetTIFFDims
                          : f.kind == IS5_KIND_PSD ? gImageFile.GetPSDDims : nullptr;
        if (!dims)
            continue;
        std::string path = dir.File(f.name);
        ASSERT_TRUE(qvfix::WriteFileBytes(path, f.file));
        Is5Source *s = gImageFile.OpenFileSource(path.c_str());
        int w = 0, h = 0, bits = 0;
        Is5Resolution r = {0, 0};
        EXPECT_EQ(dims(s, &w, &h, &bits, &r), 1) << f.name;
        gImageFile.CloseSource(s);
        EXPECT_EQ(w, f.expect.w) << f.name;
        EXPECT_EQ(h, f.expect.h) << f.name;
        // A zero in the fixture's bits or dpi means that it states no expectation for that value,
        // so the check is left out.
        if (f.bits) {
            EXPECT_EQ(bits, f.bits) << f.name;
        }
        if (f.dpi) {
            // The tolerance leaves room for formats that store whole units of another measure.
            // BMP, for example, keeps 300 dots per inch as 11811 pixels per metre, which is
            // 299.9994 when converted back.
            EXPECT_NEAR(r.horizontal, f.dpi, 0.01) << f.name;
            EXPECT_NEAR(r.vertical, f.dpi, 0.01) << f.name;
        }
    }
    // PNG reports bits per channel, JPEG bits per pixel
    Image im = qvfix::Pattern16(5, 4, 3);
    // The two directions differ so that a reader or writer that swaps them is noticed.
    Is5Resolution r300 = {300, 150};
    ASSERT_TRUE(WriteImage(dir.File("d.png"), im, FMT_PNG, 0, &r300));
    Is5Source *s = gImageFile.OpenFileSource(dir.File("d.png").c_str());
    int w = 0, h = 0, bits = 0;
    Is5Resolution r = {0, 0};
    EXPECT_EQ(gImageFile.GetPNGDims(s, &w, &h, &bits, &r), 1);
    gImageFile.CloseSource(s);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(bits, 16);
    // PNG stores 11811 pixels per metre for 300 dots per inch, which is 299.9994, and 5905 or 5906
    // for 150, which is about 149.99 or 150.01. The exact comparison therefore holds only if the
    // reader rounds to whole dots per inch.
    EXPECT_EQ(r.horizontal, 300); // whole dots per inch survive pixels per metre
    EXPECT_EQ(r.vertical, 150);
    // the file ends with the standard empty IEND chunk, its CRC (that of "IEND") included
    const Bytes png = qvfix::ReadFileBytes(dir.File("d.png"));
    const Bytes iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // The next line steps back from the end by the size of the chunk, which is valid only when the
    // file is at least that long.
    ASSERT_GE(png.size(), iend.size());
    EXPECT_EQ(Bytes(png.end() - iend.size(), png.end()), iend);
    ASSERT_TRUE(WriteImage(dir.File("d.jpg"), qvfix::Pattern8(6, 2, 1), FMT_JPEG, 80, &r300));
    s = gImageFile.OpenFileSource(dir.File("d.jpg").c_str());
    EXPECT_EQ(gImageFile.GetJPGDims(s, &w, &h, &bits, &r), 1);
    gImageFile.CloseSource(s);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(r.horizontal, 300);
    EXPECT_EQ(r.vertical, 150);
}

TEST_F(ImageFile, ReadsFromTheSeekPosition)
{
    // a JPEG behind two bytes, read after seeking past them
    Image im = qvfix::Gradient8(16, 8);
    ASSERT_TRUE(WriteImage(dir.File("p.jpg"), im, FMT_JPEG, 95, nullptr));
    // These two bytes begin no known format, so the guess at position 0 has to be unknown although
    // a complete JPEG follows them.
    Bytes f = {0xAB, 0xCD};
    Bytes j = qvfix::ReadFileBytes(dir.File("p.jpg"));
    f.insert(f.end(), j.begin(), j.end());
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("p.afx"), f));
    Is5Source *s = gImageFile.OpenFileSource(dir.File("p.afx").c_str());
    EXPECT_EQ(gImageFile.GuessFileType(s), IS5_KIND_UNKNOWN);
    // An origin of 0 counts from the start of the file. ReadJPG begins at the current position and
    // does not rewind, which is why other tests seek to 0 before they read the same source a
    // second time.
    EXPECT_EQ(gImageFile.Seek(s, 2, 0), 1);
    int w = 0, h = 0;
    void *p = gImageFile.ReadJPG(s, &w, &h, 24);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    TestFree(p);
    // Origin 2 counts from the end and origin 1 from the current position. Standing exactly at the
    // end is allowed; one byte further is refused with 0.
    EXPECT_EQ(gImageFile.Seek(s, 0, 2), 1);
    EXPECT_EQ(gImageFile.Seek(s, 1, 1), 0); // past the end
    gImageFile.CloseSource(s);
}

// ------------------------------------------------------------- round trips
struct Trip {
    Format format;
    bool sixteen;
    // The TIFF compression number, which is also compared with the stored tag 259. PNG and PSD
    // trips leave it at 0.
    int option;
    // Becomes part of the file name and, through the generator below, of the test's name, so it
    // has to be unique and made of letters and digits.
    const char *name;
};

// ImageFile already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RoundTrip : public ImageFile, public ::testing::WithParamInterface<Trip> {};

TEST_P(RoundTrip, IsPixelExactWithProfileAndResolution)
{
    const Trip t = GetParam();
    // odd sizes, rows given with padding
    Image im = t.sixteen ? qvfix::Pattern16(37, 23, 7) : qvfix::Pattern8(37, 23, 7);
    Bytes icc = SrgbProfile();
    Is5Resolution res = {240, 180};
    std::string path = dir.File(std::string("rt-") + t.name);
    // The profile has to be set before the write because the library holds it for the next file.
    // The second write further down checks that it is gone by then.
    ASSERT_EQ(gImageFile.SetOutputICCProfile(icc.data(), (unsigned)icc.size(), 0), 1);
    // Five bytes of padding make rows of 116 bytes at 8 bits (37 x 3 + 5) and 227 at 16 bits. A
    // writer that worked out the row length from the width would shift each row after the first.
    int stride = im.w * 3 * (t.sixteen ? 2 : 1) + 5;
    ASSERT_TRUE(WriteImage(path, im, t.format, t.option, &res, stride));
    int kind = 0;
    Image back = ReadImage(path, t.sixteen ? 48 : 24, &kind);
    EXPECT_EQ(kind, t.format == FMT_PNG ? IS5_KIND_PNG : t.format == FMT_TIFF ? IS5_KIND_TIFF : IS5_KIND_PSD);
    EXPECT_EQ(MaxDiff(back, im), 0);
    Bytes got;
    EXPECT_TRUE(ReadProfile(path, got));
    EXPECT_EQ(got, icc);
    // the profile was for this write only
    ASSERT_TRUE(WriteImage(path + "2", im, t.format, t.option, &res));
    EXPECT_FALSE(ReadProfile(path + "2", got));

    if (t.format != FMT_PSD) { // PSD is written without a resolution
        Is5Source *s = gImageFile.OpenFileSource(path.c_str());
        int w, h, bits;
        Is5Resolution r = {0, 0};
        // Only PNG and TIFF get this far, as PSD is excluded above and JPEG has its own test
        // because it changes the pixels.
        Is5GetDimsFn dims = t.format == FMT_PNG ? gImageFile.GetPNGDims : gImageFile.GetTIFFDims;
        EXPECT_EQ(dims(s, &w, &h, &bits, &r), 1);
        gImageFile.CloseSource(s);
        EXPECT_EQ(r.horizontal, 240);
        EXPECT_EQ(r.vertical, 180);
    }
    if (t.format == FMT_TIFF) { // the tags as stored (libtiff writes the machine's order)
        Bytes compression, predictor, bits;
        EXPECT_TRUE(ReadTiffTag(path, 259, compression));
        EXPECT_EQ(compression.size(), 2u) << "one SHORT";
        EXPECT_EQ(U16(compression), t.option) << "compression tag";
        // The result is not asserted because the predictor tag may be absent, which in TIFF means
        // 1, no prediction. LZW and ZIP are expected to store 2, the horizontal differences; the
        // other codecs must give 1, stored or by default.
        ReadTiffTag(path, 317, predictor);
        bool predicted = t.option == IS5_TIFF_LZW || t.option == IS5_TIFF_ZIP;
        EXPECT_EQ(predictor.empty() ? 1 : U16(predictor), predicted ? 2 : 1);
        // Tag 258 holds one value for each of the three channels; U16 looks at the first of them.
        EXPECT_TRUE(ReadTiffTag(path, 258, bits));
        EXPECT_EQ(U16(bits), t.sixteen ? 16 : 8);
    }
}

// Each trip runs as a test of its own, for instance
// Writers/RoundTrip.IsPixelExactWithProfileAndResolution/png8, so a failure names its format and
// depth. PackBits at 16 bits is covered by the test of large pictures below.
INSTANTIATE_TEST_SUITE_P(
    Writers, RoundTrip,
    ::testing::Values(Trip{FMT_PNG, false, 0, "png8"}, Trip{FMT_PNG, true, 0, "png16"},
                      Trip{FMT_TIFF, false, IS5_TIFF_NONE, "tiff8"}, Trip{FMT_TIFF, false, IS5_TIFF_ZIP, "tiff8zip"},
                      Trip{FMT_TIFF, false, IS5_TIFF_LZW, "tiff8lzw"},
                      Trip{FMT_TIFF, false, IS5_TIFF_PACKBITS, "tiff8packbits"},
                      Trip{FMT_TIFF, true, IS5_TIFF_NONE, "tiff16"}, Trip{FMT_TIFF, true, IS5_TIFF_ZIP, "tiff16zip"},
                      Trip{FMT_TIFF, true, IS5_TIFF_LZW, "tiff16lzw"}, Trip{FMT_PSD, false, 0, "psd8"},
                      Trip{FMT_PSD, true, 0, "psd16"}),
    [](const ::testing::TestParamInfo<Trip> &i) { return std::string(i.param.name); });

// Pictures large enough that the writers split them into many TIFF strips and PNG pieces,
// compressed on several processors: every pixel comes back, and so do both ends of every
// strip and piece (rows that stop inside a strip or piece, the last short one).
TEST_F(ImageFile, LargePicturesComeBackFromEveryCompressedWriter)
{
    // At 8 bits the picture has 1501 x 3 x 703 = 3,165,609 bytes, at 16 bits twice that. 703 can
    // be divided only by 1, 19, 37 and itself, so nearly any strip height leaves a shorter last
    // strip.
    const Image p8 = qvfix::Pattern8(1501, 703, 11), p16 = qvfix::Pattern16(1501, 703, 12);
    const Trip trips[] = {{FMT_PNG, false, 0, "png8"},
                          {FMT_PNG, true, 0, "png16"},
                          {FMT_TIFF, false, IS5_TIFF_NONE, "tiff8"},
                          {FMT_TIFF, false, IS5_TIFF_ZIP, "tiff8zip"},
                          {FMT_TIFF, false, IS5_TIFF_LZW, "tiff8lzw"},
                          {FMT_TIFF, false, IS5_TIFF_PACKBITS, "tiff8packbits"},
                          {FMT_TIFF, true, IS5_TIFF_NONE, "tiff16"},
                          {FMT_TIFF, true, IS5_TIFF_ZIP, "tiff16zip"},
                          {FMT_TIFF, true, IS5_TIFF_LZW, "tiff16lzw"},
                          {FMT_TIFF, true, IS5_TIFF_PACKBITS, "tiff16packbits"}};
    for (const Trip &t : trips) {
        const Image &im = t.sixteen ? p16 : p8;
        std::string path = dir.File(std::string("large-") + t.name);
        // rows given with padding, as a caller's block may have
        ASSERT_TRUE(WriteImage(path, im, t.format, t.option, nullptr, im.w * 3 * (t.sixteen ? 2 : 1) + 3)) << t.name;
        EXPECT_EQ(MaxDiff(ReadImage(path, t.sixteen ? 48 : 24), im), 0) << t.name;
    }
}

TEST_F(ImageFile, WritersLeaveTheCallersPixelsAsTheyWere)
{
    // (libtiff's horizontal predictor works in place on the rows it is given)
    for (bool sixteen : {false, true}) {
        Image im = sixteen ? qvfix::Pattern16(50, 9, 3) : qvfix::Pattern8(50, 9, 3);
        Bytes px = sixteen ? im.Bytes16() : im.Bytes8();
        // A copy made before the first write. Comparing after each TIFF codec names the codec that
        // changed the pixels; PNG, PSD and JPEG share the one comparison at the end.
        const Bytes before = px;
        // The rows are packed without padding: 150 bytes at 8 bits and 300 at 16 bits.
        int bpp = sixteen ? 48 : 24, row = 50 * bpp / 8;
        for (int codec : {IS5_TIFF_LZW, IS5_TIFF_ZIP, IS5_TIFF_NONE}) {
            Is5Dest *d = gImageFile.OpenFileDest(dir.File("w.tif").c_str(), 0);
            EXPECT_EQ(gImageFile.WriteTIFF(d, px.data(), 50, 9, bpp, row, codec, nullptr), 1);
            gImageFile.CloseDest(d);
            EXPECT_EQ(px, before) << "TIFF " << codec;
        }
        Is5Dest *d = gImageFile.OpenFileDest(dir.File("w.png").c_str(), 0);
        // WritePNG takes the row length before the depth, and the depth per channel (8 or 16). The
        // other writers take bits per pixel (24 or 48) first and then the row length. All of these
        // are plain integers, so the compiler does not notice a swap.
        EXPECT_EQ(gImageFile.WritePNG(d, px.data(), 50, 9, row, sixteen ? 16 : 8, 2, nullptr), 1);
        gImageFile.CloseDest(d);
        d = gImageFile.OpenFileDest(dir.File("w.psd").c_str(), 0);
        EXPECT_EQ(gImageFile.WritePSD(d, px.data(), 50, 9, bpp, row), 1);
        gImageFile.CloseDest(d);
        d = gImageFile.OpenFileDest(dir.File("w.jpg").c_str(), 0);
        EXPECT_EQ(gImageFile.WriteJPG(d, px.data(), 50, 9, bpp, row, 90, nullptr), 1);
        gImageFile.CloseDest(d);
        EXPECT_EQ(px, before);
    }
}

TEST_F(ImageFile, JpegRoundTripStaysClose)
{
    Image im = qvfix::Gradient8(64, 48);
    Bytes icc = SrgbProfile();
    struct {
        int quality;
        // Limits for the largest single difference and, below, for the average one. The picture
        // has 64 x 48 x 3 = 9,216 values, so a mean of 0.8 allows the differences to add up to
        // about 7,372 even when each of them is within the limit of 5.
        int worst;
        double mean;
    } cases[] = {{100, 5, 0.8}, {95, 6, 1.2}, {75, 14, 2.5}};
    for (auto &c : cases) {
        std::string path = dir.File("q" + std::to_string(c.quality) + ".jpg");
        // Set again for each quality, since a profile serves one write.
        gImageFile.SetOutputICCProfile(icc.data(), (unsigned)icc.size(), 0);
        ASSERT_TRUE(WriteImage(path, im, FMT_JPEG, c.quality, nullptr));
        Image back = ReadImage(path, 24);
        // The loop below indexes the picture read back by the size of the one written, so the test
        // must stop here if the read was refused and came back empty.
        ASSERT_EQ(back.w, im.w);
        double sum = 0;
        for (size_t i = 0; i < im.px.size(); i++)
            sum += std::abs((int)back.px[i] - (int)im.px[i]);
        EXPECT_LE(MaxDiff(back, im), c.worst) << "quality " << c.quality;
        EXPECT_LE(sum / im.px.size(), c.mean) << "quality " << c.quality;
        Bytes got;
        EXPECT_TRUE(ReadProfile(path, got));
        EXPECT_EQ(got, icc);
    }
    // 16-bit pixels are written at 8 bits
    Image im16 = im;
    // The same picture at 16 bits, with 200 stored as 51400. The writer has to bring it back to 8
    // bits, so the result is compared with the 8-bit picture and gets the limit used for quality
    // 95 above.
    im16.sixteen = true;
    for (auto &v : im16.px)
        v = (uint16_t)(v * 257);
    ASSERT_TRUE(WriteImage(dir.File("16.jpg"), im16, FMT_JPEG, 95, nullptr));
    EXPECT_LE(MaxDiff(ReadImage(dir.File("16.jpg"), 24), im), 6);
}

TEST_F(ImageFile, ReadsAtEitherDepth)
{
    Image im8 = qvfix::Pattern8(9, 4, 2);
    ASSERT_TRUE(WriteImage(dir.File("e8.png"), im8, FMT_PNG, 0, nullptr));
    // Multiplying by 257 repeats the byte in both halves, 0x12 becoming 0x1212, so 0 and 255 reach
    // both ends of the 16-bit range.
    Image up = ReadImage(dir.File("e8.png"), 48);
    for (size_t i = 0; i < im8.px.size(); i++)
        ASSERT_EQ(up.px[i], im8.px[i] * 257);
    Image im16 = qvfix::Pattern16(9, 4, 2);
    ASSERT_TRUE(WriteImage(dir.File("e16.tif"), im16, FMT_TIFF, IS5_TIFF_NONE, nullptr));
    Image down = ReadImage(dir.File("e16.tif"), 24);
    for (size_t i = 0; i < im16.px.size(); i++)
        ASSERT_EQ(down.px[i], (im16.px[i] + 128) / 257); // rounded: 65535 -> 255, 128 -> 0
}

// ----------------------------------------------------------- JPEG markers
TEST_F(ImageFile, JpegMarkersAreCopiedByteForByte)
{
    Image im = qvfix::Gradient8(32, 16);
    ASSERT_TRUE(WriteImage(dir.File("plain.jpg"), im, FMT_JPEG, 90, nullptr));
    // Two blocks that differ in the orientation alone. The source file gets the one with 6, and
    // the one with 1 is what the written file must contain, byte for byte.
    Bytes exif6 = qvfix::ExifBlock(true, 6, "Quorvane Camera", "QV-1", 400, 1);
    Bytes exif1 = qvfix::ExifBlock(true, 1, "Quorvane Camera", "QV-1", 400, 1);
    ASSERT_EQ(exif6.size(), exif1.size());
    // In a JPEG the EXIF block follows the six bytes "Exif", 0, 0. An XMP packet uses the same
    // marker 0xE1 and is told apart by its own name with one zero after it.
    Bytes app1 = Text("Exif");
    app1.insert(app1.end(), {0, 0});
    Bytes app1Upright = app1;
    app1.insert(app1.end(), exif6.begin(), exif6.end());
    app1Upright.insert(app1Upright.end(), exif1.begin(), exif1.end());
    Bytes xmp = Text("http://ns.adobe.com/xap/1.0/");
    xmp.push_back(0);
    Bytes packet = Text("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF/></x:xmpmeta>");
    xmp.insert(xmp.end(), packet.begin(), packet.end());
    Bytes iptc = Text("Photoshop 3.0");
    // The zero ends the signature. A Photoshop resource follows: "8BIM", number 0x0404, an empty
    // name in two bytes, the length 4 in four bytes and then four bytes of data.
    iptc.insert(iptc.end(), {0, '8', 'B', 'I', 'M', 4, 4, 0, 0, 0, 0, 0, 4, 0x1C, 2, 0, 0});
    Bytes comment = Text("taken at dawn");
    // a profile in two chunks
    Bytes icc = qvfix::FakeProfile(70001, 5);
    std::vector<Segment> segs = {{0xE1, app1}, {0xE1, xmp}, {0xED, iptc}, {0xFE, comment}};
    for (int i = 0; i < 2; i++) {
        Bytes c = Text("ICC_PROFILE");
        c.insert(c.end(), {0, (uint8_t)(i + 1), 2});
        // A segment's 16-bit length counts itself, which leaves 65533 bytes. The name with its
        // zero takes 12 and the chunk number and count take 2, so 65519 are left for the profile.
        // The chunks here hold 65519 and 4482 bytes.
        size_t from = i * 65519, n = std::min<size_t>(65519, icc.size() - from);
        c.insert(c.end(), icc.begin() + from, icc.begin() + from + n);
        segs.push_back({0xE2, c});
    }
    // This segment is not expected in the copy: the seven segments checked below include none with
    // the code 0xEE.
    segs.push_back({0xEE, Text("Adobe\0\0\0\0\0\1")});
    Bytes src = qvfix::InsertJpegSegments(qvfix::ReadFileBytes(dir.File("plain.jpg")), segs);
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("src.jpg"), src));

    Is5Source *s = gImageFile.OpenFileSource(dir.File("src.jpg").c_str());
    ASSERT_NE(s, nullptr);
    int w = 0, h = 0;
    void *px = gImageFile.ReadJPG(s, &w, &h, 24);
    ASSERT_NE(px, nullptr);
    // Reading has moved the position, and the profile and marker readers also start from where the
    // source stands.
    gImageFile.Seek(s, 0, 0);
    HGLOBAL g = nullptr;
    unsigned size = 0;
    ASSERT_EQ(gImageFile.GetICCProfile(s, 0, &g, &size, 0), 1);
    Bytes profile = TakeGlobal(g, size);
    EXPECT_EQ(profile, icc);
    gImageFile.Seek(s, 0, 0);
    // The markers are now stored in the library and no longer depend on the source, which is
    // closed before the first write.
    EXPECT_EQ(gImageFile.ReadJPGMarkers(s, 0), 1);
    gImageFile.CloseSource(s);

    // Writes the pixels with the profile and returns the segments of the new file. With copy set,
    // the stored input metadata is first made the output metadata of this one write; without it,
    // the file must show what the library writes by itself.
    auto writeCopy = [&](const char *name, bool copy) {
        if (copy)
            gImageFile.CopyJPGInputMetadataToOutputMetadata();
        gImageFile.SetOutputICCProfile(profile.data(), (unsigned)profile.size(), 0);
        Is5Dest *d = gImageFile.OpenFileDest(dir.File(name).c_str(), 0);
        EXPECT_EQ(gImageFile.WriteJPG(d, px, w, h, 24, w * 3, 90, nullptr), 1);
        gImageFile.CloseDest(d);
        return qvfix::JpegSegments(qvfix::ReadFileBytes(dir.File(name)));
    };
    std::vector<Segment> out = writeCopy("out.jpg", true);
    // JFIF made anew, then the kept markers in their order (the orientation set to 1,
    // the pixels having been turned upright), then the profile in two chunks
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0].code, 0xE0);
    EXPECT_EQ(Bytes(out[0].data.begin(), out[0].data.begin() + 5), Bytes({'J', 'F', 'I', 'F', 0}));
    EXPECT_EQ(out[1].code, 0xE1);
    // The orientation is the one thing that may change in the copied EXIF block, so the whole
    // segment is compared with the block built with orientation 1.
    EXPECT_EQ(out[1].data, app1Upright);
    EXPECT_EQ(out[2].code, 0xE1);
    EXPECT_EQ(out[2].data, xmp);
    EXPECT_EQ(out[3].code, 0xED);
    EXPECT_EQ(out[3].data, iptc);
    EXPECT_EQ(out[4].code, 0xFE);
    EXPECT_EQ(out[4].data, comment);
    // The new JFIF segment takes place 0, so the output runs one ahead of segs, and the profile
    // chunks segs[4] and segs[5] arrive as 5 and 6. They match only if the writer splits the
    // profile at the same 65519 bytes.
    EXPECT_EQ(out[5].data, segs[4].data);
    EXPECT_EQ(out[6].data, segs[5].data);
    Bytes back;
    EXPECT_TRUE(ReadProfile(dir.File("out.jpg"), back));
    EXPECT_EQ(back, icc);

    // output metadata serves one write only
    out = writeCopy("again.jpg", false);
    EXPECT_EQ(out.size(), 3u); // JFIF and the profile
    // without the markers only the text is left, then nothing
    gImageFile.ClearJPGInputMarkers();
    // The input metadata outlasts the writes until it is cleared, unlike the output metadata. With
    // the markers cleared, the four segments are JFIF, the comment, which is stored apart as text,
    // and the two profile chunks.
    out = writeCopy("text.jpg", true);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].code, 0xFE);
    gImageFile.ClearJPGInputText();
    out = writeCopy("none.jpg", true);
    EXPECT_EQ(out.size(), 3u);
    TestFree(px);
}

// ------------------------------------------------------------------- EXIF
struct ExifCase {
    // The orientation numbers 1 to 8 as EXIF defines them.
    int orientation;
    // Byte order of the EXIF block: true puts the high byte first, which the test name calls
    // "motorola".
    bool bigEndian;
};

class ExifOrientation : public ImageFile, public ::testing::WithParamInterface<ExifCase> {};

TEST_P(ExifOrientation, IsReadFromJpegWithTheOtherValues)
{
    const ExifCase c = GetParam();
    ASSERT_TRUE(WriteImage(dir.File("e.jpg"), qvfix::Pattern8(8, 8, 1), FMT_JPEG, 90, nullptr));
    Bytes app1 = Text("Exif");
    app1.insert(app1.end(), {0, 0});
    Bytes e = qvfix::ExifBlock(c.bigEndian, c.orientation, "Maker", "Model 7", 1600, 65535);
    app1.insert(app1.end(), e.begin(), e.end());
    std::string path = dir.File("exif.jpg");
    ASSERT_TRUE(qvfix::WriteFileBytes(path, qvfix::InsertJpegSegments(qvfix::ReadFileBytes(dir.File("e.jpg")), {{0xE1, app1}})));
    unsigned type = 0, count = 0;
    Bytes v = ExifValue(path, 274, &type, &count);
    // U16 reads the low byte first for both kinds of block, so the expected number comes out only
    // if the library converts the values of big-endian files to the machine's order.
    EXPECT_EQ(U16(v), c.orientation);
    // Type 3 is a SHORT. Type and count describe the value as it is stored in the file.
    EXPECT_EQ(type, 3u);
    EXPECT_EQ(count, 1u);
    // The comparison reads up to a zero, so text values have to come back with their terminating
    // zero.
    EXPECT_STREQ((const char *)ExifValue(path, 271).data(), "Maker");
    EXPECT_STREQ((const char *)ExifValue(path, 272).data(), "Model 7");
    EXPECT_EQ(U16(ExifValue(path, 34855)), 1600);
    EXPECT_EQ(U16(ExifValue(path, 40961)), 65535);
    EXPECT_TRUE(ExifValue(path, 999).empty());
}

// Each orientation from 1 to 8 appears at least once. 6 and 8 appear in both byte orders, and the
// order is part of the test name, as in "6_motorola" and "6_intel", because the number alone would
// not be unique.
INSTANTIATE_TEST_SUITE_P(Values, ExifOrientation,
                         ::testing::Values(ExifCase{1, false}, ExifCase{2, true}, ExifCase{3, false},
                                           ExifCase{4, true}, ExifCase{5, false}, ExifCase{6, true},
                                           ExifCase{6, false}, ExifCase{7, true}, ExifCase{8, false},
                                           ExifCase{8, true}),
                         [](const ::testing::TestParamInfo<ExifCase> &i) {
                             return std::to_string(i.param.orientation) + (i.param.bigEndian ? "_motorola" : "_intel");
                         });

TEST_F(ImageFile, ExifValuesOfTiffAndPngFiles)
{
    // TIFF: orientation and make in the file's own first directory, ISO in its Exif IFD
    Image im = qvfix::Pattern8(5, 3, 9);
    // An entry holds the tag, the type, the count and the value bytes. The file is big-endian, so
    // orientation 8 is given as {0, 8}. The text has a count of 6 for five letters, and the next
    // line adds the zero that Text leaves out.
    std::vector<qvfix::TiffTag> tags = {{271, 2, 6, Text("Maker")}, {274, 3, 1, {0, 8}}};
    tags[0].value.push_back(0);
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("o.tif"), qvfix::MakeTiff(im, true, 3, tags, 200)));
    EXPECT_EQ(U16(ExifValue(dir.File("o.tif"), 274)), 8);
    EXPECT_STREQ((const char *)ExifValue(dir.File("o.tif"), 271).data(), "Maker");
    EXPECT_EQ(U16(ExifValue(dir.File("o.tif"), 34855)), 200);
    // the TIFF reader leaves the rows as stored (turning is the caller's, by the tag)
    EXPECT_EQ(MaxDiff(ReadImage(dir.File("o.tif"), 24), im), 0);

    ASSERT_TRUE(WriteImage(dir.File("p.png"), im, FMT_PNG, 0, nullptr));
    Bytes exif = qvfix::ExifBlock(false, 3, "PngMaker", "P", 100, 1);
    // A PNG chunk carries the EXIF block as it is, without the "Exif", 0, 0 that goes before it in
    // a JPEG.
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("x.png"), qvfix::InsertPngChunk(qvfix::ReadFileBytes(dir.File("p.png")), "eXIf", exif)));
    EXPECT_EQ(U16(ExifValue(dir.File("x.png"), 274)), 3);
    EXPECT_EQ(MaxDiff(ReadImage(dir.File("x.png"), 24), im), 0);
    // no EXIF: no reader
    Is5Source *s = gImageFile.OpenFileSource(dir.File("p.png").c_str());
    EXPECT_EQ(gImageFile.EXIFCreateReader(s, 0, 0), nullptr);
    gImageFile.CloseSource(s);
}

// ---------------------------------------------------------------- TIFF tags
TEST_F(ImageFile, TiffTags700And34377AreKeptAndWrittenBack)
{
    Bytes xmp = Text("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta/><?xpacket end='w'?>");
    // One Photoshop resource: number 0x040C, an empty name, the length 3, the data 1, 2, 3 and a
    // zero that fills it up to an even length. The tag must come back with all 16 bytes, the
    // filler included.
    Bytes ps = {'8', 'B', 'I', 'M', 0x04, 0x0C, 0, 0, 0, 0, 0, 3, 1, 2, 3, 0};
    Bytes icc = qvfix::FakeProfile(333, 4);
    Image im = qvfix::Pattern16(6, 4, 3);
    // Type 1 is BYTE and type 7 UNDEFINED; in both the count is the number of bytes. Tag 34675 is
    // the ICC profile.
    std::vector<qvfix::TiffTag> tags = {{700, 1, (uint32_t)xmp.size(), xmp},
                                        {34377, 7, (uint32_t)ps.size(), ps},
                                        {34675, 7, (uint32_t)icc.size(), icc}};
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("in.tif"), qvfix::MakeTiff(im, false, 2, tags)));
    Bytes gx, gp, gi;
    ASSERT_TRUE(ReadTiffTag(dir.File("in.tif"), 700, gx));
    ASSERT_TRUE(ReadTiffTag(dir.File("in.tif"), 34377, gp));
    EXPECT_EQ(gx, xmp);
    EXPECT_EQ(gp, ps);
    EXPECT_TRUE(ReadProfile(dir.File("in.tif"), gi));
    EXPECT_EQ(gi, icc);
    Bytes none;
    EXPECT_FALSE(ReadTiffTag(dir.File("in.tif"), 33723, none));

    // The two tags wait for the next TIFF write. The file is read once more before that write, so
    // reading must not use them up.
    EXPECT_EQ(gImageFile.SetTIFFBinaryTag(700, gx.data(), (unsigned)gx.size(), 0), 1);
    EXPECT_EQ(gImageFile.SetTIFFBinaryTag(34377, gp.data(), (unsigned)gp.size(), 0), 1);
    EXPECT_EQ(gImageFile.SetTIFFBinaryTag(305, gp.data(), (unsigned)gp.size(), 0), 0); // only these two
    Image back = ReadImage(dir.File("in.tif"), 48);
    ASSERT_TRUE(WriteImage(dir.File("out.tif"), back, FMT_TIFF, IS5_TIFF_LZW, nullptr));
    Bytes ox, op;
    EXPECT_TRUE(ReadTiffTag(dir.File("out.tif"), 700, ox));
    EXPECT_TRUE(ReadTiffTag(dir.File("out.tif"), 34377, op));
    EXPECT_EQ(ox, xmp);
    EXPECT_EQ(op, ps);
    EXPECT_EQ(MaxDiff(ReadImage(dir.File("out.tif"), 48), im), 0);
    // for one write only
    ASSERT_TRUE(WriteImage(dir.File("next.tif"), back, FMT_TIFF, IS5_TIFF_NONE, nullptr));
    EXPECT_FALSE(ReadTiffTag(dir.File("next.tif"), 700, ox));
}

// ------------------------------------------------------------------ pixels
TEST_F(ImageFile, QuarterTurnsMoveEveryPixel)
{
    // 3 x 2 pixels, numbered 1..6 in reading order
    //   1 2 3        clockwise   4 1     half   6 5 4    anticlockwise   3 6
    //   4 5 6                    5 2            3 2 1                    2 5
    //                            6 3                                     1 4
    const int expect[3][6] = {{4, 1, 5, 2, 6, 3}, {6, 5, 4, 3, 2, 1}, {3, 6, 2, 5, 1, 4}};
    for (int bpp : {3, 6}) {
        for (int turn = 0; turn < 3; turn++) {
            // Quarter turns give a result 2 wide and 3 high, the half turn keeps 3 x 2. Source and
            // result get different padding, 2 and 3 bytes, so a mix-up of their row lengths shows.
            int srcStride = 3 * bpp + 2, dw = turn == 1 ? 3 : 2, dh = turn == 1 ? 2 : 3;
            int dstStride = dw * bpp + 3;
            // The result is filled with 0xEE so that a write into the padding can be seen; none of
            // the expected bytes has this value.
            Bytes src(srcStride * 2, 0), dst(dstStride * dh, 0xEE);
            for (int i = 0; i < 6; i++)
                for (int k = 0; k < bpp; k++)
                    src[(i / 3) * srcStride + (i % 3) * bpp + k] = (uint8_t)(i + 1 + 16 * k);
            ASSERT_EQ(gImageFile.QuickRotateImage(src.data(), 3, 2, srcStride, dst.data(), dstStride, turn, bpp, 0), 1);
            for (int i = 0; i < 6; i++)
                for (int k = 0; k < bpp; k++)
                    EXPECT_EQ(dst[(i / dw) * dstStride + (i % dw) * bpp + k], expect[turn][i] + 16 * k)
                        << "turn " << turn << " bytes " << bpp << " pixel " << i;
            // The first byte after the pixels of the top row, for example index 6 for a result of
            // 2 pixels with 3 bytes each.
            EXPECT_EQ(dst[dw * bpp], 0xEE); // padding untouched
        }
    }
    uint8_t one[3] = {1, 2, 3}, out[3];
    EXPECT_EQ(gImageFile.QuickRotateImage(one, 1, 1, 3, out, 3, 3, 3, 0), 0); // no such turn
}

TEST_F(ImageFile, ResizeAveragesAndInterpolates)
{
    // 4 x 2 to 2 x 1: each output pixel is the rounded mean of a 2 x 2 block
    uint8_t src[24], dst[6];
    // The largest value is 23 x 10 = 230, so none wraps around in a byte.
    for (int i = 0; i < 24; i++)
        src[i] = (uint8_t)(i * 10);
    ASSERT_EQ(gImageFile.ResizeImage(src, 4, 2, 12, dst, 2, 1, 6, 3, 16, 0), 1);
    for (int x = 0; x < 2; x++)
        for (int c = 0; c < 3; c++) {
            // The two neighbours in the top row and the two below them. For the first output value
            // they are 0, 30, 120 and 150, so (300 + 2) / 4 = 75.
            int a = src[x * 6 + c], b = src[x * 6 + 3 + c], d = src[12 + x * 6 + c], e = src[12 + x * 6 + 3 + c];
            EXPECT_EQ(dst[x * 3 + c], (a + b + d + e + 2) / 4);
        }
    // 2 x 1 to 4 x 1: linear between the pixel centres, the ends held
    uint8_t two[6] = {0, 100, 200, 200, 100, 0}, four[12];
    ASSERT_EQ(gImageFile.ResizeImage(two, 2, 1, 6, four, 4, 1, 12, 3, 16, 0), 1);
    // The four output centres lie at -0.25, 0.25, 0.75 and 1.25 in terms of the source pixels. The
    // outer two take the end values, the inner two are mixed 3:1 and 1:3, so the first channel
    // from 0 to 200 gives 0, 50, 150 and 200.
    const uint8_t want[12] = {0, 100, 200, 50, 100, 150, 150, 100, 50, 200, 100, 0};
    EXPECT_EQ(Bytes(four, four + 12), Bytes(want, want + 12));
    // 16 bits, odd ratios both ways: a flat image stays flat; the row length may be
    // given as three times the width
    for (auto size : {std::pair<int, int>{3, 11}, {13, 2}, {7, 5}}) {
        std::vector<uint16_t> flat(7 * 5 * 3, 54321), out(size.first * size.second * 3, 0);
        // The row length here is 21, the number of values, although a row has 42 bytes. The sizes
        // shrink one side while stretching the other, or leave one as it is, and weights that did
        // not add up to one would change the flat value.
        ASSERT_EQ(gImageFile.ResizeImage(flat.data(), 7, 5, 7 * 3, out.data(), size.first, size.second,
                                         size.first * 3, 3, 16, 1), 1);
        for (uint16_t v : out)
            ASSERT_EQ(v, 54321);
    }
    // the same size copies
    Image p = qvfix::Pattern16(9, 7, 1);
    std::vector<uint16_t> copy(p.px.size());
    // Here the row length is given in bytes, 9 x 3 x 2 = 54, so both ways of stating it are
    // covered.
    ASSERT_EQ(gImageFile.ResizeImage(p.px.data(), 9, 7, 54, copy.data(), 9, 7, 54, 3, 16, 1), 1);
    EXPECT_EQ(copy, p.px);
    EXPECT_EQ(gImageFile.ResizeImage(src, 4, 2, 12, dst, 0, 1, 6, 3, 16, 0), 0);
}

TEST_F(ImageFile, DrawRGBPaintsRowsIntoADeviceContext)
{
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 8;
    // A negative height puts the top row first in memory, so the check below can find pixel x, y
    // at (y * 8 + x) * 4.
    bmi.bmiHeader.biHeight = -6;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    // A known grey around the picture shows whether pixels outside its rectangle were touched.
    memset(bits, 0x40, 8 * 6 * 4);
    Image im = qvfix::Pattern8(3, 2, 4);
    Bytes rgb = im.Bytes8();
    rgb.resize(3 * 3 * 2 + 7); // rows given with padding
    // Two rows of 9 bytes, placed at 0 and 11. The row length of 11 is not a multiple of 4, which
    // GDI's own bitmaps need, so DrawRGB has to cope with rows it cannot pass on as they are.
    Bytes padded(2 * 11, 0);
    memcpy(&padded[0], &rgb[0], 9);
    memcpy(&padded[11], &rgb[9], 9);
    ASSERT_EQ(gImageFile.DrawRGB(dc, padded.data(), 3, 2, 11, 2, 1, 0), 1);
    // GDI may hold drawing calls back in a batch; they have to be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    const uint8_t *p = (const uint8_t *)bits;
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++) {
            const uint8_t *q = p + (y * 8 + x) * 4; // B G R x
            // The picture of 3 x 2 pixels is drawn at 2, 1 and so covers columns 2 to 4 and rows 1
            // and 2.
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(q[2 - c], inside ? im.At(x - 2, y - 1, c) : 0x40) << x << "," << y;
        }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one is put
    // back first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

// ---------------------------------------------------------------- metafiles
TEST_F(ImageFile, MetafilesAreDrawnOnTheBackground)
{
    // an enhanced metafile 40 x 20 mm whose left half is red
    HDC ref = GetDC(nullptr);
    // Drawing into the metafile uses device pixels while its frame is given in hundredths of a
    // millimetre, so 40 mm are converted with the screen's own figures. On a screen of 1920 pixels
    // and 480 mm that is 160 pixels.
    int pxW = 40 * GetDeviceCaps(ref, HORZRES) / GetDeviceCaps(ref, HORZSIZE);
    int pxH = 20 * GetDeviceCaps(ref, VERTRES) / GetDeviceCaps(ref, VERTSIZE);
    ReleaseDC(nullptr, ref);
    RECT frame = {0, 0, 4000, 2000};
    std::string emfPath = dir.File("m.emf");
    HDC mdc = CreateEnhMetaFileA(nullptr, emfPath.c_str(), &frame, nullptr);
    ASSERT_NE(mdc, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT left = {0, 0, pxW / 2, pxH};
    FillRect(mdc, &left, red);
    // Closing completes the file on disk. Deleting the handle then frees it and leaves the file in
    // place.
    DeleteEnhMetaFile(CloseEnhMetaFile(mdc));

    // a placeable Windows metafile, 2 x 1 inches, with its left half red
    HDC wdc = CreateMetaFileA(nullptr);
    SetMapMode(wdc, MM_ANISOTROPIC);
    SetWindowOrgEx(wdc, 0, 0, nullptr);
    SetWindowExtEx(wdc, 200, 100, nullptr);
    SelectObject(wdc, red);
    SelectObject(wdc, GetStockObject(NULL_PEN));
    // Without a pen a rectangle comes out one unit smaller at the right and the bottom, so 101 is
    // needed to cover the 100 units of the left half.
    Rectangle(wdc, 0, 0, 101, 101);
    HMETAFILE hmf = CloseMetaFile(wdc);
    UINT n = GetMetaFileBitsEx(hmf, 0, nullptr);
    // The first 22 bytes are left free for the placeable header, which Windows does not include in
    // the metafile's own bits.
    Bytes wmf(22 + n);
    GetMetaFileBitsEx(hmf, n, &wmf[22]);
    DeleteMetaFile(hmf);
    // Eleven 16-bit words: the two-word key, a handle, the box 0, 0, 200, 100, the 100 units per
    // inch that make it 2 x 1 inches, two reserved words and the checksum. The checksum is the XOR
    // of the ten words before it, here 0x57D9.
    uint16_t hdr[11] = {0xCDD7, 0x9AC6, 0, 0, 0, 200, 100, 100, 0, 0, 0};
    for (int i = 0; i < 10; i++)
        hdr[10] ^= hdr[i];
    memcpy(wmf.data(), hdr, 22);
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("m.wmf"), wmf));
    DeleteObject(red);

    for (const char *name : {"m.emf", "m.wmf"}) {
        std::string path = dir.File(name);
        Is5Source *s = gImageFile.OpenFileSource(path.c_str());
        EXPECT_EQ(gImageFile.GuessFileType(s), name[2] == 'e' ? IS5_KIND_EMF : IS5_KIND_WMF);
        gImageFile.CloseSource(s);
        // With two background colours the right half has to follow the argument; a fixed white
        // would pass the first round and fail the second.
        for (COLORREF bg : {RGB(255, 255, 255), RGB(0, 0, 255)}) {
            int w = 0, h = 0;
            uint8_t *p = (uint8_t *)gImageFile.ReadMetafileToRGB(path.c_str(), &w, &h, 1024, 1024, bg, 1);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_EQ(w, 1024) << name;
            // The picture is twice as wide as high, so fitting it into 1024 x 1024 gives about 512
            // rows. Two rows are allowed for rounding the metafile's size to whole pixels.
            EXPECT_NEAR(h, 512, 2) << name; // the picture's proportions
            // Samples from the middle row at a quarter and at three quarters of the width, columns
            // 256 and 768, well away from the edge between red and background.
            const uint8_t *l = p + ((size_t)(h / 2) * w + w / 4) * 3, *r = p + ((size_t)(h / 2) * w + 3 * w / 4) * 3;
            EXPECT_EQ(l[0], 255) << name;
            EXPECT_EQ(l[1], 0) << name;
            EXPECT_EQ(l[2], 0) << name;
            EXPECT_EQ(r[0], GetRValue(bg)) << name;
            EXPECT_EQ(r[1], GetGValue(bg)) << name;
            EXPECT_EQ(r[2], GetBValue(bg)) << name;
            TestFree(p);
        }
        // the exact size asked for
        int w = 0, h = 0;
        // With a last argument of 0 the proportions are given up and the picture fills the size
        // asked for; with 1, as above, that size is a box to fit into.
        void *p = gImageFile.ReadMetafileToRGB(path.c_str(), &w, &h, 300, 300, RGB(255, 255, 255), 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(w, 300);
        EXPECT_EQ(h, 300);
        TestFree(p);
        // damaged copies either draw or fail
        for (const Bytes &t : qvfix::Truncations(qvfix::ReadFileBytes(path))) {
            std::string cut = dir.File("cut.mf");
            qvfix::WriteFileBytes(cut, t);
            void *q = gImageFile.ReadMetafileToRGB(cut.c_str(), &w, &h, 64, 64, 0xFFFFFF, 1);
            if (q)
                TestFree(q);
        }
    }
    // Starts at 1 so that the zero checked below must come from the call that failed.
    int w = 1, h = 1;
    EXPECT_EQ(gImageFile.ReadMetafileToRGB(dir.File("none.emf").c_str(), &w, &h, 64, 64, 0, 1), nullptr);
    EXPECT_EQ(w, 0);
}

// --------------------------------------------------- allocation and progress
static std::vector<std::pair<int, int>> gProgress;
// The callback gets no pointer of the caller's, so the calls are collected in a global list that
// the test clears first. It returns 1 each time, and the test expects the read to run to its end.
static int OnProgress(int done, int total)
{
    gProgress.push_back({done, total});
    return 1;
}

TEST_F(ImageFile, PixelBlocksComeFromTheCallerAndProgressIsReported)
{
    Image im = qvfix::Pattern8(40, 300, 1);
    ASSERT_TRUE(WriteImage(dir.File("a.png"), im, FMT_PNG, 0, nullptr));
    gProgress.clear();
    gImageFile.SetCallback(OnProgress, nullptr);
    // Taken after the file was written, so that the difference counts the blocks of this read
    // alone. Exactly one is expected, the pixel block itself.
    long before = gAllocCount;
    Image back = ReadImage(dir.File("a.png"), 24);
    EXPECT_EQ(MaxDiff(back, im), 0);
    EXPECT_EQ(gAllocCount, before + 1);
    ASSERT_GE(gProgress.size(), 2u);
    for (auto &p : gProgress)
        EXPECT_LE(p.first, p.second);
    // The last report must say that all is done, so a caller's progress display reaches its end.
    EXPECT_EQ(gProgress.back().first, gProgress.back().second);
    gImageFile.SetCallback(nullptr, nullptr);
    gProgress.clear();
    ReadImage(dir.File("a.png"), 24);
    EXPECT_TRUE(gProgress.empty());
}

// ------------------------------------------------------------ failed writes
TEST_F(ImageFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    std::string path = dir.File("keep.png");
    Bytes old = Text("the user's old file");
    ASSERT_TRUE(qvfix::WriteFileBytes(path, old));
    Image im = qvfix::Pattern8(4, 4, 1);
    Bytes px = im.Bytes8();
    struct {
        const char *what;
        // A plain function pointer, which the lambdas convert to because they capture nothing. The
        // block they are given has 4 x 4 x 3 = 48 bytes, so the cases with much larger sizes have
        // to be refused before a pixel is read.
        int (*write)(Is5Dest *, const Bytes &);
    } failing[] = {
        {"PNG at 12 bits", [](Is5Dest *d, const Bytes &p) { return gImageFile.WritePNG(d, p.data(), 4, 4, 12, 12, 2, nullptr); }},
        {"TIFF with JBIG", [](Is5Dest *d, const Bytes &p) { return gImageFile.WriteTIFF(d, p.data(), 4, 4, 24, 12, 34661, nullptr); }},
        {"PSD too wide", [](Is5Dest *d, const Bytes &p) { return gImageFile.WritePSD(d, p.data(), 40000, 1, 24, 0); }},
        {"JPEG without pixels", [](Is5Dest *d, const Bytes &) { return gImageFile.WriteJPG(d, nullptr, 4, 4, 24, 12, 90, nullptr); }},
        {"too large", [](Is5Dest *d, const Bytes &p) { return gImageFile.WriteTIFF(d, p.data(), 100000, 100000, 24, 0, 1, nullptr); }},
    };
    for (auto &f : failing) {
        Is5Dest *d = gImageFile.OpenFileDest(path.c_str(), 0);
        // Opening succeeds in these cases and the failure comes from the writer. CloseDest then
        // has to drop the new file and leave the old one, which the next two checks confirm.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(f.write(d, px), 0) << f.what;
        gImageFile.CloseDest(d);
        EXPECT_EQ(qvfix::ReadFileBytes(path), old) << f.what;
        EXPECT_EQ(dir.List(), std::vector<std::string>{"keep.png"}) << f.what;
    }
    // a read-only file is not replaced
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(WriteImage(path, im, FMT_PNG, 0, nullptr));
    EXPECT_EQ(qvfix::ReadFileBytes(path), old);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"keep.png"});
    // Made writable again, as the write that follows would otherwise be refused as well.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // a write that succeeds replaces it
    EXPECT_TRUE(WriteImage(path, im, FMT_PNG, 0, nullptr));
    EXPECT_EQ(MaxDiff(ReadImage(path, 24), im), 0);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"keep.png"});
    // no folder, no target
    EXPECT_EQ(gImageFile.OpenFileDest(dir.File("no\\such\\folder.png").c_str(), 0), nullptr);
}

// ------------------------------------------------------------------- limits
TEST_F(ImageFile, HugeDimensionsAreRefusedBeforeAnyPixelBlock)
{
    std::vector<std::pair<std::string, Bytes>> files;
    {   // BMP 100000 x 100000
        // Width and height are little-endian: 0xA0, 0x86, 1, 0 is 0x000186A0 = 100000. The pixels
        // would start at byte 54, after the two headers, and the next line adds just 64 bytes for
        // them.
        Bytes b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0xA0, 0x86, 1, 0, 0xA0, 0x86, 1, 0, 1, 0, 24, 0};
        b.resize(54 + 64, 0);
        files.push_back({"huge.bmp", b});
    }
    {   // PNG 70000 x 70000
        Image im = qvfix::Pattern8(2, 2, 1);
        ASSERT_TRUE(WriteImage(dir.File("small.png"), im, FMT_PNG, 0, nullptr));
        Bytes p = qvfix::ReadFileBytes(dir.File("small.png"));
        const uint8_t dims[8] = {0, 1, 0x11, 0x70, 0, 1, 0x11, 0x70};
        // The width is at byte 16, after the 8 bytes of the signature and the length and type of
        // IHDR; the height follows. 0x00011170 is 70000.
        memcpy(&p[16], dims, 8);
        // The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and
        // is stored at 29 with the high byte first. Without a new one the file would be refused
        // for its checksum and the size would go untested.
        uint32_t crc = qvfix::Crc32(&p[12], 17);
        p[29] = (uint8_t)(crc >> 24);
        p[30] = (uint8_t)(crc >> 16);
        p[31] = (uint8_t)(crc >> 8);
        p[32] = (uint8_t)crc;
        files.push_back({"huge.png", p});
    }
    {   // TIFF 1000000 x 1000000 (width and height are LONG values)
        Image im = qvfix::Pattern8(2, 2, 1);
        Bytes t = qvfix::MakeTiff(im, false, 2, {});
        // Looks for the little-endian directory entries of tags 256 and 257, width and height,
        // with type 4 (LONG). The value is 8 bytes into the 12-byte entry, and 40 42 0F 00 is
        // 1000000.
        for (size_t i = 8; i + 12 <= t.size(); i++)
            if ((t[i] == 0 && t[i + 1] == 1 && t[i + 2] == 4) || (t[i] == 1 && t[i + 1] == 1 && t[i + 2] == 4)) {
                t[i + 8] = 0x40; t[i + 9] = 0x42; t[i + 10] = 0x0F; t[i + 11] = 0; // 1000000
            }
        files.push_back({"huge.tif", t});
    }
    {   // PSD 30001 x 2
        Bytes p = qvfix::PsdFixtures()[0].file;
        // Bytes 18 to 21 of the PSD header hold the width with the high byte first. 0x7531 is
        // 30001, one more than the format's limit of 30000.
        p[18] = 0; p[19] = 0; p[20] = 0x75; p[21] = 0x31;
        files.push_back({"wide.psd", p});
    }
    {   // TGA 65535 x 65535 with a few bytes of pixels
        // An 18-byte header for uncompressed colour, with the width at byte 12 and the height at
        // byte 14, followed by a single pixel.
        Bytes t = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 24, 0, 1, 2, 3};
        files.push_back({"huge.tga", t});
    }
    {   // JPEG whose frame says 65000 x 65000
        ASSERT_TRUE(WriteImage(dir.File("small.jpg"), qvfix::Pattern8(8, 8, 1), FMT_JPEG, 90, nullptr));
        Bytes j = qvfix::ReadFileBytes(dir.File("small.jpg"));
        for (size_t i = 2; i + 9 < j.size(); i++)
            if (j[i] == 0xFF && (j[i + 1] == 0xC0 || j[i + 1] == 0xC1 || j[i + 1] == 0xC2)) {
                // After the marker come two bytes of length and one of precision, then the height
                // and the width, high byte first. 0xFDE8 is 65000.
                j[i + 5] = 0xFD; j[i + 6] = 0xE8; j[i + 7] = 0xFD; j[i + 8] = 0xE8;
                break;
            }
        files.push_back({"huge.jpg", j});
    }
    for (auto &f : files) {
        std::string path = dir.File(f.first);
        ASSERT_TRUE(qvfix::WriteFileBytes(path, f.second));
        // ReadImage gives width 0 for each refusal, early or late. The counter shows the
        // difference: it must not move at either depth.
        long before = gAllocCount;
        for (int bits : {24, 48}) {
            Image im = ReadImage(path, bits);
            EXPECT_EQ(im.w, 0) << f.first;
        }
        EXPECT_EQ(gAllocCount, before) << f.first << ": a pixel block was asked for";
    }
}

// ------------------------------------------------------------ hostile files
// Pixels of an 8-bit run-length BMP by palette index (RleBmp: 0 black, 1 red, 2 green,
// 3 blue), top row first.
static Image FromIndexRows(int w, const std::vector<std::vector<int>> &rows)
{
    static const uint16_t colours[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    Image im;
    im.w = w;
    im.h = (int)rows.size();
    // The rows must have w entries each and come in reading order, top row first, while the
    // streams of the cases start with the bottom row.
    for (const auto &row : rows)
        for (int i : row)
            im.px.insert(im.px.end(), colours[i], colours[i] + 3);
    return im;
}

TEST_F(ImageFile, RunLengthBmpWritesOnlyInsideItsImage)
{
    struct Case {
        const char *what;
        int w;
        Bytes stream; // rows from the bottom up
        std::vector<std::vector<int>> rows; // expected indices, top row first; none: refused
    } cases[] = {
        // row 0 (bottom): two red; a delta of 1 right and 1 up lands on column 3 of row 1:
        // one green; end of row; row 2: blue, red, green stored as they are; end of image
        {"runs, delta, stored indices", 4,
         {2, 1, 0, 2, 1, 1, 1, 2, 0, 0, 0, 3, 3, 1, 2, 0, 0, 1},
         {{3, 1, 2, 0}, {0, 0, 0, 2}, {1, 1, 0, 0}}},
        {"a run past the row's end is cut there", 4, {6, 1, 0, 0, 1, 3, 0, 1}, {{3, 0, 0, 0}, {1, 1, 1, 1}}},
        {"rows not reached keep index 0", 2, {2, 2, 0, 1}, {{0, 0}, {0, 0}, {2, 2}}},
        {"the last row's end needs no end mark", 2, {2, 3, 0, 0}, {{3, 3}}},
        {"a delta past the row's end", 4, {2, 1, 0, 2, 3, 0, 0, 1}, {}},
        {"a delta past the last row", 4, {0, 2, 0, 2, 0, 1}, {}},
        {"data that ends before the last row", 4, {4, 1, 0, 0}, {}},
        {"stored indices cut off", 4, {0, 5, 1, 2}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Refused cases list no rows and get a height of 2. A delta of 2 rows up then leads from
        // row 0 to row 2, just outside, and a stream that ends after one row leaves the second
        // without data.
        int h = c.rows.empty() ? 2 : (int)c.rows.size();
        ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("rle.bmp"), qvfix::RleBmp(c.w, h, c.stream)));
        long before = gAllocCount;
        Image got = ReadImage(dir.File("rle.bmp"), 24);
        if (c.rows.empty()) {
            EXPECT_EQ(got.w, 0);
            EXPECT_EQ(gAllocCount, before) << "refused before the image was allocated";
        } else {
            EXPECT_EQ(MaxDiff(got, FromIndexRows(c.w, c.rows)), 0);
        }
    }
    // 8.4 million delta escapes of 255 columns carried a 32-bit column past 2^31, and the
    // next pixel was written 2 GiB before the image: now the first one is refused
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("overflow.bmp"), qvfix::RleDeltaOverflowBmp(8421600)));
    // The numbers behind this file: 8,421,600 x 255 = 2,147,508,000 columns, a little above 2^31 =
    // 2,147,483,648.
    long before = gAllocCount;
    for (int bits : {24, 48})
        EXPECT_EQ(ReadImage(dir.File("overflow.bmp"), bits).w, 0);
    EXPECT_EQ(gAllocCount, before);
}

TEST_F(ImageFile, ExifEntriesThatShareTheirBytesAreCopiedOnce)
{
    // 5 directories of 4,096 Make entries that all point at one value of a million bytes:
    // copying each would take 20 GiB; Make is read once
    const uint32_t valueBytes = 1000000;
    Bytes block = qvfix::ExifAmplification(4096, valueBytes, false, 5);
    Image im = qvfix::Pattern8(3, 2, 4);
    ASSERT_TRUE(WriteImage(dir.File("p.png"), im, FMT_PNG, 0, nullptr));
    Bytes png = qvfix::ReadFileBytes(dir.File("p.png"));
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("amp.png"), qvfix::InsertPngChunk(png, "eXIf", block)));
    // An EXIF block is itself laid out as a TIFF file, so the same bytes serve as a PNG chunk and
    // as a file of their own.
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("amp.tif"), block));
    for (const char *name : {"amp.png", "amp.tif"}) {
        SCOPED_TRACE(name);
        Bytes make = ExifValue(dir.File(name), 271);
        ASSERT_EQ(make.size(), valueBytes + 1) << "the text and its terminating zero";
        EXPECT_EQ(make[0], 'A');
        EXPECT_EQ(make.back(), 0);
        // This block was built without Model entries, so tag 272 has to be absent even though Make
        // is found.
        EXPECT_TRUE(ExifValue(dir.File(name), 272).empty());
    }
    EXPECT_EQ(MaxDiff(ReadImage(dir.File("amp.png"), 24), im), 0);
    // Make and Model over the same million bytes need twice what the block holds: refused
    block = qvfix::ExifAmplification(4096, valueBytes, true, 1);
    ASSERT_TRUE(qvfix::WriteFileBytes(dir.File("amp2.png"), qvfix::InsertPngChunk(png, "eXIf", block)));
    EXPECT_TRUE(ExifValue(dir.File("amp2.png"), 271).empty());
    EXPECT_EQ(MaxDiff(ReadImage(dir.File("amp2.png"), 24), im), 0) << "the pixels still read";
}

TEST_F(ImageFile, FilesTooShortForTheirImageFailBeforeAllocatingIt)
{
    std::vector<std::pair<std::string, Bytes>> files = {
        {"short.bmp", qvfix::ShortRleBmp()},    // 148 bytes for 8288 x 29293 pixels
        {"short.tif", qvfix::ShortCmykTiff()},  // 1 GiB strip, 1,000 bytes of it
    };
    // Confirms that the fixture is as small as the test needs: at 24 bits its 8288 x 29293 pixels
    // would take about 728 million bytes.
    EXPECT_EQ(files[0].second.size(), 148u);
    {   // a JPEG whose frame says 12000 x 12000 with the data of 16 x 16 pixels
        ASSERT_TRUE(WriteImage(dir.File("small.jpg"), qvfix::Gradient8(16, 16), FMT_JPEG, 90, nullptr));
        Bytes j = qvfix::ReadFileBytes(dir.File("small.jpg"));
        for (size_t i = 2; i + 9 < j.size(); i++)
            if (j[i] == 0xFF && (j[i + 1] == 0xC0 || j[i + 1] == 0xC1 || j[i + 1] == 0xC2)) {
                // 0x2EE0 is 12000, written as height and then width. The pixels would take 432
                // million bytes, while the file holds the data of a picture of 16 x 16.
                j[i + 5] = 0x2E; j[i + 6] = 0xE0; j[i + 7] = 0x2E; j[i + 8] = 0xE0;
                break;
            }
        files.push_back({"short.jpg", j});
    }
    for (auto &f : files) {
        SCOPED_TRACE(f.first);
        std::string path = dir.File(f.first);
        ASSERT_TRUE(qvfix::WriteFileBytes(path, f.second));
        long before = gAllocCount;
        for (int bits : {24, 48})
            EXPECT_EQ(ReadImage(path, bits).w, 0);
        EXPECT_EQ(gAllocCount, before) << "a pixel block was asked for";
    }
}

// Long paths: built and listed through the wide functions with the \\?\ prefix, which
// take any length, while the library gets the path as the programs pass it.
static std::wstring Wide(const std::string &s) { return std::wstring(s.begin(), s.end()); }

// Returns the names in a folder without "." and "..". A folder that cannot be opened gives an
// empty list. Names are narrowed character by character, which keeps the plain ASCII names used
// here.
static std::vector<std::string> LongFolderList(const std::string &folder)
{
    std::vector<std::string> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((L"\\\\?\\" + Wide(folder) + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    do {
        std::wstring n = fd.cFileName;
        if (n != L"." && n != L"..")
            out.push_back(std::string(n.begin(), n.end()));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

TEST_F(ImageFile, SavesToLongPathsSucceedOrLeaveNoTemporaryFile)
{
    Image im = qvfix::Pattern8(6, 4, 3);
    Bytes old = Text("the user's old file");
    int saved = 0, refused = 0;
    for (size_t total = 250; total <= 259; total++) {
        // a name of 12 characters leaves room for the 10 of the temporary name; one of 5
        // does not beyond a total of 254
        for (size_t nameLength : {12, 5}) {
            SCOPED_TRACE(std::to_string(total) + " characters, name of " + std::to_string(nameLength));
            // A path may have 259 characters before its zero. For a total of 254 and a name of 5
            // the folder has 248, and with the separator and a temporary name of 10 that makes
            // 259, which fits; at 255 it is one too many. With a name of 12 even a total of 259
            // needs just 246 + 1 + 10 = 257.
            size_t folderLength = total - nameLength - 1;
            std::string folder = dir.Path() + "\\";
            ASSERT_LT(folder.size(), folderLength);
            folder.append(folderLength - folder.size(), 'f');
            ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + Wide(folder)).c_str(), nullptr) ||
                        GetLastError() == ERROR_ALREADY_EXISTS);
            std::string name = std::string(nameLength - 4, 'n') + ".png";
            std::string path = folder + "\\" + name;
            ASSERT_EQ(path.size(), total);
            // First without a file at the target, then with one, as a refused save must leave the
            // folder empty in the first case and the old file unchanged in the second.
            for (bool withOld : {false, true}) {
                if (withOld) {
                    ASSERT_TRUE(qvfix::WriteFileBytes(path, old));
                }
                bool ok = WriteImage(path, im, FMT_PNG, 0, nullptr);
                std::vector<std::string> files = LongFolderList(folder);
                if (ok) {
                    saved++;
                    EXPECT_EQ(files, std::vector<std::string>{name});
                    EXPECT_EQ(MaxDiff(ReadImage(path, 24), im), 0);
                } else {
                    refused++;
                    EXPECT_EQ(files, withOld ? std::vector<std::string>{name} : std::vector<std::string>{})
                        << "a temporary file was left behind";
                    if (withOld) {
                        EXPECT_EQ(qvfix::ReadFileBytes(path), old);
                    }
                    EXPECT_TRUE(nameLength == 5 && total > 254) << "this path leaves room";
                }
                // The next round expects to start without a file, and the folder can be removed
                // only when it is empty.
                DeleteFileW((L"\\\\?\\" + Wide(path)).c_str());
            }
            RemoveDirectoryW((L"\\\\?\\" + Wide(folder)).c_str());
        }
    }
    // Ten totals, two names and two rounds make 40 saves. The short name does not fit for the five
    // totals from 255 to 259, twice each, which gives 10 refusals and leaves 30 that succeed.
    EXPECT_EQ(refused, 10);
    EXPECT_EQ(saved, 30);
}

// ----------------------------------------------------------- reasons of failure
static std::string Reason(int language)
{
    char text[300];
    // GetLastError returns the length of the whole text, which equals the length received here
    // because the buffer is large enough for the texts tested. Language 0 is English and 1 is
    // German.
    int n = gImageFile.GetLastError(language, text, sizeof text);
    EXPECT_EQ(n, (int)strlen(text));
    return text;
}

TEST_F(ImageFile, AFileThatIsRefusedSaysWhyInEnglishAndGerman)
{
    // a JPEG whose frame says 12 bits per sample
    ASSERT_TRUE(WriteImage(dir.File("eight.jpg"), qvfix::Gradient8(16, 16), FMT_JPEG, 90, nullptr));
    Bytes j12 = qvfix::ReadFileBytes(dir.File("eight.jpg"));
    for (size_t i = 2; i + 4 < j12.size(); i++)
        if (j12[i] == 0xFF && j12[i + 1] == 0xC0) {
            // The precision byte follows the marker and the two bytes of length. The rest of the
            // file keeps its 8-bit data, so the refusal must come from the frame header.
            j12[i + 4] = 12;
            break;
        }
    struct Case {
        const char *name;
        Bytes file;
        // The German texts are single-byte, with \xFC for the u umlaut and \xDF for the sharp s.
        // Where a letter from a to f follows such an escape the literal has to be split, or the
        // letter would be read as another hex digit.
        const char *english, *german;
    } cases[] = {
        {"float.tif", qvfix::FloatTiff(), "32-bit floating-point TIFF is not supported",
         "TIFF mit 32-Bit-Gleitkommawerten wird nicht unterst\xFCtzt"},
        {"large.psd", qvfix::PsbFile(), "PSD large-document format is not supported",
         "Das PSD-Gro\xDF" "format (PSB) wird nicht unterst\xFCtzt"},
        {"lab.psd", qvfix::LabPsd(), "Lab PSD is not supported", "PSD im Lab-Modus wird nicht unterst\xFCtzt"},
        {"twelve.jpg", j12, "12-bit JPEG is not supported", "JPEG mit 12 Bit wird nicht unterst\xFCtzt"},
        {"text.txt", Text("not an image at all"), "The file is not in an image format the program reads",
         "Die Datei ist in keinem Bildformat, das das Programm liest"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File(c.name);
        ASSERT_TRUE(qvfix::WriteFileBytes(path, c.file));
        Is5Source *s = gImageFile.OpenFileSource(path.c_str());
        ASSERT_NE(s, nullptr);
        int kind = gImageFile.GuessFileType(s);
        int w = 0, h = 0;
        void *px = nullptr;
        // The guess leaves the position at the start, so the reader can follow without a seek. The
        // text file matches no case and is not read at all; its reason has to come from the guess
        // itself.
        switch (kind) {
        case IS5_KIND_TIFF: px = gImageFile.ReadTIFF(s, &w, &h, 48); break;
        case IS5_KIND_PSD: px = gImageFile.ReadPSD(s, &w, &h, 24); break;
        case IS5_KIND_JPEG: px = gImageFile.ReadJPG(s, &w, &h, 24); break;
        default: break;
        }
        EXPECT_EQ(px, nullptr);
        // Asking twice in a row shows that fetching the reason does not clear it. The next library
        // call does, here the Seek below.
        EXPECT_EQ(Reason(0), c.english);
        EXPECT_EQ(Reason(1), c.german);
        // the next call starts without a reason
        gImageFile.Seek(s, 0, 0);
        EXPECT_EQ(Reason(0), "");
        gImageFile.CloseSource(s);
    }
    // a file that does not exist; a buffer too small gets what fits, and the whole length
    EXPECT_EQ(gImageFile.OpenFileSource(dir.File("missing.png").c_str()), nullptr);
    // Room for 8 characters and the zero. The return value is still 23, the length of the whole
    // sentence, so a caller can tell that the text was cut and how much space it needs.
    char small[9];
    EXPECT_EQ(gImageFile.GetLastError(0, small, sizeof small), (int)strlen("The file does not exist"));
    EXPECT_STREQ(small, "The file");
    EXPECT_EQ(Reason(1), "Die Datei ist nicht vorhanden");
    // a file that reads leaves none
    ASSERT_TRUE(WriteImage(dir.File("fine.png"), qvfix::Pattern8(3, 3, 1), FMT_PNG, 0, nullptr));
    EXPECT_EQ(ReadImage(dir.File("fine.png"), 24).w, 3);
    EXPECT_EQ(Reason(0), "");
}
