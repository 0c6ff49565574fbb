// The test product's Lightroom edition as a program of its own (TestProductLR.exe; WinMain
// comes from the Lightroom host library), for the write-back harness. Environment:
//   QV_TEST_CANCEL_RENDER=<n>  the n-th full-size render ends cancelled, as a product's render
//                              that took a cancel leaves it: the call result is ERR_USER_CANCEL.
#include "lightroom_product.h"
#include "framework/filter_state.h"
#include "host/filter_record.h"

#include <stdlib.h>

namespace {

int gFinalRenders;

void CancelWhenAsked(FilterState *s)
{
    const char *n = getenv("QV_TEST_CANCEL_RENDER");
    if (s->previewFlag == 0 && ++gFinalRenders == (n ? atoi(n) : 0))
        gFilterCallState.result = ERR_USER_CANCEL;
}

struct Install {
    Install()
    {
        InstallLightroomProduct();
        gLightroomRenderDone = CancelWhenAsked;
    }
} gInstall;

} // namespace
