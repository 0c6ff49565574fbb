/*
 * Supplies the about text, whose second line BuildControls shows as window title.
 */
#include "framework/product.h"

const char *GetAboutText()
{
    return "Quorvane\nProduct\n\nhttps://www.quorvane.example";
}
