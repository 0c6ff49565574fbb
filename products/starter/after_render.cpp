/*
 * Default step after rendering: leaves the state untouched and returns 1.
 */
#include "framework/product.h"

int AfterRender(FilterState *)
{
    return 1;
}
