#include "render_fixture.h"

namespace {

// A 41 x 41 image with spots of radius 10: R = size min(W, H) / 10000 = 2440 * 41 / 10000.
// k = 255 / R = 25.5 per pixel. At angle 0, theta = (180 - 0) 0.01745328888888889 falls a
// hair short of pi, so a = -k dy and b = -k dx up to rounding, and d^2 at the very edge is
// a little below 65025: u = isqrt(65024) = 254 there.
class RadioraSpotMask : public LightingTest {
public:
    static const int kSize = 2440;
    void SetUp() override
    {
        LightingTest::SetUp();
        NewImage(41, 41);
        FillSource({100, 100, 100});
        cv[RC_MODE] = RDM_VIRTUAL_STUDIO;
    }
};

TEST_F(RadioraSpotMask, FullSpotRisesLinearlyFromItsCentre)
{
    SetSpot(0, 20, 20, kSize, 255);
    Render();
    EXPECT_EQ(MaskAt(20, 20), 0);
    // dy 5: a = -127.5, d^2 = 16256.25 -> isqrt(16256) = 127
    EXPECT_EQ(MaskAt(20, 25), 127);
    // dx 5: the b axis, d^2 = 100 * 16256.25 / 101 = 16095.3 -> isqrt(16095) = 126
    EXPECT_EQ(MaskAt(25, 20), 126);
    EXPECT_EQ(MaskAt(20, 30), 254);
    // the box's corner lies beyond the edge: u = isqrt(65025 + 64381) = 359, clamped to F
    EXPECT_EQ(MaskAt(30, 30), 255);
    EXPECT_EQ(MaskAt(20, 31), 255);   // outside the box
    EXPECT_EQ(GetArrayInfo(ARRAY_BLEND_MASK, ARRAYINFO_CELLBYTES), 2);
}

TEST_F(RadioraSpotMask, IntensityHardnessAndShadow)
{
    // intensity 128: 255 - (128 (255 - 127)) / 255 = 255 - 64 = 191
    SetSpot(0, 20, 20, kSize, 128);
    Render();
    EXPECT_EQ(MaskAt(20, 25), 191);
    // intensity 0 leaves F inside the spot
    SetSpot(0, 20, 20, kSize, 0);
    Render();
    EXPECT_EQ(MaskAt(20, 20), 255);
    // hardness 255: 255 - ((255 - u) 510) / 255 = 2u - 255; dy 5: -1 -> 0; dy 7: isqrt(31862) = 178 -> 101
    SetSpot(0, 20, 20, kSize, 255, 255);
    Render();
    EXPECT_EQ(MaskAt(20, 25), 0);
    EXPECT_EQ(MaskAt(20, 27), 101);
    // intensity -255: the shadow range 256..511 (centre 256, beyond the edge 511)
    SetSpot(0, 20, 20, kSize, -255);
    Render();
    EXPECT_EQ(MaskAt(20, 20), 256);
    EXPECT_EQ(MaskAt(20, 25), 383);
    EXPECT_EQ(MaskAt(30, 30), 511);
}

TEST_F(RadioraSpotMask, SixteenBitSpotsScaleByS)
{
    NewImage(41, 41, true);
    FillSource({12800, 12800, 12800});
    SetSpot(0, 20, 20, kSize, -255);
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_BLEND_MASK, ARRAYINFO_CELLBYTES), 4);
    EXPECT_EQ(MaskAt(20, 20), 256 * 128);
    EXPECT_EQ(MaskAt(20, 25), 128 * 127 + 256 * 128);
    EXPECT_EQ(MaskAt(30, 30), 511 * 128);
}

TEST_F(RadioraSpotMask, OvalityNarrowsTheSpotAcrossItsAngle)
{
    // ovality 100: d^2 = a^2 + 100 b^2, so across (dx at angle 0) one tenth of the radius
    SetSpot(0, 20, 20, kSize, 255, 0, 100, 0);
    Render();
    EXPECT_GE(MaskAt(21, 20), 254);
    EXPECT_EQ(MaskAt(22, 20), 255);
    EXPECT_EQ(MaskAt(20, 21), 25);    // dy 1: isqrt(650) = 25
    EXPECT_EQ(MaskAt(20, 29), 229);   // dy 9: isqrt(52670) = 229
    // angle 90 turns the narrow axis upright
    SetSpot(0, 20, 20, kSize, 255, 0, 100, 90);
    Render();
    EXPECT_EQ(MaskAt(21, 20), 25);
    EXPECT_GE(MaskAt(20, 21), 254);
}

