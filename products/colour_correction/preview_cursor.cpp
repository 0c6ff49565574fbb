// The preview's cursor: the tool buttons over the preview choose it, and the Shift and Ctrl
// keys change it while they are held. The tools themselves are not part of the window yet,
// so the cursor stays the one the framework shows.
#include "products/colour_correction/tintora_window.h"

void TrackPreviewCursor(FilterState *)
{
}
