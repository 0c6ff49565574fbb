/*
 * Offers a few operations on the filter window and its ParameterBlock, built only when
 * QV_CONTROL_SLOTS is 256. Sizing goes through PlaceFilterWindow, so pixel measurements are
 * converted to dialog units first.
 */
#include "framework/window_operations.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"

#include <windows.h>

#if QV_CONTROL_SLOTS == 256

int ShowFilterWindow(int showCommand)
{
    HWND window = gFilterWindow.window;
    return window ? ShowWindow(window, showCommand) : 0;
}

int ShiftTabSheetOffset(int tabControl, int delta)
{
    ParameterBlock *pb = gParameterBlock;
    if (!pb)
        return 1;
    // The shift applies to members of every sheet of this tab control: with delta 1, sheet 0
    // becomes 1 and sheet 1 becomes 2. Windows are neither shown nor hidden here.
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry &c = pb->controls[n];
        if (c.inUse && c.sheetOwner == tabControl)
            c.sheetIndex += delta;
    }
    return 1;
}

int SuspendAnchorLayout(int flag)
{
    if (gParameterBlock)
        gParameterBlock->anchoringOff = flag;
    return 1;
}

int MaximizeToWorkArea()
{
    HWND window = gFilterWindow.window;
    RECT work;
    if (window && SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        RECT outer, client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        int frameW = (outer.right - outer.left) - (client.right - client.left);
        int frameH = (outer.bottom - outer.top) - (client.bottom - client.top);
        // PlaceFilterWindow expects a client size, so the frame is taken off: 1920 pixels with a
        // 16 pixel frame give 1905.
        int width = (work.right - work.left) - frameW + 1;
        int height = (work.bottom - work.top) - frameH + 1;
        PlaceFilterWindow(1, PixelsToDialogUnitsX(work.left), PixelsToDialogUnitsY(work.top),
                          PixelsToDialogUnitsX(width), PixelsToDialogUnitsY(height));
        return 1;
    }
    // Without a work area, the current display mode less 4 pixels serves as the client size,
    // centred on the desktop.
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode))
        PlaceFilterWindow(1, -1, -1, PixelsToDialogUnitsX((int)mode.dmPelsWidth - 4),
                          PixelsToDialogUnitsY((int)mode.dmPelsHeight - 4));
    return 1;
}

#endif
