/*
 * Supplies the About text as one newline-separated string.
 */
#include "framework/product.h"

const char *GetAboutText()
{
    // A literal with static storage; callers must not free it.
    return "Quorvane\nDepthon 1.09\nContrast Improvement\nhttps://www.quorvane.example";
}
