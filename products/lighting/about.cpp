/*
 * Returns the about text as a string literal, which callers must not free.
 */
#include "framework/product.h"

const char *GetAboutText()
{
    return "Quorvane\nRadiora 1.09\nVirtual Lighting\nhttps://www.quorvane.example";
}
