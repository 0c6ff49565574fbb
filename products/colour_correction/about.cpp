/*
 * Supplies the product's fixed about text as one string of lines.
 */
#include "framework/product.h"

const char *GetAboutText()
{
    return "Quorvane\nTintora 2.09\nColor Corrects Photos\nhttps://www.quorvane.example";
}
