// Outside libraries are loaded by name from the program's own folder only, never from the
// current folder (which the file dialogs move to wherever the user's images are). The path
// is built in wide characters and is not limited to MAX_PATH, so that a program installed
// in a folder whose name lies outside the ANSI code page, or deep in a long path, still
// finds the libraries beside it. Header-only: the image-file and RAW loaders use it too.
#pragma once
#include <windows.h>

#include <string>

// The full path of `name` (an ASCII file name) in the running program's folder; empty when
// the program's own path cannot be read.
inline std::wstring PathBesideProgram(const char *name)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, &path[0], (DWORD)path.size());
        if (n == 0)
            return std::wstring();
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768)   // longer than any Windows path
            return std::wstring();
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return std::wstring();
    path.resize(slash + 1);
    for (const char *p = name; *p; p++)
        path.push_back((wchar_t)(unsigned char)*p);
    return path;
}

// Loads the named library from the program's folder; the library's own imports resolve
// from its folder and the system folders. Null when it is not there or does not load.
inline HMODULE LoadLibraryBesideProgram(const char *name)
{
    std::wstring path = PathBesideProgram(name);
    return path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
