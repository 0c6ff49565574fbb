/*
 * Decides whether a contrast layer built for one preview can serve the next. CurrentLayerKey
 * condenses the view and the layer's controls into a row of ints, and LayerIsCached compares it
 * with the one stored in DP_ARRAY_LAYER_KEYS. Around a preview build the driver calls
 * ClearLayerKey first and WriteLayerKey after success. The layers and their keys sit in separate
 * array slots, so either can be freed without the other.
 */
#include "products/contrast/render_state.h"
#include "imaging/arrays.h"

int gHostMaskUsable;
int gPrefsChanged;

namespace {
// The controls each layer's key holds after the five view fields, in field order (field 5 on);
// -1 ends a row. The Local row's last entry stands for the Local strength in use.
enum { LOCAL_STRENGTH_IN_USE = -2 };
// A control that changes a layer's pixels must be in its row, or a stale layer would be reused.
// Brighten is in each row because the luminance plane passes through its table before the layers
// are built. The Adaptive row is full: 10 controls and the -1 fill the 11 places, so another needs
// a larger LAYER_KEY_FIELDS.
const int kKeyControls[LAYER_COUNT][LAYER_KEY_FIELDS - 5 + 1] = {
    {DC_DETAIL, DC_STRENGTH, DC_VARIATION, DC_DYNAMIC_HIGHLIGHTS, DC_DYNAMIC_SHADOWS, DC_BRIGHTEN, -1},
    {DC_ADAPTIVE_RADIUS, DC_EDGE_RADIUS, DC_SPEEDUP, DC_RANGE, DC_BOOST, DC_BOOST_SWITCH, DC_SOFTEN,
     DC_ADAPTIVE_HIGHLIGHTS, DC_ADAPTIVE_SHADOWS, DC_BRIGHTEN, -1},
    {DC_LOCAL_RADIUS, DC_COMPRESS, DC_EXPAND, DC_SOFT_LIGHT, DC_LOCAL_SHADOWS, DC_BRIGHTEN,
     LOCAL_STRENGTH_IN_USE, -1},
};

// Indexed by ContrastLayer, so the order must follow that enum.
const int kLayerSlots[LAYER_COUNT] = {DP_ARRAY_DYNAMIC_LAYER, DP_ARRAY_ADAPTIVE_LAYER, DP_ARRAY_LOCAL_LAYER};

bool ValidLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
}   // namespace

int LayerSlot(int layer) { return ValidLayer(layer) ? kLayerSlots[layer] : -1; }

void CurrentLayerKey(const FilterState &fs, const int *controls, int layer, int key[LAYER_KEY_FIELDS])
{
    // LayerIsCached compares all 15 fields, so unused ones need a fixed value: the Dynamic row
    // fills fields 5 to 10 and leaves 11 to 14 at 0.
    for (int f = 0; f < LAYER_KEY_FIELDS; f++) key[f] = 0;
    if (!ValidLayer(layer))
        return;
    key[0] = fs.zoom;
    key[1] = fs.workRect.left;
    key[2] = fs.workRect.right;
    key[3] = fs.workRect.top;
    key[4] = fs.workRect.bottom;
    for (int i = 0; kKeyControls[layer][i] != -1; i++) {
        int id = kKeyControls[layer][i];
        // Tested before the lookup, since -2 is no valid index into controls.
        if (id == LOCAL_STRENGTH_IN_USE)
            key[5 + i] = controls[DC_MODE] == DPM_LOCAL_CONTRAST ? controls[DC_LOCAL_INTENSITY]
                                                                 : controls[DC_MIX_LOCAL];
        else
            key[5 + i] = controls[id];
    }
}

bool LayerIsCached(int layer, const int key[LAYER_KEY_FIELDS])
{
    if (!ValidLayer(layer) || GetArrayInfo(kLayerSlots[layer], ARRAYINFO_WIDTH) == 0)
        return false;
    // The final render frees the key array, so its size is checked before any cell is read.
    if (GetArrayInfo(DP_ARRAY_LAYER_KEYS, ARRAYINFO_WIDTH) < LAYER_COUNT ||
        GetArrayInfo(DP_ARRAY_LAYER_KEYS, ARRAYINFO_HEIGHT) < LAYER_KEY_FIELDS)
        return false;
    for (int f = 0; f < LAYER_KEY_FIELDS; f++)
        if (GetArrayCell(DP_ARRAY_LAYER_KEYS, layer, f, 0) != key[f])
            return false;
    return true;
}

// Array 9 as 3 x 15 ints, made (all zeros) when it is missing or of another shape.
static bool HaveKeyArray()
{
    const int slot = DP_ARRAY_LAYER_KEYS;
    if (GetArrayInfo(slot, ARRAYINFO_WIDTH) == LAYER_COUNT &&
        GetArrayInfo(slot, ARRAYINFO_HEIGHT) == LAYER_KEY_FIELDS &&
        GetArrayInfo(slot, ARRAYINFO_CELLBYTES) == CELL_I32)
        return true;
    FreeArray(slot);
    if (!AllocArray(slot, LAYER_COUNT, LAYER_KEY_FIELDS, 1, CELL_I32))
        return false;
    // Layers whose keys are not written yet must hold zeros too.
    FillArray(slot, 0);
    return true;
}

void WriteLayerKey(int layer, const int key[LAYER_KEY_FIELDS])
{
    // Without the key array nothing is stored, and the next preview simply builds the layer again.
    if (!ValidLayer(layer) || !HaveKeyArray())
        return;
    for (int f = 0; f < LAYER_KEY_FIELDS; f++) PutArrayCell(DP_ARRAY_LAYER_KEYS, layer, f, 0, key[f]);
}

void ClearLayerKey(int layer)
{
    if (!ValidLayer(layer) || GetArrayInfo(DP_ARRAY_LAYER_KEYS, ARRAYINFO_WIDTH) == 0)
        return;
    // With left and right both 0, the key cannot match a WorkRect that has any width.
    for (int f = 0; f < LAYER_KEY_FIELDS; f++) PutArrayCell(DP_ARRAY_LAYER_KEYS, layer, f, 0, 0);
}

void ReleaseLayerCache()
{
    for (int slot : kLayerSlots) FreeArray(slot);
}
