/*
 * Checks tone curves from control points to finished lookup tables. Points live in a numbered
 * array slot, addressed by index, coordinate and curve; BuildCurveTable turns one curve into a
 * table row, and ApplyCurveAdjustments then alters such a row in place. The editing functions
 * sort, add, delete and find points in the same slot, while the caller keeps the point count and
 * the selection and passes them in. Whole tables are compared through probes at chosen inputs plus
 * one weighted sum.
 */
#include "algorithms_fixture.h"
#include "imaging/curves.h"

namespace {

struct CurvesTest : AlgorithmsTest {
    // Array slot numbers. The tests allocate the first, second and fourth themselves; kTmp is only
    // handed to ApplyCurveAdjustments and is not allocated here.
    static const int kPoints = 20, kTable = 21, kTmp = 22, kLut = 23;

    // Writes the points of one curve into the shared slot, which is allocated on first use with
    // room for 16 points, 2 coordinates and 3 curves. Later calls overwrite only the cells they
    // need, so a shorter list leaves old points behind it, and the count given to the tested
    // function decides what is read.
    void SetPoints(int curve, const std::vector<std::pair<int, int>> &pts)
    {
        if (!GetArrayData(kPoints)) {
            ASSERT_TRUE(AllocArray(kPoints, 16, 2, 3, CELL_I32));
        }
        for (size_t i = 0; i < pts.size(); i++) {
            PutArrayCell(kPoints, (int)i, 0, curve, pts[i].first);
            PutArrayCell(kPoints, (int)i, 1, curve, pts[i].second);
        }
    }
    std::vector<std::pair<int, int>> Points(int curve, int count)
    {
        std::vector<std::pair<int, int>> v;
        for (int i = 0; i < count; i++) v.push_back({GetArrayCell(kPoints, i, 0, curve), GetArrayCell(kPoints, i, 1, curve)});
        return v;
    }
    // n is the last index, not the length: 255 returns 256 values.
    std::vector<int> TableRow(int slot, int row, int n)
    {
        std::vector<int> v;
        for (int j = 0; j <= n; j++) v.push_back(GetArrayCell(slot, j, row, 0));
        return v;
    }
    // Condenses a table into one number. The weight i + 1 makes the position count, so swapping
    // two unequal entries changes the sum, and an error of one at index i shifts it by i + 1. The
    // identity over 0..255 gives 5592320, a useful reference for the sums below.
    static int64_t Weighted(const std::vector<int> &t)
    {
        int64_t s = 0;
        for (size_t i = 0; i < t.size(); i++) s += (int64_t)(i + 1) * t[i];
        return s;
    }
};

TEST_F(CurvesTest, TwoEndPointsGiveTheIdentity)
{
    // Source curve 1 and target row 2 differ on purpose, so mixing up the two indices would show.
    SetPoints(1, {{0, 0}, {255, 255}});
    ASSERT_TRUE(AllocArray(kTable, 256, 3, 1, CELL_U8));
    ASSERT_EQ(BuildCurveTable(kPoints, 1, 2, kTable, 2, 255), 1);
    for (int j = 0; j <= 255; j++) ASSERT_EQ(GetArrayCell(kTable, j, 2, 0), j);
}

TEST_F(CurvesTest, SplineThroughThreePoints)
{
    SetPoints(0, {{0, 0}, {128, 200}, {255, 255}});
    ASSERT_TRUE(AllocArray(kTable, 256, 1, 1, CELL_I32));
    ASSERT_EQ(BuildCurveTable(kPoints, 0, 3, kTable, 0, 255), 1);
    std::vector<int> t = TableRow(kTable, 0, 255);
    // The values fit a cubic spline with zero second derivative at both ends. At 64 the straight
    // line gives 100, the curvature adds 13.6, and the result is truncated to 113.
    const int at[] = {0, 32, 64, 96, 128, 160, 192, 224, 255};
    const int want[] = {0, 58, 113, 161, 200, 225, 241, 249, 255};
    for (int i = 0; i < 9; i++) EXPECT_EQ(t[at[i]], want[i]) << at[i];
    EXPECT_EQ(Weighted(t), 7050049);
}

TEST_F(CurvesTest, OvershootIsClampedAndEndsAreFlat)
{
    SetPoints(0, {{0, 0}, {40, 120}, {100, 60}, {255, 255}});
    // 32-bit cells can hold values outside 0..255, so a missing clamp would be visible to the
    // minimum and maximum checks.
    ASSERT_TRUE(AllocArray(kTable, 256, 1, 1, CELL_I32));
    BuildCurveTable(kPoints, 0, 4, kTable, 0, 255);
    std::vector<int> t = TableRow(kTable, 0, 255);
    EXPECT_EQ(t[40], 120);
    EXPECT_EQ(t[70], 109);
    EXPECT_EQ(t[100], 60);
    // The spline is not monotone between points: from (100, 60) to (255, 255) it first dips to 48,
    // below both ends.
    EXPECT_EQ(t[150], 48);
    EXPECT_EQ(Weighted(t), 3901704);
    EXPECT_EQ(*std::min_element(t.begin(), t.end()), 0);
    EXPECT_EQ(*std::max_element(t.begin(), t.end()), 255);
    // flat outside the points
    SetPoints(2, {{50, 30}, {200, 220}});
    BuildCurveTable(kPoints, 2, 2, kTable, 0, 255);
    t = TableRow(kTable, 0, 255);
    EXPECT_EQ(t[0], 30);
    EXPECT_EQ(t[49], 30);
    EXPECT_EQ(t[230], 220);
    // a single point: flat at its y
    SetPoints(2, {{100, 77}});
    // The count of 1 hides the second point that the previous SetPoints left in the slot.
    BuildCurveTable(kPoints, 2, 1, kTable, 0, 255);
    t = TableRow(kTable, 0, 255);
    EXPECT_EQ(std::count(t.begin(), t.end(), 77), 256);
}

TEST_F(CurvesTest, EmptyTableSlotAndNoPoints)
{
    SetPoints(0, {{0, 0}, {255, 255}});
    // The table slot must still be unallocated here, so this call has to stay ahead of the
    // AllocArray below.
    EXPECT_EQ(BuildCurveTable(kPoints, 0, 2, kTable, 0, 255), 0);
    ASSERT_TRUE(AllocArray(kTable, 256, 1, 1, CELL_U8));
    EXPECT_EQ(BuildCurveTable(kPoints, 0, 0, kTable, 0, 255), 0);
    // coinciding x do not divide by zero
    SetPoints(0, {{0, 0}, {100, 50}, {100, 80}, {255, 255}});
    EXPECT_EQ(BuildCurveTable(kPoints, 0, 4, kTable, 0, 255), 1);
}

TEST_F(CurvesTest, ShellSortGapSequence)
{
    // equal x keep an order that only the gaps 2, 1 (5 points) and 5, 2, 1 (11 points) give
    SetPoints(0, {{5, 0}, {3, 1}, {3, 2}, {1, 3}, {3, 4}});
    SortCurvePoints(kPoints, 0, 5);
    std::vector<std::pair<int, int>> want5 = {{1, 3}, {3, 2}, {3, 4}, {3, 1}, {5, 0}};
    EXPECT_EQ(Points(0, 5), want5);
    SetPoints(1, {{9, 0}, {3, 1}, {3, 2}, {7, 3}, {3, 4}, {1, 5}, {3, 6}, {8, 7}, {3, 8}, {0, 9}, {3, 10}});
    SortCurvePoints(kPoints, 1, 11);
    std::vector<std::pair<int, int>> want11 = {{0, 9}, {1, 5}, {3, 1}, {3, 8}, {3, 2}, {3, 10},
                                              {3, 6}, {3, 4}, {7, 3}, {8, 7}, {9, 0}};
    EXPECT_EQ(Points(1, 11), want11);
}

TEST_F(CurvesTest, DeletingPoints)
{
    SetPoints(0, {{0, 10}, {60, 80}, {120, 100}, {180, 200}, {255, 240}});
    // End points cannot be removed. Deleting the first resets it to (0, 0) and deleting the last
    // resets it to (range, range), with the count unchanged and a return of 1.
    int count = 5, selected = 0;
    EXPECT_EQ(DeleteCurvePoint(kPoints, 0, count, selected, 255), 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Points(0, 1)[0], std::make_pair(0, 0));
    selected = 4;
    DeleteCurvePoint(kPoints, 0, count, selected, 255);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Points(0, 5)[4], std::make_pair(255, 255));
    // An inner point is really removed: later points move down, and count and selected are updated
    // through their references. In both deletions here the selection ends on another inner point.
    selected = 2;
    DeleteCurvePoint(kPoints, 0, count, selected, 255);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(selected, 1);
    std::vector<std::pair<int, int>> want = {{0, 0}, {60, 80}, {180, 200}, {255, 255}};
    EXPECT_EQ(Points(0, 4), want);
    selected = 1;   // new count 3: selected 1 stays
    DeleteCurvePoint(kPoints, 0, count, selected, 255);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(selected, 1);
    // An index equal to the count, or a negative one, selects nothing, and the call returns 0.
    selected = 3;
    EXPECT_EQ(DeleteCurvePoint(kPoints, 0, count, selected, 255), 0);
    selected = -1;
    EXPECT_EQ(DeleteCurvePoint(kPoints, 0, count, selected, 255), 0);
    // a curve of a wider range still drops the right point
    SetPoints(1, {{0, 0}, {300, 100}, {600, 500}, {1000, 1000}});
    count = 4, selected = 1;
    DeleteCurvePoint(kPoints, 1, count, selected, 1000);
    std::vector<std::pair<int, int>> wide = {{0, 0}, {600, 500}, {1000, 1000}};
    EXPECT_EQ(Points(1, 3), wide);
}

