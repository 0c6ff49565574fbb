// The starter: the smallest product, which every product program begins from. Each of its
// callbacks is a member of its own in the starter library (tools/cmake/qv_product.cmake), so a
// product takes from it exactly the callbacks it does not define itself:
//   BuildControls       the title (line 2 of GetAboutText), the preview, OK and Cancel;
//   HandleControlEvent  handles nothing, so every control runs its action;
//   ProductInit         nothing;
//   BeforeRender, RenderImage  nothing: the image stays unfiltered;
//   AfterRender         (400 slots; the 256-slot framework has the common one) nothing;
//   GetAboutText        "Quorvane", "Product", "", the maker's address.
#pragma once
#include <stddef.h>

// Copies line `line` (0-based) of a text of lines separated by '\n' into out; an empty text
// when the text has fewer lines. Returns out.
char *CopyTextLine(const char *text, int line, char *out, size_t outSize);