TEST_F(RadioraSpotMask, SpotsCombineByProductAndFoldShadows)
{
    // half-way between two spots 10 pixels apart: u = 126 from each, (126 * 126) / 255 = 62
    SetSpot(0, 15, 20, kSize, 255);
    SetSpot(1, 25, 20, kSize, 255);
    Render();
    EXPECT_EQ(MaskAt(20, 20), 62);
    // a later spot of intensity 0 keeps the earlier values: (p * 255) / 255
    SetSpot(0, 20, 20, kSize, 255);
    SetSpot(1, 20, 20, kSize, 0);
    Render();
    EXPECT_EQ(MaskAt(20, 25), 127);
    // a shadow value enters folded: p = 767 - 383 = 384, (384 * 127) / 255 = 191
    SetSpot(0, 20, 20, kSize, -255);
    SetSpot(1, 20, 20, kSize, 255);
    Render();
    EXPECT_EQ(MaskAt(20, 25), 191);
}

TEST_F(RadioraSpotMask, SpotsOfNoSizeOrOutsideTheRectangle)
{
    // size 0: only the centre, at distance 0
    SetSpot(0, 20, 20, 0, 255);
    Render();
    EXPECT_EQ(MaskAt(20, 20), 0);
    EXPECT_EQ(MaskAt(21, 20), 255);
    EXPECT_EQ(MaskAt(20, 19), 255);
    // a box wholly outside WorkRect changes nothing
    SetSpot(0, -100, -100, kSize, 255);
    Render();
    for (int y = 0; y < 41; y += 5)
        for (int x = 0; x < 41; x += 5)
            ASSERT_EQ(MaskAt(x, y), 255);
    // a preview at zoom 2 of an 82 x 82 image: centre (20, 20) / 2 and radius
    // 2440 * 82 / (2 * 10000) = 10 in preview pixels
    fullWidth = fullHeight = 82;
    SetSpot(0, 20, 20, kSize, 255);
    Render(true, 2);
    EXPECT_EQ(MaskAt(10, 10), 0);
    EXPECT_EQ(MaskAt(10, 20), 254);
}

TEST_F(RadioraSpotMask, ReflectionFollowsTheLuminanceMaskInVirtualStudioPro)
{
    cv[RC_MODE] = RDM_VIRTUAL_STUDIO_PRO;
    cv[RC_MASK_METHOD] = MSK_BW;
    // every reflection at 100: no luminance mask, the spot as in Virtual Studio
    SetSpot(0, 20, 20, kSize, 255, 0, 0, 0, 100);
    Render();
    EXPECT_EQ(GetArrayData(ARRAY_SECOND_MASK), nullptr);
    EXPECT_EQ(MaskAt(20, 25), 127);
    // reflection 0 (w 100) over a dark mask (Threshold 255 fills 0): 255 - (255 (255 - v)) / 255 = v
    SetSpot(0, 20, 20, kSize, 255, 0, 0, 0, 0);
    cv[RC_THRESHOLD] = 255;
    Render();
    EXPECT_EQ(MaskAt(20, 25), 127);
    // over a bright mask (Threshold 0 fills F) the spot lights nothing
    cv[RC_THRESHOLD] = 0;
    Render();
    EXPECT_EQ(MaskAt(20, 20), 255);
    // reflection -100 (w 200) over the dark mask: (v 200 - 100 v) / 100 = v inside, F where
    // u reaches F
    SetSpot(0, 20, 20, kSize, 255, 0, 0, 0, -100);
    cv[RC_THRESHOLD] = 255;
    Render();
    EXPECT_EQ(MaskAt(20, 25), 127);
    EXPECT_EQ(MaskAt(30, 30), 255);
    // in Virtual Studio the reflection is ignored
    cv[RC_MODE] = RDM_VIRTUAL_STUDIO;
    cv[RC_THRESHOLD] = 0;
    SetSpot(0, 20, 20, kSize, 255, 0, 0, 0, 0);
    Render();
    EXPECT_EQ(MaskAt(20, 25), 127);
}

TEST_F(RadioraSpotMask, EveryRowReportsAndACancelEndsTheRender)
{
    SetSpot(0, 20, 20, kSize, 255);
    SetSpot(1, 10, 10, kSize, 255);
    Render();
    // pass 1 and a height per spot
    EXPECT_EQ(window.lastTotal, 41 + 2 * 41);
    EXPECT_TRUE(window.Called("ReportProgress 0 0"));
    window = FakeLightingWindow();
    window.cancelAfter = 3;
    EXPECT_EQ(Render(), 1);
    EXPECT_FALSE(window.Called("ReportProgress 0 0")) << "a cancelled render ends at once";
    EXPECT_EQ(window.texts.count(RC_RENDER_TIME), 0u);
}

}   // namespace
