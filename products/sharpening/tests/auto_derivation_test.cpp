// Keenwick's Auto derivation on plain control values: each case starts from the table's
// values (held in the table's ranges, as the window holds them) and expects the numbers worked
// out by hand from the factors of the derivation; the derivation steps are in the comments.
#include <gtest/gtest.h>
#include "products/sharpening/auto_derivation.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/control_table.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The controls as numbers: the table's values and ranges, the events the derivation sends and
// the texts it writes.
class FakeControls : public AutoControls {
public:
    FakeControls()
    {
        for (size_t i = 0; i < kKeenwickControls.count; i++) {
            const ControlRow &row = kKeenwickControls.rows[i];
            values[row.n] = row.value == CT_UNSET ? 0 : row.value;
            if (row.range.min != CT_UNSET)
                ranges[row.n] = {row.range.min, row.range.max};
        }
        values[KW_MODE] = MODE_ADVANCED;
    }
    int Get(int n) override { return values[n]; }
    void Set(int n, int v) override
    {
        auto r = ranges.find(n);
        if (r != ranges.end())
            v = v < r->second.first ? r->second.first : v > r->second.second ? r->second.second : v;
        values[n] = v;
    }
    void Dispatch(int n, int event, int v) override { events.push_back({n, event, v}); }
    void SetBackColour(int n, int colour) override { colours[n] = colour; }
    void SetText(int n, const char *text) override { texts[n] = text; }
    void Redraw(int) override {}
    const char *ShortText(int) override { return ""; }   // the built-in English formats

    std::map<int, int> values, colours;
    std::map<int, std::pair<int, int>> ranges;
    std::map<int, std::string> texts;
    struct Event {
        int n, event, value;
    };
    std::vector<Event> events;
};

AutoImage Image(int measured = 0, double resolution = 300, int w = 3000, int h = 2000)
{
    return AutoImage{w, h, resolution, measured, true};
}

struct EdgeCase {
    const char *name;
    std::vector<std::pair<int, int>> set;   // control, value
    int measured;
    int expected;                           // Edges Sharpen, -1: nothing derived
};

TEST(KeenwickAutoDerivation, EdgesSharpenFollowsTheFactorsOfEachWorkflow)
{
    const EdgeCase cases[] = {
        // One-Pass Pro, Medium, Display, LCD, DSLR: 100 (display base) -> 100 (Medium) -> 100
        // (DSLR) -> 100 (LCD)
        {"one-pass pro on an LCD", {{36, 1}, {92, 4}, {64, 2}, {95, 4}, {57, 2}}, 0, 100},
        // the same measured at 40 with Evaluate: 5333 / 40 = 133
        {"evaluated", {{36, 1}, {92, 4}, {64, 2}, {95, 4}, {57, 2}, {85, 1}}, 40, 133},
        // Two-Pass Output, High, Halftone on Newspaper, DSLR, print: 150 -> 349 (High, 233 %)
        // -> 349 (DSLR) -> 87 (a quarter) -> 144 (Halftone 166 %) -> 191 (Newspaper 133 %)
        {"halftone newspaper", {{36, 4}, {192, 5}, {64, 4}, {51, 0}, {57, 2}, {60, 0}, {61, 1}}, 0, 191},
        // One-Pass Classic on print, Medium: 150 -> 199 (133 %) -> 298 (Print 150 %)
        {"one-pass classic print", {{36, 0}, {92, 4}, {60, 0}, {61, 1}, {64, 5}}, 0, 298},
        // the inkjet calibration +50 %: 150 -> 225 -> 299 (133 %) -> 448
        {"calibrated inkjet", {{36, 0}, {92, 4}, {60, 0}, {61, 1}, {64, 5}, {222, 1}}, 0, 448},
        // Three-Pass Capture, Very High, Mobile: 150 (capture base) -> 399 (266 %) -> 263
        // (Mobile 66 %) -> 131 (half)
        {"capture pass", {{36, 6}, {190, 6}, {57, 0}}, 0, 131},
        // Three-Pass Output, Low on an inkjet on matte paper, APS: 150 -> 124 (83 %) -> 164
        // (APS 133 %) -> 19 (12 %) -> 28 (inkjet 150 %) -> 29 (Matte 105 %)
        {"three-pass output inkjet", {{36, 8}, {192, 3}, {64, 6}, {46, 3}, {57, 5}, {60, 0}}, 0, 29},
        // v1 Logic on Display, Low, measured 50: (3 - 2) * (4000 / 50) = 80
        {"v1 logic", {{36, 0}, {105, 1}, {92, 3}}, 50, 80},
        // v1 Logic without a measurement derives nothing
        {"v1 logic unmeasured", {{36, 0}, {105, 1}, {92, 3}}, 0, -1},
        // Very Low on Display with v1 Logic: (2 - 2) * ... = 0
        {"v1 logic very low", {{36, 0}, {105, 1}, {92, 2}}, 40, 0},
        // Sharpness Off, the creative pass and the blurring modes derive nothing
        {"off", {{36, 1}, {92, 0}}, 0, -1},
        {"creative pass", {{36, 7}}, 0, -1},
        {"soft blur", {{99, MODE_SOFT_BLUR}}, 0, -1},
    };
    for (const EdgeCase &k : cases) {
        SCOPED_TRACE(k.name);
        FakeControls c;
        c.values[0] = 555;
        for (auto [n, v] : k.set)
            c.values[n] = v;
        const int derived = DeriveEdgeSharpen(c, Image(k.measured));
        EXPECT_EQ(derived, k.expected >= 0 ? 1 : 0);
        EXPECT_EQ(c.values[0], k.expected >= 0 ? k.expected : 555);
    }
}

