// The host's own controls (file list, Open, Save As, Batch, the File menu) and its hook,
// which sees every control event before the product.
#pragma once

// Non-zero when the host handled the event (the product then does not see it).
int HandleHostControlEvent(int control, int event, int previousValue, int message, int extraValue);
// Creates the host's controls right after the product's and lets the window accept drops.
void CreateHostControls();
