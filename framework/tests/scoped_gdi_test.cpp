// The scoped DC and GDI owners give back exactly what they took, on every way out of a scope.
#include <gtest/gtest.h>
#include "framework/scoped_gdi.h"

namespace {

TEST(ScopedGdi, ASelectedObjectGoesBackAndAnOwnedObjectIsDeleted)
{
    ScopedWindowDC screen(nullptr);
    ASSERT_TRUE(screen);
    ScopedMemoryDC memory(screen);
    ASSERT_TRUE(memory);
    HGDIOBJ before = GetCurrentObject(memory, OBJ_BRUSH);
    HBRUSH kept;
    {
        ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(10, 20, 30)));
        kept = brush;
        ScopedSelect selected(memory, brush);
        EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), (HGDIOBJ)kept);
    }
    // the old brush is back in the DC, then the brush is deleted
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), before);
    EXPECT_EQ(GetObjectType(kept), 0u);

    // Release hands the object on
    HBRUSH handed;
    {
        ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(1, 2, 3)));
        handed = brush.Release();
        EXPECT_FALSE(brush);
    }
    EXPECT_EQ(GetObjectType(handed), (DWORD)OBJ_BRUSH);
    DeleteObject(handed);

    // Reset deletes the old object and keeps the new one
    ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, 0));
    HPEN first = pen;
    pen.Reset(CreatePen(PS_SOLID, 2, 0));
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(GetObjectType(pen.Get()), (DWORD)OBJ_PEN);

    // nothing selected without an object or a DC
    ScopedSelect none(memory, nullptr);
    ScopedSelect noDC(nullptr, pen);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), before);
}

} // namespace
