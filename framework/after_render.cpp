// The 256-slot build's common AfterRender: selector 5 of every product of that build. It is
// alone in its file so that a program that defines its own (the test product) keeps it.
#include "framework/product.h"
#include "framework/variant.h"

#if QV_CONTROL_SLOTS == 256
int AfterRender(FilterState *)
{
    return 1;
}
#endif
