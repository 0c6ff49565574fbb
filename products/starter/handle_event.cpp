#include "framework/product.h"

int HandleControlEvent(FilterState *, int, int, int)
{
    return 0;   // not handled: the control's action runs
}
