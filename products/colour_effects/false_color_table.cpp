// The false-colour table is drawn through anchor points per row: (hue, value) pairs joined by
// straight lines (integer arithmetic, truncated). The hue rows anchor the hue each hue moves
// to, counted on past 255 where the circle wraps, so that the moved hue runs smoothly round
// the circle; the table stores the offset from the hue to it, wrapped into 0..255.
//
// TechniColor (rows 0..2) gives the two-strip look: warm reds and oranges, yellows and greens
// pulled towards cyan-green, skies kept blue, strong saturation in reds and cyans, darker
// blues and magentas. Infra Red (rows 3..5) gives the look of colour infrared film: foliage
// (yellow-green) turns to magenta and brightens, reds turn yellow, cyans and blues lose
// colour and darken.
#include "products/colour_effects/false_color_table.h"

namespace {

struct Anchor {
    int hue, value;
};

// Each row's anchors, ascending by hue, from hue 0 to 255.
const Anchor kRow0[] = {{0, 9}, {32, 40}, {64, 127}, {96, 129}, {128, 131}, {160, 160}, {192, 193}, {224, 226}, {255, 265}};
const Anchor kRow1[] = {{0, 127}, {32, 60}, {64, -43}, {96, 20}, {128, 90}, {160, 110}, {192, -74}, {224, 30}, {255, 127}};
const Anchor kRow2[] = {{0, -25}, {32, -10}, {64, 14}, {96, 0}, {128, -23}, {160, -40}, {192, -48}, {224, -52}, {255, -25}};
const Anchor kRow3[] = {{0, 17}, {48, 200}, {64, 230}, {96, 200}, {128, 168}, {160, 190}, {192, 227}, {224, 250}, {255, 273}};
const Anchor kRow4[] = {{0, -14}, {32, 30}, {64, 68}, {96, -119}, {128, -82}, {160, -60}, {192, -42}, {224, -20}, {255, -14}};
const Anchor kRow5[] = {{0, 3}, {40, 40}, {64, 26}, {80, 65}, {100, 30}, {128, -21}, {160, -30}, {192, -14}, {224, -5}, {255, 3}};

struct AnchorRow {
    const Anchor *anchors;
    int count;
    bool hueTarget;
};

const AnchorRow kRows[FALSE_COLOR_ROWS] = {
    {kRow0, sizeof kRow0 / sizeof *kRow0, true},  {kRow1, sizeof kRow1 / sizeof *kRow1, false},
    {kRow2, sizeof kRow2 / sizeof *kRow2, false}, {kRow3, sizeof kRow3 / sizeof *kRow3, true},
    {kRow4, sizeof kRow4 / sizeof *kRow4, false}, {kRow5, sizeof kRow5 / sizeof *kRow5, false},
};

struct Table {
    int cells[FALSE_COLOR_ROWS][FALSE_COLOR_HUES];

    Table()
    {
        for (int r = 0; r < FALSE_COLOR_ROWS; r++) {
            const AnchorRow &row = kRows[r];
            for (int i = 0; i + 1 < row.count; i++) {
                const Anchor a = row.anchors[i], b = row.anchors[i + 1];
                for (int h = a.hue; h <= b.hue; h++) {
                    int v = a.value + (b.value - a.value) * (h - a.hue) / (b.hue - a.hue);
                    if (row.hueTarget)
                        v = v % FALSE_COLOR_HUES - h;   // the offset to the moved hue, wrapped
                    cells[r][h] = v;
                }
            }
        }
    }
};

}   // namespace

const int (*FalseColorTable())[FALSE_COLOR_HUES]
{
    static const Table table;
    return table.cells;
}
