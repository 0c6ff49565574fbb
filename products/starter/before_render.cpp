/*
 * Default step before rendering: leaves the state untouched and returns 0.
 */
#include "framework/product.h"

int BeforeRender(FilterState *)
{
    return 0;
}
