// Every reader of the library over the test images of the outside libraries' source
// packages (PNG suite with its broken files, libtiff's images with IFD loops, the
// JPEG test images, Little CMS's profiles), over the test fixtures, and over
// truncated and damaged copies of all of them: each either reads or fails, and
// the process survives.
#include "test_support.h"

#include <cstring>

using namespace qvtest;

namespace {

struct Counts {
    int files = 0, images = 0;
};

// Runs every entry point that takes a file over one file.
void EveryReader(const std::string &path, Counts &n)
{
    n.files++;
    Is5Source *s = gImageFile.OpenFileSource(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    gImageFile.GuessFileType(s);
    Is5GetDimsFn dims[] = {gImageFile.GetBMPDims, gImageFile.GetJPGDims, gImageFile.GetPNGDims,
                           gImageFile.GetTIFFDims, gImageFile.GetPSDDims};
    for (Is5GetDimsFn d : dims) {
        int w, h, bits;
        Is5Resolution r;
        gImageFile.Seek(s, 0, 0);
        d(s, &w, &h, &bits, &r);
    }
    Is5ReadImageFn readers[] = {gImageFile.ReadBMP, gImageFile.ReadJPG, gImageFile.ReadPNG, gImageFile.ReadPCX,
                                gImageFile.ReadTIFF, gImageFile.ReadPSD, gImageFile.ReadTGA};
    for (Is5ReadImageFn read : readers) {
        for (int bits : {24, 48}) {
            gImageFile.Seek(s, 0, 0);
            int w = -1, h = -1;
            void *p = read(s, &w, &h, bits);
            if (p) {
                EXPECT_GT(w, 0) << path;
                EXPECT_GT(h, 0) << path;
                EXPECT_LE((uint64_t)w * h, (uint64_t)IS5_MAX_PIXELS) << path;
                n.images++;
                TestFree(p);
            } else {
                EXPECT_EQ(w, 0) << path;
                EXPECT_EQ(h, 0) << path;
            }
        }
    }
    gImageFile.Seek(s, 0, 0);
    int w, h;
    if (void *p = gImageFile.ReadPCD(s, &w, &h, 24, 5))
        TestFree(p);
    HGLOBAL g = nullptr;
    unsigned size = 0;
    gImageFile.Seek(s, 0, 0);
    if (gImageFile.GetICCProfile(s, 0, &g, &size, 0)) {
        EXPECT_GE(size, 128u) << path;
        GlobalFree(g);
    }
    for (unsigned tag : {700u, 34377u, 34675u}) {
        gImageFile.Seek(s, 0, 0);
        if (gImageFile.GetTIFFBinaryTag(s, 0, tag, &g, &size))
            GlobalFree(g);
    }
    gImageFile.Seek(s, 0, 0);
    if (Is5ExifReader *r = gImageFile.EXIFCreateReader(s, 0, 0)) {
        for (unsigned tag : {274u, 271u, 272u, 34855u, 40961u, 282u})
            if (HGLOBAL v = gImageFile.EXIFGetTagData(r, tag, 63, nullptr, nullptr))
                GlobalFree(v);
        gImageFile.EXIFDestroyReader(r);
    }
    gImageFile.Seek(s, 0, 0);
    gImageFile.ReadJPGMarkers(s, 0);
    gImageFile.CloseSource(s);
    if (void *p = gImageFile.ReadMetafileToRGB(path.c_str(), &w, &h, 64, 64, 0xFFFFFF, 1))
        TestFree(p);
}

// The file itself, some of its truncated copies and a few damaged ones.
void WithDamagedCopies(const std::string &name, const Bytes &data, const TempDir &dir, Counts &n, int damaged)
{
    std::string path = dir.File("whole");
    ASSERT_TRUE(qvfix::WriteFileBytes(path, data)) << name;
    {
        SCOPED_TRACE(name);
        EveryReader(path, n);
    }
    std::vector<Bytes> cuts = qvfix::Truncations(data);
    for (size_t i = 0; i < cuts.size(); i += 2) {
        SCOPED_TRACE(name + " cut at " + std::to_string(cuts[i].size()));
        qvfix::WriteFileBytes(path, cuts[i]);
        EveryReader(path, n);
    }
    for (int m = 0; m < damaged; m++) {
        SCOPED_TRACE(name + " damaged " + std::to_string(m));
        qvfix::WriteFileBytes(path, qvfix::Mutate(data, 7000 + m, 1 + m % 5));
        EveryReader(path, n);
    }
}

class Corpus : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override { ASSERT_TRUE(UseLibrary()); }
    TempDir dir;
};

} // namespace

TEST_P(Corpus, EveryReaderReadsOrFailsCleanly)
{
    std::vector<std::string> files;
    for (const std::string &f : qvfix::CorpusFiles(QV_IMAGE_CORPUS))
        if (f.find(GetParam()) != std::string::npos)
            files.push_back(f);
    ASSERT_GE(files.size(), 5u) << "test images of " << GetParam() << " below " << QV_IMAGE_CORPUS;
    Counts n;
    for (const std::string &f : files)
        WithDamagedCopies(f, qvfix::ReadFileBytes(f), dir, n, 3);
    if (strcmp(GetParam(), "testbed") != 0) // profiles only there
        EXPECT_GT(n.images, 0);
    RecordProperty("files", n.files);
    RecordProperty("images", n.images);
}

// Little CMS's test profiles (good, malformed and too small ones) as output profiles:
// a profile is either refused at once or embedded byte for byte.
TEST(CorpusProfiles, ArePassedOnWholeOrRefused)
{
    ASSERT_TRUE(UseLibrary());
    TempDir dir;
    int profiles = 0, accepted = 0;
    Image im = qvfix::Pattern8(6, 5, 2);
    for (const std::string &f : qvfix::CorpusFiles(QV_IMAGE_CORPUS)) {
        if (f.find("testbed") == std::string::npos || f.size() < 4 || f.compare(f.size() - 4, 4, ".icc") != 0)
            continue;
        SCOPED_TRACE(f);
        profiles++;
        Bytes icc = qvfix::ReadFileBytes(f);
        for (Format fmt : {FMT_JPEG, FMT_TIFF, FMT_PSD, FMT_PNG}) {
            int ok = gImageFile.SetOutputICCProfile(icc.data(), (unsigned)icc.size(), 0);
            accepted += ok;
            std::string path = dir.File("p.img");
            ASSERT_TRUE(WriteImage(path, im, fmt, fmt == FMT_JPEG ? 90 : 1, nullptr));
            EXPECT_LE(MaxDiff(ReadImage(path, 24), im), fmt == FMT_JPEG ? 40 : 0);
            Bytes back;
            bool found = ReadProfile(path, back);
            if (!ok)
                EXPECT_FALSE(found) << fmt;
            else if (fmt != FMT_PNG || found) // libpng leaves out profiles unfit for RGB
                EXPECT_EQ(back, icc) << fmt;
        }
    }
    EXPECT_GE(profiles, 5);
    EXPECT_GT(accepted, 0);
}

INSTANTIATE_TEST_SUITE_P(SourcePackages, Corpus,
                         ::testing::Values("pngsuite", "testpngs", "test_images", "testimages", "testbed"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

TEST(CorpusFixtures, EveryReaderReadsOrFailsCleanly)
{
    ASSERT_TRUE(UseLibrary());
    TempDir dir;
    Counts n;
    for (const qvfix::Fixture &f : qvfix::AllFixtures())
        WithDamagedCopies(f.name, f.file, dir, n, 12);
    EXPECT_GT(n.images, 0);
}
