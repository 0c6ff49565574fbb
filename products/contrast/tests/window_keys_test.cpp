// Depthon's keys, polled by its key timer in this process: one key acts per tick in the order
// of the key table (the zoom keys first), Reset renders, and the tools follow their letters;
// and the mouse on the preview: the split line's drag and the eyedropper. Both need the
// pointer or the foreground, so this program runs alone.
#include "depthon_window_fixture.h"

using namespace depthon_test;

namespace {

int Tool()
{
    return DepthonStateOf(&gFilterState).activeTool;
}

TEST_F(DepthonWindowTest, OneKeyActsPerTickInTheOrderOfTheKeyTable)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
    Run({Picture(600, 400)}, [] {
        ASSERT_TRUE(TickWithKeys({'S'}));
        EXPECT_EQ(Tool(), TOOL_SPLIT);
        EXPECT_EQ(GetControlValue(DC_SPLIT_VIEW), SPLIT_RIGHT);
        ASSERT_TRUE(TickWithKeys({'I'}));
        EXPECT_EQ(Tool(), TOOL_EYEDROPPER);
        ASSERT_TRUE(TickWithKeys({VK_SPACE}));
        EXPECT_EQ(Tool(), TOOL_HAND);
        // "+" and H at once: only the zoom
        Press(DC_SPLIT_TOOL);
        int divisor = gFilterState.zoom;
        ASSERT_TRUE(TickWithKeys({VK_ADD, 'H'}));
        EXPECT_EQ(gFilterState.zoom, divisor - 1);
        EXPECT_EQ(Tool(), TOOL_SPLIT);
        ASSERT_TRUE(TickWithKeys({'H'}));
        EXPECT_EQ(Tool(), TOOL_HAND);
        ASSERT_TRUE(TickWithKeys({VK_SUBTRACT}));
        EXPECT_EQ(gFilterState.zoom, divisor);
        // R resets by the On Reset choice (Default Settings)
        SetControlValue(DC_DETAIL, 300);
        ASSERT_TRUE(TickWithKeys({'R'}));
        EXPECT_EQ(GetControlValue(DC_DETAIL), 80);
    });
}

TEST_F(DepthonWindowTest, TheSplitLineFollowsItsDragAndTheEyedropperPicksTheBoxColour)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
    Run({Picture(600, 400)}, [] {
        Choose(DC_ZOOM, 1);   // 50 %
        ASSERT_EQ(gFilterState.zoom, 2);
        Press(DC_SPLIT_TOOL);
        DepthonState &d = DepthonStateOf(&gFilterState);
        const WorkRect &r = gFilterState.workRect;
        POINT from;
        ASSERT_TRUE(ScreenPointOf(r.left + 20, r.top + 20, &from));
        PutPointer(from);
        double startX = d.splitOffsetX, startY = d.splitOffsetY;
        DispatchControlEvent(HC_PREVIEW, EV_PREVIEW_LEFT_DOWN, 0);
        EXPECT_EQ(d.dragState, DRAG_SPLIT_LINE);
        // 30 preview pixels to the right at 50 %: 60 image pixels
        PutPointer({from.x + 30, from.y});
        DispatchControlEvent(HC_PREVIEW, EV_MOUSE_MOVE, 0);
        EXPECT_EQ(d.splitOffsetX - startX, 60);
        EXPECT_EQ(d.splitOffsetY - startY, 0);
        DispatchControlEvent(HC_PREVIEW, EV_PREVIEW_LEFT_UP, 0);
        EXPECT_EQ(d.dragState, DRAG_IDLE);

        // the eyedropper takes the rendered pixel under the pointer into the selected box
        Choose(DC_SPLIT_VIEW, SPLIT_OFF);
        Press(DC_EYEDROPPER_TOOL);
        PutPointer(from);
        int x = GetPreviewMouseX(), y = GetPreviewMouseY();
        int rgb[3];
        for (int c = 0; c < 3; c++)
            rgb[c] = gFilterState.accessors.readOutput(x, y, c);
        DispatchControlEvent(HC_PREVIEW, EV_PREVIEW_LEFT_DOWN, 0);
        EXPECT_EQ(GetControlBackColor(DC_COLOR1_BOX), RGB(rgb[0], rgb[1], rgb[2]));
        EXPECT_EQ(GetControlValue(DC_COLOR1_BOX), (int)RGB(rgb[0], rgb[1], rgb[2]));
    });
}

} // namespace
