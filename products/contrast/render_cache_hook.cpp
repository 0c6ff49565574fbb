// The host drops Depthon's cached contrast layers whenever the preview proxy is rebuilt and
// whenever an image is opened, chosen, saved or processed (its render-cache hook), so that no
// layer of another image or view is ever reused.
#include "products/contrast/render_state.h"
#include "host/file_list.h"

namespace {
struct InstallRenderCacheHook {
    InstallRenderCacheHook() { gProductSettingsHooks.ResetRenderCache = ReleaseLayerCache; }
} gInstallRenderCacheHook;
}   // namespace
