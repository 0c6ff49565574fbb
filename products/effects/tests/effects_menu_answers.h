// The effects products' popup menus as the window tests see them: each menu the window would
// track is read (entries, ids, states, submenus) and answered by the entry of a given text or
// id through the menus' tracking function (SetMenuTrackerForTests(TestTracker)), so that every
// entry of a table is seen and chosen without the system's menu loop.
#pragma once
#include <string>
#include <vector>
#include <windows.h>

namespace effects_program {

struct MenuEntry {
    int id = 0;
    std::string text;
    unsigned state = 0;
    bool separator = false;
    std::vector<MenuEntry> sub;
};

inline std::vector<MenuEntry> ReadMenu(HMENU menu)
{
    std::vector<MenuEntry> entries;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; i++) {
        char text[512] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof text - 1;
        GetMenuItemInfoA(menu, (UINT)i, TRUE, &info);
        MenuEntry e;
        e.id = (int)info.wID;
        e.separator = (info.fType & MFT_SEPARATOR) != 0;
        e.text = e.separator ? "---" : text;
        e.state = info.fState;
        if (info.hSubMenu)
            e.sub = ReadMenu(info.hSubMenu);
        entries.push_back(e);
    }
    return entries;
}

// The menus tracked since the last Expect, the answer each gets (by entry text, searched in
// submenus too; "" for none) and where they were opened.
struct TrackedMenu {
    std::vector<MenuEntry> entries;
    int atCursor, x, y;
    unsigned flags;
};
inline std::vector<TrackedMenu> gMenus;
inline std::string gAnswer;
inline int gAnswerId = -1;

inline int FindId(const std::vector<MenuEntry> &entries, const std::string &text)
{
    for (const MenuEntry &e : entries) {
        if (!e.separator && e.sub.empty() && e.text == text)
            return e.id;
        if (int id = FindId(e.sub, text))
            return id;
    }
    return 0;
}

inline int TestTracker(HMENU menu, int atCursor, int x, int y, unsigned flags)
{
    TrackedMenu m{ReadMenu(menu), atCursor, x, y, flags};
    gMenus.push_back(m);
    if (gAnswerId >= 0)
        return gAnswerId;
    return gAnswer.empty() ? 0 : FindId(m.entries, gAnswer);
}

// The next menu is answered with the entry of that text (or id); the menus seen are cleared.
inline void Answer(const std::string &text)
{
    gMenus.clear();
    gAnswer = text;
    gAnswerId = -1;
}
inline void AnswerId(int id)
{
    gMenus.clear();
    gAnswer.clear();
    gAnswerId = id;
}

inline std::vector<std::string> Texts(const std::vector<MenuEntry> &entries)
{
    std::vector<std::string> texts;
    for (const MenuEntry &e : entries)
        texts.push_back(e.text);
    return texts;
}

} // namespace effects_program
