#include "contrast_fixture.h"

namespace {

using LayerKeysTest = ContrastTest;

// Distinct values for every control: control n holds 1000 + n.
void NumberControls(int *cv)
{
    for (int n = 0; n < 256; n++) cv[n] = 1000 + n;
}

TEST_F(LayerKeysTest, KeysHoldTheViewAndTheLayersControls)
{
    NumberControls(cv);
    gFilterState.zoom = 3;
    gFilterState.workRect = {10, 90, 20, 70};
    const int view[5] = {3, 10, 90, 20, 70};
    struct Row {
        int layer;
        std::vector<int> controls;   // fields 5 on
    } rows[] = {
        {LAYER_DYNAMIC, {10, 12, 14, 15, 16, 46}},
        {LAYER_ADAPTIVE, {30, 36, 19, 31, 34, 38, 35, 32, 33, 46}},   // Brighten at field 14
        {LAYER_LOCAL, {22, 20, 21, 24, 25, 46, 72}},                  // the strength in use last
    };
    for (const Row &r : rows) {
        int key[LAYER_KEY_FIELDS];
        CurrentLayerKey(gFilterState, cv, r.layer, key);
        for (int f = 0; f < 5; f++) EXPECT_EQ(key[f], view[f]) << "layer " << r.layer << " field " << f;
        for (int f = 5; f < LAYER_KEY_FIELDS; f++) {
            size_t i = (size_t)(f - 5);
            EXPECT_EQ(key[f], i < r.controls.size() ? 1000 + r.controls[i] : 0) << "layer " << r.layer << " field " << f;
        }
    }
    // In Local Contrast mode the Local strength is Intensity 29.
    cv[DC_MODE] = DPM_LOCAL_CONTRAST;
    int key[LAYER_KEY_FIELDS];
    CurrentLayerKey(gFilterState, cv, LAYER_LOCAL, key);
    EXPECT_EQ(key[11], 1000 + DC_LOCAL_INTENSITY);
}

TEST_F(LayerKeysTest, ALayerIsReusedOnlyWhileItsKeyMatches)
{
    gFilterState.zoom = 1;
    gFilterState.workRect = {0, 8, 0, 6};
    int key[LAYER_KEY_FIELDS];
    AllocArray(DP_ARRAY_ADAPTIVE_LAYER, 8, 6, 1, 1);

    // no key array yet, then a key of all zeros: never the key of a view (scale at least 1)
    CurrentLayerKey(gFilterState, cv, LAYER_ADAPTIVE, key);
    EXPECT_FALSE(LayerIsCached(LAYER_ADAPTIVE, key));
    WriteLayerKey(LAYER_DYNAMIC, key);   // makes the array: the Adaptive key stays zero
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_LAYER_KEYS, ARRAYINFO_WIDTH), 3);
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_LAYER_KEYS, ARRAYINFO_HEIGHT), 15);
    EXPECT_FALSE(LayerIsCached(LAYER_ADAPTIVE, key));
    EXPECT_FALSE(LayerIsCached(LAYER_DYNAMIC, key)) << "no array in the Dynamic slot";

    WriteLayerKey(LAYER_ADAPTIVE, key);
    EXPECT_TRUE(LayerIsCached(LAYER_ADAPTIVE, key));

    // a global-table control is in no key; a keyed control and the view are
    cv[DC_STRETCH] = 40;
    CurrentLayerKey(gFilterState, cv, LAYER_ADAPTIVE, key);
    EXPECT_TRUE(LayerIsCached(LAYER_ADAPTIVE, key));
    cv[DC_SOFTEN] = 60;
    CurrentLayerKey(gFilterState, cv, LAYER_ADAPTIVE, key);
    EXPECT_FALSE(LayerIsCached(LAYER_ADAPTIVE, key));
    WriteLayerKey(LAYER_ADAPTIVE, key);
    gFilterState.workRect.left = 1;
    CurrentLayerKey(gFilterState, cv, LAYER_ADAPTIVE, key);
    EXPECT_FALSE(LayerIsCached(LAYER_ADAPTIVE, key));
    WriteLayerKey(LAYER_ADAPTIVE, key);
    EXPECT_TRUE(LayerIsCached(LAYER_ADAPTIVE, key));

    // a cleared key: the layer is rebuilt
    ClearLayerKey(LAYER_ADAPTIVE);
    EXPECT_FALSE(LayerIsCached(LAYER_ADAPTIVE, key));
}

TEST_F(LayerKeysTest, ReleaseFreesTheLayersAndKeepsTheKeys)
{
    gFilterState.zoom = 2;
    gFilterState.workRect = {0, 8, 0, 6};
    int keys[LAYER_COUNT][LAYER_KEY_FIELDS];
    for (int layer = 0; layer < LAYER_COUNT; layer++) {
        AllocArray(LayerSlot(layer), 8, 6, 1, 2);
        CurrentLayerKey(gFilterState, cv, layer, keys[layer]);
        WriteLayerKey(layer, keys[layer]);
        EXPECT_TRUE(LayerIsCached(layer, keys[layer]));
    }
    AllocArray(DP_ARRAY_LUMINANCE, 8, 6, 1, 2);
    ReleaseLayerCache();
    for (int slot : {DP_ARRAY_DYNAMIC_LAYER, DP_ARRAY_ADAPTIVE_LAYER, DP_ARRAY_LOCAL_LAYER})
        EXPECT_EQ(GetArrayInfo(slot, ARRAYINFO_WIDTH), 0) << "array " << slot;
    for (int layer = 0; layer < LAYER_COUNT; layer++) {
        EXPECT_FALSE(LayerIsCached(layer, keys[layer])) << "the next preview rebuilds layer " << layer;
        EXPECT_EQ(GetArrayCell(DP_ARRAY_LAYER_KEYS, layer, 0, 0), 2) << "the key stays";
    }
    EXPECT_NE(GetArrayInfo(DP_ARRAY_LUMINANCE, ARRAYINFO_WIDTH), 0) << "only the layers are freed";

    // a final render frees the keys; the next preview's key write makes the array again
    FreeArray(DP_ARRAY_LAYER_KEYS);
    AllocArray(DP_ARRAY_LOCAL_LAYER, 8, 6, 1, 2);
    WriteLayerKey(LAYER_LOCAL, keys[LAYER_LOCAL]);
    EXPECT_TRUE(LayerIsCached(LAYER_LOCAL, keys[LAYER_LOCAL]));
}

TEST_F(LayerKeysTest, ControlsOutsideTheirRangesAreHeldInThem)
{
    int in[MAX_CONTROL_SLOTS] = {}, out[MAX_CONTROL_SLOTS];
    in[DC_SOFT_LIGHT] = 130;        // would make the Local gamma exponent 100 / 0
    in[DC_DETAIL] = -5;
    in[DC_ADAPTIVE_HIGHLIGHTS] = -400;
    in[DC_BRIGHTEN] = 9000;
    in[DC_SPEEDUP] = 1;
    in[DC_PREVIEW] = 7;             // not a render range: unchanged
    ReadRenderControls(in, out);
    EXPECT_EQ(out[DC_SOFT_LIGHT], 100);
    EXPECT_EQ(out[DC_DETAIL], 20);
    EXPECT_EQ(out[DC_ADAPTIVE_HIGHLIGHTS], -100);
    EXPECT_EQ(out[DC_BRIGHTEN], 300);
    EXPECT_EQ(out[DC_SPEEDUP], 1);
    EXPECT_EQ(out[DC_PREVIEW], 7);
}

}   // namespace