TEST_F(CurvesTest, AdjustmentsOfZeroLeaveTheTable)
{
    ASSERT_TRUE(AllocArray(kLut, 256, 2, 1, CELL_I32));
    // The scrambled content is far from an identity or a smooth curve, so even a recomputation
    // that should change nothing would be noticed.
    for (int i = 0; i < 256; i++) PutArrayCell(kLut, i, 1, 0, (i * 7) % 256);
    EXPECT_EQ(ApplyCurveAdjustments(kLut, 1, kPoints, kTmp, 255, 0, 0, 0, 0, 0, 0), 1);
    for (int i = 0; i < 256; i++) ASSERT_EQ(GetArrayCell(kLut, i, 1, 0), (i * 7) % 256);
    // Slot 40 was never allocated, and the call reports that with 0 even though an adjustment is
    // requested.
    EXPECT_EQ(ApplyCurveAdjustments(40, 0, kPoints, kTmp, 255, 10, 0, 0, 0, 0, 0), 0);
}

TEST_F(CurvesTest, IntensityGrowsTheDeviation)
{
    ASSERT_TRUE(AllocArray(kLut, 256, 1, 1, CELL_I32));
    for (int i = 0; i < 256; i++) PutArrayCell(kLut, i, 0, 0, i);
    // Intensity scales the distance from the identity. Entry 64 deviates by 32; at 100 that
    // doubles to 64, giving 128, while entry 65 has no deviation and stays.
    PutArrayCell(kLut, 64, 0, 0, 96);
    ApplyCurveAdjustments(kLut, 0, kPoints, kTmp, 255, 100, 0, 0, 0, 0, 0);
    EXPECT_EQ(GetArrayCell(kLut, 64, 0, 0), 128);
    EXPECT_EQ(GetArrayCell(kLut, 65, 0, 0), 65);
}

