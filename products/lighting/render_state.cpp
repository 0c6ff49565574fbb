/*
 * Creates the numbered arrays behind a filter window's undo, spots, colour mask and view key, and
 * makes the view key stale on request.
 */
#include "products/lighting/render_state.h"
#include "products/lighting/control_ids.h"
#include "imaging/arrays.h"

void AllocateLightingTables(int width, int height)
{
    AllocArray(ARRAY_UNDO_SNAPSHOT, UNDO_CELLS, 2, 1, CELL_I32);
    AllocArray(ARRAY_MASK_CACHE_KEY, KEY_ENTRIES, 1, 1, CELL_I32);
    FillArray(ARRAY_MASK_CACHE_KEY, 0);
    // Cells are addressed (field, spot). A 4000 x 3000 image gets its spot at (2000, 1500) with
    // radius 600, which is 2000/10000 of the shorter side.
    if (AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, 1, 1, CELL_I32)) {
        FillArray(ARRAY_SPOT_TABLE, 0);
        PutArrayCell(ARRAY_SPOT_TABLE, SPOT_X, 0, 0, width / 2);
        PutArrayCell(ARRAY_SPOT_TABLE, SPOT_Y, 0, 0, height / 2);
        PutArrayCell(ARRAY_SPOT_TABLE, SPOT_SIZE, 0, 0, 2000);
        PutArrayCell(ARRAY_SPOT_TABLE, SPOT_INTENSITY, 0, 0, 255);
    }
    AllocArray(ARRAY_COLOR_MASK_TABLE, COLOR_COLUMNS, COLOR_FIELDS, 1, CELL_I32);
    FillArray(ARRAY_COLOR_MASK_TABLE, 0);
}

// A zoom of 0 never matches a render's preview scale.
void ResetLightingRenderCache()
{
    PutArrayCell(ARRAY_MASK_CACHE_KEY, KEY_ZOOM, 0, 0, 0);
}
