// The test product as the products of the Lightroom edition look to its host: OK and Cancel,
// an Amount slider and (400-slot build) a zoom combo; its render turns every value v into
// v + (maximum - 2v) x Amount / 100, so Amount 100 (the start) inverts the picture and 0 leaves
// it as it is. Used by the Lightroom edition's program (TestProductLR.exe) and by the window
// tests that run the edition in their own process.
#pragma once

struct FilterState;

enum LightroomProductControls {
    LP_AMOUNT = 5,
    LP_HELP_TEXT = 50,
    LP_ZOOM_COMBO = 129,   // the host's zoom combo of the 400-slot build
};

// The product's callbacks, and all of them installed into the test product.
int BuildLightroomProduct(FilterState *s);
int HandleLightroomProductEvent(FilterState *s, int control, int event, int previousValue);
int RenderLightroomProduct(FilterState *s);
void InstallLightroomProduct();
// Called at the end of every render (the final renders have previewFlag 0); null: nothing.
extern void (*gLightroomRenderDone)(FilterState *s);
