// Names every product callback, so that the linker resolves each one while it reads the
// libraries: from the product's own sources when it defines it, else from the starter
// library (whatever their order on the link line).
#include "framework/product.h"

extern const void *const kProductCallbacks[];
const void *const kProductCallbacks[] = {
    (const void *)BuildControls, (const void *)HandleControlEvent, (const void *)ProductInit,
    (const void *)BeforeRender,  (const void *)RenderImage,        (const void *)AfterRender,
    (const void *)GetAboutText,
};
