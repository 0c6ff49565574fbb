// The product callbacks other than RenderImage, for the effects products' render tests and
// benchmarks that link the host library: they do nothing.
#include "framework/product.h"

int BuildControls(FilterState *) { return 1; }
int HandleControlEvent(FilterState *, int, int, int) { return 0; }
int ProductInit(FilterState *) { return 1; }
int BeforeRender(FilterState *) { return 0; }
int AfterRender(FilterState *) { return 1; }
const char *GetAboutText() { return "Quorvane\nEffects render tests\n\n"; }
