/*
 * Returns the fixed about text, four lines split by newlines.
 */
#include "framework/product.h"

const char *GetAboutText()
{
    return "Quorvane\nKeenwick 2.09\nSharpening\nhttps://www.quorvane.example";
}
