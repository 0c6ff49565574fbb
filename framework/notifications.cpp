#include "framework/notifications.h"

// TODO(notifications): the translation of control commands, value boxes, labels, menu and
// accelerator commands (EV_MENU_COMMAND), tab, toolbar and list-view notifications and
// scrolling into SetControlValue and FireControlEvent, with the click guard and the
// delayed-action timer. Until then these messages raise no event.

INT_PTR HandleCommandMessage(HWND, WPARAM, LPARAM)
{
    return 0;
}

INT_PTR HandleNotifyMessage(HWND, WPARAM, LPARAM)
{
    return 0;
}

INT_PTR HandleScrollMessage(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}