TEST(KeenwickAutoDerivation, SurfaceSharpenAndTheSoftSurfaces)
{
    {
        // display, Surface Light: E / 8 with E = 160 -> 20; the share 20 * 100 / 160 = 12
        FakeControls c;
        c.values[0] = 160;
        c.values[93] = 3;
        c.values[11] = 30;
        EXPECT_EQ(DeriveSurfaceSharpen(c, Image()), 1);
        EXPECT_EQ(c.values[10], 20);
        EXPECT_EQ(c.values[16], 12);
        EXPECT_EQ(c.values[11], 0);
    }
    {
        // print, One-Pass Pro on Contone, Strong: 3E / 4 = 150 -> 135 (Contone 90 %)
        FakeControls c;
        c.values[0] = 200;
        c.values[36] = 1;
        c.values[60] = 0;
        c.values[64] = 3;
        c.values[93] = 5;
        DeriveSurfaceSharpen(c, Image());
        EXPECT_EQ(c.values[10], 135);
    }
    for (int soft : {8, 9}) {
        // Soft and Very Soft: Dual Radius, the median on, radius 4, Soften 50 or 100
        FakeControls c;
        c.values[KW_METHOD] = METHOD_SINGLE;
        c.values[93] = soft;
        c.values[10] = 80;
        DeriveSurfaceSharpen(c, Image());
        EXPECT_EQ(c.values[KW_METHOD], METHOD_DUAL);
        EXPECT_EQ(c.values[KW_MEDIAN], 1);
        EXPECT_EQ(c.values[KW_SURFACE_RADIUS], 4);
        EXPECT_EQ(c.values[10], 0);
        EXPECT_EQ(c.values[11], soft == 8 ? 50 : 100);
        ASSERT_EQ(c.events.size(), 2u);
        EXPECT_EQ(c.events[0].n, KW_METHOD);
        EXPECT_EQ(c.events[1].n, KW_MEDIAN);
        EXPECT_EQ(c.events[1].event, 25);   // EV_USER: the radius counts whole pixels
    }
    {
        // v1 Logic, Very Low on Display: E := 2 * (4000 / 40) = 200; Medium gives E / 2 = 100
        FakeControls c;
        c.values[105] = 1;
        c.values[92] = 2;
        c.values[93] = 4;
        c.values[0] = 0;
        DeriveSurfaceSharpen(c, Image(40));
        EXPECT_EQ(c.values[10], 100);
    }
}

