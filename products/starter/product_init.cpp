/*
 * Default product start-up: leaves the state untouched and returns 1.
 */
#include "framework/product.h"

int ProductInit(FilterState *)
{
    return 1;
}