TEST_F(CurvesTest, ToneSlidersComposedOntoTheIdentity)
{
    // One row per slider setting: the arguments, the results at the ten inputs in at[], and the
    // weighted sum of the full table.
    struct Case {
        const char *name;
        int intensity, brightness, shadows, highlights, link, exposure;
        int probe[10];
        int64_t sum;
    } cases[] = {
        {"brightness +50", 0, 50, 0, 0, 0, 0, {0, 20, 40, 80, 115, 148, 178, 205, 231, 255}, 5994934},
        {"brightness -40", 0, -40, 0, 0, 0, 0, {0, 13, 26, 53, 82, 112, 144, 180, 217, 255}, 5238097},
        {"shadows +60", 0, 0, 60, 0, 0, 0, {0, 6, 14, 40, 81, 128, 160, 192, 224, 255}, 5470125},
        {"highlights -70", 0, 0, 0, -70, 0, 0, {0, 16, 32, 64, 96, 128, 142, 164, 204, 255}, 5159733},
        {"linked", 0, 0, 30, -99, 1, 0, {0, 11, 23, 52, 88, 128, 167, 204, 232, 255}, 5696908},
        {"exposure +51", 0, 0, 0, 0, 0, 51, {0, 20, 40, 80, 120, 160, 200, 240, 255, 255}, 6585800},
        {"exposure -51", 0, 0, 0, 0, 0, -51, {0, 0, 0, 16, 56, 96, 136, 176, 216, 255}, 4910756},
        {"all", 25, 20, -30, 40, 0, 10, {0, 22, 48, 89, 116, 146, 191, 227, 250, 255}, 6379882},
    };
    // Exposure 51 pulls the white end in to 204, so values grow by 255 / 204 = 1.25: 64 gives 80
    // and 224 is clamped to 255. At -51 the black end moves up instead: (96 - 51) * 1.25 = 56.
    // Shadows alone leaves the probes from 128 up unchanged, highlights alone those up to 128.
    const int at[] = {0, 16, 32, 64, 96, 128, 160, 192, 224, 255};
    for (const Case &c : cases) {
        // The table is edited in place, so each case needs a new identity; otherwise the
        // adjustments would pile up.
        ASSERT_TRUE(AllocArray(kLut, 256, 1, 1, CELL_U8));
        for (int i = 0; i < 256; i++) PutArrayCell(kLut, i, 0, 0, i);
        ASSERT_EQ(ApplyCurveAdjustments(kLut, 0, kPoints, kTmp, 255, c.intensity, c.brightness, c.shadows,
                                        c.highlights, c.link, c.exposure), 1);
        std::vector<int> t = TableRow(kLut, 0, 255);
        for (int i = 0; i < 10; i++) EXPECT_EQ(t[at[i]], c.probe[i]) << c.name << " at " << at[i];
        EXPECT_EQ(Weighted(t), c.sum) << c.name;
    }
}

