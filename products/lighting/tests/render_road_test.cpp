#include "render_fixture.h"

namespace {
class RenderRoad : public LightingTest {};

TEST_F(RenderRoad, Placeholder)
{
    NewImage(2, 2);
    Render();
}
}   // namespace
