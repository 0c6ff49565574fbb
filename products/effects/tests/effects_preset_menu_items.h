// The effects products' preset menus as their window tests read them: the arrow's menu that
// the preset list would track is walked into a flat list of items (each with the path of the
// submenus above it) and answered with a chosen id.
#pragma once
#include "products/effects/effects_preset_lists.h"

#include <windows.h>
#include <ostream>
#include <string.h>
#include <string>
#include <vector>

namespace effects_preset_menus {

// One menu item: its id and text, the path of submenus above it ("Ilford/"); a separator as
// "---" (two separators are alike whatever their ids).
struct MenuItem {
    int id;
    std::string text, submenu;
    bool operator==(const MenuItem &o) const
    {
        return text == o.text && submenu == o.submenu && (text == "---" || id == o.id);
    }
};
inline std::ostream &operator<<(std::ostream &out, const MenuItem &i)
{
    return out << i.id << " " << i.submenu << i.text;
}

inline std::vector<MenuItem> gMenu;
inline int gChoice;

inline void Walk(HMENU menu, const std::string &path)
{
    for (int i = 0; i < GetMenuItemCount(menu); i++) {
        char text[256] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, (UINT)i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR || strcmp(text, "---") == 0)
            gMenu.push_back({(int)info.wID, "---", path});
        else if (info.hSubMenu)
            Walk(info.hSubMenu, path + text + "/");
        else
            gMenu.push_back({(int)info.wID, text, path});
    }
}

// The preset menus' chooser in the tests (SetPresetMenuChooserForTests): reads the menu and
// answers gChoice.
inline int Choose(void *menu)
{
    gMenu.clear();
    Walk((HMENU)menu, "");
    return gChoice;
}

// The menu of the arrow as the page shows it now; choice 0 chooses nothing.
inline std::vector<MenuItem> MenuOf(int arrow, int choice = 0)
{
    gChoice = choice;
    gMenu.clear();
    ShowPresetMenu(arrow);
    return gMenu;
}

} // namespace effects_preset_menus