TEST(KeenwickAutoDerivation, RadiiFromDetailsSourceAndOutput)
{
    {
        // One-Pass Pro, Medium details, DSLR, Contone 300 dpi at 300 ppi: source 15, output
        // 300 * 15 / 300 = 15; every radius 15
        FakeControls c;
        c.values[36] = 1;
        c.values[91] = 4;
        c.values[57] = 2;
        c.values[64] = 3;
        c.values[53] = 3;
        c.values[184] = 4;
        EXPECT_EQ(GetSourceDetailRadius(c), 15);
        EXPECT_EQ(GetOutputDetailRadius(c, Image()), 15);
        EXPECT_EQ(DeriveRadii(c, Image()), 1);
        for (int n : {2, 12, 21, 22})
            EXPECT_EQ(c.values[n], 15) << n;
    }
    {
        // One-Pass Classic on Display, Fine, Mobile: 5 * 133 % = 6; the display output 5; the
        // edge radius 6, the larger one 6 for the surface
        FakeControls c;
        c.values[91] = 3;
        c.values[57] = 0;
        DeriveRadii(c, Image());
        EXPECT_EQ(c.values[2], 6);
        EXPECT_EQ(c.values[12], 6);
        EXPECT_EQ(c.values[21], 6);   // rs = rm: Min gets rm, Max rs
        EXPECT_EQ(c.values[22], 6);
    }
    {
        // Single Radius with a larger output radius turns to Dual: inkjet print (One-Pass
        // Classic, Print) gives 15 against the source's Very Fine 5
        FakeControls c;
        c.values[KW_METHOD] = METHOD_SINGLE;
        c.values[60] = 0;
        c.values[61] = 1;
        c.values[91] = 2;
        DeriveRadii(c, Image());
        EXPECT_EQ(c.values[KW_METHOD], METHOD_DUAL);
        EXPECT_EQ(c.values[2], 5);
        EXPECT_EQ(c.values[12], 15);
        EXPECT_EQ(c.values[21], 5);
        EXPECT_EQ(c.values[22], 15);
    }
    {
        // Halftone 150 lpi by the image's resolution: 300 * 15 / 300 = 15; at 1.5 lpi 3 * 15 / 4
        FakeControls c;
        c.values[36] = 4;
        c.values[64] = 4;
        c.values[49] = 4;
        c.values[62] = 0;
        EXPECT_EQ(GetOutputDetailRadius(c, Image()), 15);
        c.values[62] = 2;
        EXPECT_EQ(GetOutputDetailRadius(c, Image()), 11);
        // Epson inkjet, 1200 dpi, 450 ppi: 15 -> 19 (133 %) -> 18 (95 %)
        c.values[64] = 7;
        c.values[55] = 2;
        c.values[84] = 4;
        EXPECT_EQ(GetOutputDetailRadius(c, Image()), 18);
    }
    {
        // v1 Logic on a 3000 x 1536 image: d = 2; Rough gives 15 d = 30 (3.0 pixels)
        FakeControls c;
        c.values[105] = 1;
        c.values[91] = 5;
        DeriveRadii(c, Image(0, 300, 3000, 1536));
        EXPECT_EQ(c.values[2], 30);
        EXPECT_EQ(c.values[12], 30);
    }
    {
        FakeControls c;
        c.values[91] = 0;
        c.values[2] = 77;
        EXPECT_EQ(DeriveRadii(c, Image()), 0);
        EXPECT_EQ(c.values[2], 77);
    }
}

TEST(KeenwickAutoDerivation, TheEffectChoicesOfTheCreativePass)
{
    {
        // Trees: colour box 147 and Color3 50, the other tolerances and the tones cleared
        FakeControls c;
        c.values[137] = 7;
        c.values[142] = 40;
        c.values[145] = 40;
        c.values[78] = 99;
        ApplyEffectChoices(c);
        EXPECT_EQ(c.colours[147], 120 | 140 << 8 | 70 << 16);
        EXPECT_EQ(c.values[147], 120 | 140 << 8 | 70 << 16);
        EXPECT_EQ(c.values[148], 50);
        EXPECT_EQ(c.values[142], 0);
        EXPECT_EQ(c.values[145], 0);
        EXPECT_EQ(c.values[78], 0);
    }
    {
        // Fog, High, Rough: A = 50 (softening, High); Edges 5A = 250, Soften 50, Equalize -100;
        // surface radius and Width 120, the edge radius 60
        FakeControls c;
        c.values[131] = 8;
        c.values[133] = 5;
        c.values[135] = 5;
        c.values[KW_METHOD] = METHOD_SINGLE;
        ApplyEffectChoices(c);
        EXPECT_EQ(c.values[0], 250);
        EXPECT_EQ(c.values[10], 0);
        EXPECT_EQ(c.values[11], 50);
        EXPECT_EQ(c.values[15], -100);
        EXPECT_EQ(c.values[12], 120);
        EXPECT_EQ(c.values[5], 120);
        EXPECT_EQ(c.values[2], 60);
        EXPECT_EQ(c.values[KW_METHOD], METHOD_DUAL);
    }
    {
        // Grain Sharp, Very High, Fine: A = 140, surface 35, Gaussian grain 66; radii 2
        FakeControls c;
        c.values[131] = 4;
        c.values[133] = 6;
        c.values[135] = 3;
        ApplyEffectChoices(c);
        EXPECT_EQ(c.values[0], 140);
        EXPECT_EQ(c.values[10], 35);
        EXPECT_EQ(c.values[16], 25);
        EXPECT_EQ(c.values[29], 1);
        EXPECT_EQ(c.values[40], 66);
        for (int n : {2, 12, 21, 22})
            EXPECT_EQ(c.values[n], 2) << n;
    }
    {
        // Noise Reduce, Low, Very Fine: Soften 22, Remove 100, the median on with radius 3
        FakeControls c;
        c.values[131] = 10;
        c.values[133] = 3;
        c.values[135] = 2;
        ApplyEffectChoices(c);
        EXPECT_EQ(c.values[11], 22);
        EXPECT_EQ(c.values[81], 100);
        EXPECT_EQ(c.values[42], 1);
        EXPECT_EQ(c.values[12], 3);
    }
}