TEST_F(CurvesTest, EditorGeometryAndRules)
{
    // a 265 x 300 control for range 255: unit 1, margin 4, grab 12, extent 265
    CurveEditorGeometry g = GetCurveEditorGeometry(265, 300, 255);
    EXPECT_DOUBLE_EQ(g.unit, 1.0);
    EXPECT_EQ(g.extent, 265);
    EXPECT_EQ(g.margin, 4);
    EXPECT_EQ(g.grab, 12);
    int cx, cy;
    // The margin is taken off and y is flipped, because the control counts downwards: x = 104 - 4
    // = 100, y = 265 - 4 - 161 = 100. Pointers outside the control are clamped to 0..255, as the
    // next two calls show.
    MapPointerToCurve(g, 255, 104, 161, cx, cy);
    EXPECT_EQ(cx, 100);
    EXPECT_EQ(cy, 100);
    MapPointerToCurve(g, 255, 2, 400, cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    MapPointerToCurve(g, 255, 600, -50, cx, cy);
    EXPECT_EQ(cx, 255);
    EXPECT_EQ(cy, 255);

    SetPoints(0, {{0, 0}, {100, 90}, {108, 150}, {255, 255}});
    // The search looks at x only and takes the nearest point within the grab distance: 108 is 2
    // away and 100 is 6 away. With nothing in reach it returns -1.
    EXPECT_EQ(FindCurvePointNear(kPoints, 0, 4, 106, 12), 2);   // 100 is hit first, 108 is nearer
    EXPECT_EQ(FindCurvePointNear(kPoints, 0, 4, 97, 12), 1);
    EXPECT_EQ(FindCurvePointNear(kPoints, 0, 4, 50, 12), -1);
    // A dragged point must stay 2 clear of its neighbours in x, which keeps the order and prevents
    // equal x: between 0 and 108 the bounds are 2 and 106. The end points use 0 or the range on
    // their outer side. The result is left in two globals.
    UpdateCurveDragBounds(kPoints, 0, 4, 1, 255);
    EXPECT_EQ(gCurveDragLo, 2);
    EXPECT_EQ(gCurveDragHi, 106);
    UpdateCurveDragBounds(kPoints, 0, 4, 0, 255);
    EXPECT_EQ(gCurveDragLo, 0);
    EXPECT_EQ(gCurveDragHi, 98);
    UpdateCurveDragBounds(kPoints, 0, 4, 3, 255);
    EXPECT_EQ(gCurveDragLo, 110);
    EXPECT_EQ(gCurveDragHi, 255);
    UpdateCurveDragBounds(kPoints, 0, 4, 9, 255);   // no case: the bounds stay
    EXPECT_EQ(gCurveDragLo, 110);

    // There is one count per curve, and the call raises the entry of the curve it adds to.
    // selected receives the sorted position of the new point, here 1 between x 0 and x 100.
    int counts[3] = {4, 0, 0}, selected = -1;
    EXPECT_EQ(AddCurvePoint(kPoints, 0, counts, selected, 50, 70), 1);
    EXPECT_EQ(counts[0], 5);
    EXPECT_EQ(selected, 1);
    std::vector<std::pair<int, int>> want = {{0, 0}, {50, 70}, {100, 90}, {108, 150}, {255, 255}};
    EXPECT_EQ(Points(0, 5), want);
    // 16 is the number of points the slot was allocated for, so a further one is refused before
    // anything is counted.
    counts[0] = 16;
    EXPECT_EQ(AddCurvePoint(kPoints, 0, counts, selected, 20, 20), 0);
    EXPECT_EQ(counts[0], 16);
}

}  // namespace
