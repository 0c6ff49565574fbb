// Each open image's own spot lights and colour mask. The host keeps an image's control values
// in its settings record; the two tables live beside it here, one entry per open image, stored
// and given back with the record (Individual Settings on). Spot positions are kept as
// fractions of the image's shorter side, as the settings files keep them, so that an image of
// another size finds its spots where they were on it.
#include "products/lighting/product_commands.h"
#include "products/lighting/radiora_window.h"
#include "products/lighting/settings_file.h"
#include "framework/image_settings.h"
#include "host/file_list.h"
#include "imaging/arrays.h"

#include <stdint.h>
#include <vector>

extern const ImageSettingsRules kRadioraImageSettings;

namespace {

struct ImageTables {
    bool stored = false;
    std::vector<LightingSpot> spots;   // x and y in 1/10000 of the shorter side
    int colours[SETTINGS_COLOUR_CELLS] = {};
};

std::vector<ImageTables> gTables;

int MinSide()
{
    const FilterState &s = gFilterState;
    const int m = s.imageWidth < s.imageHeight ? s.imageWidth : s.imageHeight;
    return m > 0 ? m : 1;
}

int Scale(int v, int from, int to)
{
    return (int)((int64_t)v * to / from);
}

void AddTables(int count)
{
    if (count >= 0 && (size_t)count > gTables.size())
        gTables.resize((size_t)count);
}

void RemoveTables(int image)
{
    if (image >= 0 && (size_t)image < gTables.size())
        gTables.erase(gTables.begin() + image);
}

void FreeTables()
{
    gTables.clear();
}

void StoreTables(int image, int *)
{
    AddTables(image + 1);
    ImageTables &t = gTables[(size_t)image];
    const int side = MinSide();
    t.spots.clear();
    for (int row = 0; row < SpotCount(); row++) {
        LightingSpot spot;
        for (int f = 0; f < SPOT_FIELDS; f++)
            spot.field[f] = GetArrayCell(ARRAY_SPOT_TABLE, f, row, 0);
        spot.field[SPOT_X] = Scale(spot.field[SPOT_X], side, 10000);
        spot.field[SPOT_Y] = Scale(spot.field[SPOT_Y], side, 10000);
        t.spots.push_back(spot);
    }
    const bool haveColours = GetArrayInfo(ARRAY_COLOR_MASK_TABLE, ARRAYINFO_WIDTH) >= COLOR_COLUMNS;
    for (int c = 0; c < COLOR_COLUMNS; c++)
        for (int f = 0; f < COLOR_FIELDS; f++)
            t.colours[c * COLOR_FIELDS + f] = haveColours ? GetArrayCell(ARRAY_COLOR_MASK_TABLE, c, f, 0) : 0;
    t.stored = true;
}

void RestoreTables(int image)
{
    if (image < 0 || (size_t)image >= gTables.size() || !gTables[(size_t)image].stored)
        return;
    const ImageTables &t = gTables[(size_t)image];
    const int side = MinSide();
    if (!t.spots.empty()) {
        KeepArraysOnResize(0);
        const int made = AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, (int)t.spots.size(), 1, 4);
        KeepArraysOnResize(1);
        for (size_t row = 0; made && row < t.spots.size(); row++) {
            LightingSpot spot = t.spots[row];
            spot.field[SPOT_X] = Scale(spot.field[SPOT_X], 10000, side);
            spot.field[SPOT_Y] = Scale(spot.field[SPOT_Y], 10000, side);
            for (int f = 0; f < SPOT_FIELDS; f++)
                PutArrayCell(ARRAY_SPOT_TABLE, f, (int)row, 0, spot.field[f]);
        }
    }
    if (GetArrayInfo(ARRAY_COLOR_MASK_TABLE, ARRAYINFO_WIDTH) < COLOR_COLUMNS)
        AllocArray(ARRAY_COLOR_MASK_TABLE, COLOR_COLUMNS, COLOR_FIELDS, 1, 4);
    for (int c = 0; c < COLOR_COLUMNS; c++)
        for (int f = 0; f < COLOR_FIELDS; f++)
            PutArrayCell(ARRAY_COLOR_MASK_TABLE, c, f, 0, t.colours[c * COLOR_FIELDS + f]);
    KeepSelectedSpotInTable(&gFilterState);
}

// The record's values by the rules (around the mode's layout), then the image's tables.
void ApplyRecord(int image, const int *record)
{
    RestoreImageSettingsByRules(kRadioraImageSettings, record);
    RestoreTables(image);
}

struct InstallImageTables {
    InstallImageTables()
    {
        gProductSettingsHooks.AddImageTables = AddTables;
        gProductSettingsHooks.RemoveImageTables = RemoveTables;
        gProductSettingsHooks.FreeImageTables = FreeTables;
        gProductSettingsHooks.StoreImageExtras = StoreTables;
        gProductSettingsHooks.ApplyImageSettings = ApplyRecord;
    }
} gInstallImageTables;

}   // namespace

void PushImageSettings(int n)
{
    if (n >= 0 && n < gFileList.tableCount && gFileList.records)
        ApplyImageSettings(kRadioraImageSettings, gFileList.records[n].values);
    RestoreTables(n);
}