TEST(KeenwickAutoDerivation, ThePrintSizeTheReadOutAndTheSoftproofZoom)
{
    {
        // 3000 x 2000 pixels at 300 ppi: 10.0 x 6.7 in, 25.4 x 16.9 cm
        FakeControls c;
        c.values[60] = 0;
        c.values[61] = 1;
        UpdatePrintSizeLabel(c, Image());
        EXPECT_EQ(c.texts[83], "10.0 x 6.7 in  or  25.4 x 16.9 cm  at 300 ppi");
        // without a resolution the print size is taken at 300 ppi
        UpdatePrintSizeLabel(c, Image(0, 0));
        EXPECT_EQ(c.texts[83], "10.0 x 6.7 in  or  25.4 x 16.9 cm  at 300 ppi");
        // on the display, the image's size
        c.values[60] = 1;
        c.values[61] = 0;
        UpdatePrintSizeLabel(c, Image());
        EXPECT_EQ(c.texts[83], "Image Size:  3000 x 2000 pixel");
        // Halftone at lpi * 1.5 of 150 lpi: 225 ppi
        c.values[36] = 4;
        c.values[64] = 4;
        c.values[49] = 4;
        c.values[62] = 2;
        UpdatePrintSizeLabel(c, Image());
        EXPECT_EQ(c.texts[83], "13.3 x 8.9 in  or  33.9 x 22.6 cm  at 225 ppi");
    }
    {
        FakeControls c;
        EXPECT_EQ(UpdateSharpeningInfo(c, Image()), 0);   // the Info sheet is not shown
        c.values[KW_LOWER_TAB] = LOWER_TAB_INFO;
        c.values[0] = 150;
        c.values[2] = 9;
        c.values[10] = 35;
        c.values[12] = 12;
        EXPECT_EQ(UpdateSharpeningInfo(c, Image()), 1);
        EXPECT_EQ(c.texts[206], "Edges:   150%, 0.9\nSurface: 035%, 1.2");
        c.values[KW_METHOD] = METHOD_ADAPTIVE;
        UpdateSharpeningInfo(c, Image());
        EXPECT_EQ(c.texts[206], "Edges:   150%, 0.5-8.0\nSurface: 035%, 0.5-8.0");
    }
    {
        FakeControls c;
        EXPECT_EQ(GetSoftproofZoom(c, Image()), 1);
        c.values[60] = 0;
        c.values[61] = 1;
        c.values[84] = 5;
        EXPECT_EQ(GetSoftproofZoom(c, Image()), 6);
        // Halftone by the resolution: (int)(3 * 300 / (2 * 133) + 0.1) = 3
        c.values[61] = 0;
        c.values[36] = 1;
        c.values[64] = 4;
        c.values[49] = 3;
        c.values[62] = 0;
        EXPECT_EQ(GetSoftproofZoom(c, Image()), 3);
        c.values[62] = 1;
        c.values[49] = 6;
        EXPECT_EQ(GetSoftproofZoom(c, Image()), 6);
    }
    EXPECT_EQ(Calibrated(150, 5), 150 - 49);   // -33 %: 150 * -33 / 100 = -49
    EXPECT_EQ(Calibrated(150, 3), 150);
}

}   // namespace
