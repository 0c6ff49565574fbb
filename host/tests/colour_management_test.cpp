/*
 * Pushes small RGB buffers through the display colour transform and compares the bytes that come
 * back, and reads the description texts of the built-in profiles. With the colour library present,
 * the cases cover conversions that must work and bad input that must return 0 with the pixels
 * unchanged. With QV_TEST_WITHOUT_LCMS defined, one case remains, in which the library cannot be
 * loaded.
 */
#include <gtest/gtest.h>
#include "host/colour_management.h"
#include "window_driver.h"

#include <string.h>
#include <vector>

namespace {

#ifndef QV_TEST_WITHOUT_LCMS

// Each value gives one pixel whose channels lie 37 apart modulo 256, so 200 becomes 200, 237, 18.
// The result is 8 pixels in 24 bytes.
std::vector<unsigned char> Ramp()
{
    std::vector<unsigned char> px;
    for (int v : {0, 1, 17, 64, 128, 200, 254, 255})
        for (int c = 0; c < 3; c++) px.push_back((unsigned char)((v + c * 37) % 256));
    return px;
}

TEST(ColourManagement, SrgbToSrgbKeepsThePixels)
{
    std::vector<unsigned char> src = Ramp(), dst(src.size());
    // The last argument counts pixels, not bytes, hence the division by 3.
    ASSERT_EQ(TransformForDisplay(nullptr, nullptr, 0, 0, 2, 0, src.data(), dst.data(), (int)src.size() / 3), 1);
    for (size_t i = 0; i < src.size(); i++) EXPECT_NEAR(dst[i], src[i], 1) << i;
    // with the built-in sRGB profile as the image profile, and in place
    unsigned size = 0;
    const void *srgb = LoadProfileResource("SRGB.ICM", &size);
    ASSERT_TRUE(srgb);
    std::vector<unsigned char> inPlace = src;
    // A null destination makes the transform write back into the source buffer.
    ASSERT_EQ(TransformForDisplay(nullptr, srgb, size, 0, 2, 1, inPlace.data(), nullptr, (int)src.size() / 3), 1);
    for (size_t i = 0; i < src.size(); i++) EXPECT_NEAR(inPlace[i], src[i], 1) << i;
}

TEST(ColourManagement, WideSpacesAreConverted)
{
    unsigned size = 0;
    const void *pro = LoadProfileResource("PROPHOTORGB.ICM", &size);
    ASSERT_TRUE(pro);
    // a ProPhoto mid grey stays neutral, a ProPhoto green is beyond sRGB and clips
    unsigned char px[6] = {128, 128, 128, 0, 160, 0};
    for (int bpc : {0, 1}) {
        unsigned char out[6];
        ASSERT_EQ(TransformForDisplay(nullptr, pro, size, 0, 2, bpc, px, out, 2), 1);
        EXPECT_NEAR(out[0], out[1], 1);
        EXPECT_NEAR(out[1], out[2], 1);
        EXPECT_GT(out[0], 128);        // gamma 1.8 grey is lighter in sRGB
        // Red would fall below zero for this green in sRGB, so it is held at 0.
        EXPECT_EQ(out[3], 0);
        EXPECT_GT(out[4], 160);
    }
}

TEST(ColourManagement, BuiltInProfilesAndDescriptions)
{
    struct { const char *name, *description; } rows[] = {
        {"SRGB.ICM", "sRGB"}, {"ADOBERGB.ICC", "Adobe RGB (1998)"}, {"PROPHOTORGB.ICM", "ProPhoto RGB"}};
    for (auto &r : rows) {
        unsigned size = 0;
        const void *p = LoadProfileResource(r.name, &size);
        ASSERT_TRUE(p) << r.name;
        EXPECT_GT(size, 128u);
        char out[256];
        ASSERT_EQ(GetProfileDescription(p, size, 0, out), 1);
        EXPECT_STREQ(out, r.description);
        ASSERT_EQ(GetProfileDescription(p, size, 3, out), 1);
        EXPECT_STREQ(out, "No copyright, use freely");
        ASSERT_EQ(GetProfileDescription(p, size, 9, out), 1);   // counts as the description
        EXPECT_STREQ(out, r.description);
    }
    // Starting at 7 shows that the failed lookup itself sets the size to 0.
    unsigned size = 7;
    EXPECT_EQ(LoadProfileResource("NOPROFILE.ICM", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ColourManagement, BadProfilesFailWithoutTouchingPixels)
{
    unsigned char junk[200];
    // The block is longer than the 128-byte ICC header, so it must be refused for its content and
    // not just for being short.
    memset(junk, 0x41, sizeof junk);
    unsigned char px[3] = {10, 20, 30};
    char out[256];
    EXPECT_EQ(GetProfileDescription(junk, sizeof junk, 0, out), 0);
    EXPECT_EQ(GetProfileDescription(nullptr, 0, 0, out), 0);
    EXPECT_EQ(TransformForDisplay(nullptr, junk, sizeof junk, 0, 2, 0, px, nullptr, 1), 0);
    EXPECT_EQ(TransformForDisplay(nullptr, nullptr, 0, 0, 2, 0, nullptr, nullptr, 1), 0);
    EXPECT_EQ(px[0], 10);
    // a truncated real profile
    unsigned size = 0;
    const void *adobe = LoadProfileResource("ADOBERGB.ICC", &size);
    ASSERT_TRUE(adobe);
    // The header is intact here, but the size it declares exceeds the bytes passed in.
    EXPECT_EQ(TransformForDisplay(nullptr, adobe, size / 3, 0, 2, 0, px, nullptr, 1), 0);
    EXPECT_EQ(px[2], 30);
}

TEST(ColourManagement, MonitorWithoutProfileFails)
{
    // The "x" makes the empty string below prove that the failed call clears the buffer. Where a
    // monitor profile does exist, the body is skipped and the test passes without checking
    // anything.
    char path[MAX_PATH] = "x";
    // the test display names no monitor profile: the transform fails and leaves the pixels
    if (!GetMonitorProfilePath(nullptr, path)) {
        EXPECT_STREQ(path, "");
        unsigned char px[3] = {1, 2, 3};
        EXPECT_EQ(TransformForDisplay(nullptr, nullptr, 0, 1, 2, 0, px, nullptr, 1), 0);
        EXPECT_EQ(px[1], 2);
    }
}

#else

TEST(ColourManagement, MissingLibraryIsReportedOnce)
{
    // The answerer has to exist before the first call, because the message box waits for an
    // answer.
    testdriver::MessageBoxAnswerer answer(IDOK);
    unsigned char px[3] = {1, 2, 3};
    EXPECT_EQ(LoadLcms(), 0);
    EXPECT_EQ(TransformForDisplay(nullptr, nullptr, 0, 0, 2, 0, px, nullptr, 1), 0);
    char out[256];
    EXPECT_EQ(GetProfileDescription(px, 3, 0, out), 0);
    auto seen = answer.Seen();
    // Three calls need the library, but only the first failure may show a box.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Could not load lcms2.dll.");
}

#endif

} // namespace
