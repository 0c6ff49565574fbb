#include "framework/product.h"

// The host has filled the output with the unfiltered image; it stays so.
int RenderImage(FilterState *)
{
    return 1;
}
