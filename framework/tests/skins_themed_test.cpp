// The filter window with the user's visual style switched on: this program runs in a Wine
// prefix of its own whose theme is active (tools/themed-exec.sh). The themed branches of the
// sheet colours, the dialog's theme mode, "Sliders Only" and the size grip.
#include "skin_test_window.h"
#include "framework/visual_styles.h"

using namespace controls_test;
using namespace skin_test;

namespace {

struct ThemedSkinWindowTest : SkinWindowTest {};

TEST_F(ThemedSkinWindowTest, TheThemedLookFollowsTheVisualStyle)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        HWND window = gFilterWindow.window;
        // The prefix's theme is active. Wine's common controls report version 5 even where
        // version 6 is loaded (it is one library), so the answer that needs version 6 is given.
        HMODULE ux = LoadLibraryA("uxtheme.dll");
        auto isThemeActive = (BOOL(WINAPI *)())(void *)GetProcAddress(ux, "IsThemeActive");
        auto isAppThemed = (BOOL(WINAPI *)())(void *)GetProcAddress(ux, "IsAppThemed");
        ASSERT_TRUE(isThemeActive && isThemeActive()) << "the prefix's theme is not active";
        ASSERT_TRUE(isAppThemed && isAppThemed());
        SetVisualStylesAnswerForTests(1);
        ASSERT_EQ(AreVisualStylesActive(), 1);

        // the dialog's theme mode: the tab's sheet takes the theme's colour, and a check box
        // put on it follows
        EXPECT_EQ(SetDialogThemeMode(1), S_OK);
        EXPECT_EQ(gParameterBlock->themeFlag, 1);
        COLORREF sheet = GetControlBackColor(TAB);
        EXPECT_NE(sheet, COLOR_NONE);
        PutControlOnSheet(CHECK, TAB, 0);
        EXPECT_EQ(GetControlBackColor(CHECK), sheet);
        EXPECT_EQ(ApplyDialogThemeToWindow(Main(BUTTON)), S_OK);

        // "Sliders Only" under visual styles: the lighter dark edge and rounded corners
        ApplySkin(1);
        EXPECT_EQ(SkinPalette.darkEdgeDelta, -0x030303);
        EXPECT_EQ(SkinPalette.roundCorners, 1);
        EXPECT_EQ(SkinPalette.sheetColor, sheet);
        EXPECT_EQ(LoadSkinScheme(0), 1) << "scheme 0 answers whether visual styles are on";

        // the size grip is the theme's size box, drawn over whatever was there
        RECT client;
        GetClientRect(window, &client);
        RECT grip = {client.right - GetSystemMetrics(SM_CXHSCROLL), client.bottom - GetSystemMetrics(SM_CYVSCROLL),
                     client.right, client.bottom};
        const COLORREF marker = RGB(1, 2, 3);
        HDC dc = GetDC(window);
        HBRUSH brush = CreateSolidBrush(marker);
        FillRect(dc, &grip, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
        DrawSizeGrip();
        int changed = 0;
        for (int y = grip.top; y < grip.bottom; y++)
            for (int x = grip.left; x < grip.right; x++)
                changed += ScreenPixel(window, x, y) != marker;
        EXPECT_GT(changed, 0) << "nothing was drawn into the grip";

        // switched off, the window and its tab have the classic look again
        SetDialogThemeMode(0);   // (Wine answers an empty theme name with an error code)
        EXPECT_EQ(gParameterBlock->themeFlag, 0);
        EXPECT_EQ(GetControlBackColor(TAB), GetSysColor(COLOR_BTNFACE));
        FreeLibrary(ux);
    };
    Run();
}

} // namespace
