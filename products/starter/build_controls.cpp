#include "starter.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/window_layout.h"

#include <string.h>

char *CopyTextLine(const char *text, int line, char *out, size_t outSize)
{
    if (!out || outSize == 0)
        return out;
    out[0] = 0;
    for (; text && line > 0; line--) {
        text = strchr(text, '\n');
        if (text)
            text++;
    }
    if (!text)
        return out;
    size_t n = strcspn(text, "\n");
    if (n >= outSize)
        n = outSize - 1;
    memcpy(out, text, n);
    out[n] = 0;
    return out;
}

// The window of 529 x 332 dialog units that the framework opens: the preview on the left,
// room for the product's controls on the right; below the preview the progress bar and the
// zoom row, Cancel and OK at the bottom right.
int BuildControls(FilterState *state)
{
    char title[INFO_STRING_CHARS];
    CopyTextLine(GetAboutText(), 1, title, sizeof title);
    strcpy(state->infoStrings[2], title);
    SetFilterWindowTitle(title);
    SetControlPosition(HC_PREVIEW, 5, 22, 529 - 189, 332 - 45);
    SetControlAnchor(HC_PREVIEW, AF_LEFT | AF_TOP | AF_RIGHT | AF_BOTTOM);
    SetControlPosition(HC_PROGRESS, 5, 317, 68, 9);
    SetControlAnchor(HC_PROGRESS, AF_LEFT | AF_BOTTOM);
    SetControlPosition(HC_ZOOM, 80, 316, -1, -1);
    SetControlAnchor(HC_ZOOM, AF_LEFT | AF_BOTTOM);
    CreateControl(HC_CANCEL, CK_BUTTON, "Cancel", 433, 314, 40, 15, 0, 0, 0, -1);
    SetControlAction(HC_CANCEL, ACT_CANCEL);
    SetControlAnchor(HC_CANCEL, AF_RIGHT | AF_BOTTOM);
    CreateControl(HC_OK, CK_BUTTON, "OK", 478, 314, 40, 15, 0, 0, 0, -1);
    SetControlAction(HC_OK, ACT_OK);
    SetControlAnchor(HC_OK, AF_RIGHT | AF_BOTTOM);
    SetControlFocus(HC_OK);
    return 1;
}
