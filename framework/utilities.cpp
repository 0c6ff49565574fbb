/*
 * Wraps system and run-time calls for files, paths, time, windows and host colours in functions
 * that mostly answer with 1 or 0. The path functions give an empty output and 0 when a result does
 * not fit, rather than a shortened path. A folder search passes its handle from StartFileSearch
 * through ContinueFileSearch to EndFileSearch. The stopwatch, the last found child window and the
 * host's colour entry are kept in file-scope variables without locking, so StartClock has to run
 * before GetElapsedMs and SetHostColorServices before ConvertHostColor.
 */
#include "framework/utilities.h"
#include "framework/filter_state.h"

#include <shellapi.h>
#include <stdio.h>
#include <shlobj.h>
#include <string.h>
#include <time.h>

// ------------------------------------------------------------------ helpers

// Copies n bytes of src and a terminating zero into out when they fit; else out becomes
// empty (when it has room for that) and the result is false.
static bool CopyBounded(char *out, size_t outSize, const char *src, size_t n)
{
    if (!out || outSize == 0)
        return false;
    // The zero needs a byte of its own: a buffer of 4 takes "abc" but refuses "abcd".
    if (n >= outSize) {
        out[0] = 0;
        return false;
    }
    // memmove allows src and out to overlap.
    memmove(out, src, n);
    out[n] = 0;
    return true;
}

static HWND OwnerWindow()
{
    return (HWND)gFilterState.filterWindow;
}

// ------------------------------------------------------------------ folder search

HANDLE StartFileSearch(char *pattern, size_t patternSize, char *outName, DWORD *attributes)
{
    // Both outputs are cleared before the first return, so they are defined however the call ends.
    if (outName)
        outName[0] = 0;
    if (attributes)
        *attributes = 0;
    if (!pattern)
        return INVALID_HANDLE_VALUE;
    // The search runs on a copy, so that a pattern that fills its buffer is searched right
    // even when the "*" cannot be left in the caller's buffer.
    size_t length = patternSize ? strnlen(pattern, patternSize) : strlen(pattern);
    // Refuses a pattern that has no terminating zero within patternSize. The MAX_PATH limit leaves
    // room for the star: at most 259 characters, then "*" at index 259 and the zero at 260, the
    // last byte of search. A patternSize of 0 means that the size is unknown.
    if (length >= MAX_PATH || (patternSize && length == patternSize))
        return INVALID_HANDLE_VALUE;
    char search[MAX_PATH + 1];
    memcpy(search, pattern, length);
    search[length] = 0;
    if (length > 0 && search[length - 1] == '\\') {
        search[length] = '*';
        search[length + 1] = 0;
        // The star and its zero need two more bytes. "C:\" has 3 characters, so a buffer of 5 gets
        // the star and one of 4 stays as it was.
        if (length + 1 < patternSize) {
            pattern[length] = '*';
            pattern[length + 1] = 0;
        }
    }
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(search, &found);
    if (h == INVALID_HANDLE_VALUE)
        return h;
    if (outName)
        CopyBounded(outName, PATH_CHARS, found.cFileName, strnlen(found.cFileName, sizeof found.cFileName));
    if (attributes)
        *attributes = found.dwFileAttributes;
    return h;
}

// Returning 0 does not close the search; the caller still has to call EndFileSearch. At the end
// the name is emptied but the attributes keep their previous value.
int ContinueFileSearch(HANDLE search, char *outName, DWORD *attributes)
{
    if (outName)
        outName[0] = 0;
    // Accepts the handle of a failed StartFileSearch, so a loop needs no check of its own.
    if (search == INVALID_HANDLE_VALUE || !search)
        return 0;
    WIN32_FIND_DATAA found;
    if (!FindNextFileA(search, &found))
        return 0;
    if (outName)
        CopyBounded(outName, PATH_CHARS, found.cFileName, strnlen(found.cFileName, sizeof found.cFileName));
    if (attributes)
        *attributes = found.dwFileAttributes;
    return 1;
}

void EndFileSearch(HANDLE search)
{
    if (search != INVALID_HANDLE_VALUE && search)
        FindClose(search);
}

// ------------------------------------------------------------------ shell and system

int GetSpecialFolderPath(int csidl, char *out, size_t outSize)
{
    if (out && outSize)
        out[0] = 0;
    LPITEMIDLIST items = nullptr;
    if (SHGetSpecialFolderLocation(OwnerWindow(), csidl, &items) != S_OK || !items)
        return 0;
    char path[MAX_PATH + 1] = "";
    BOOL ok = SHGetPathFromIDListA(items, path);
    // The shell allocates the item list and the caller has to free it; doing so before testing ok
    // covers both outcomes.
    ILFree(items);
    if (!ok)
        return 0;
    return CopyBounded(out, outSize, path, strnlen(path, sizeof path)) ? 1 : 0;
}

int QueryLocaleInfo(LCID locale, LCTYPE type, char *buffer, int size)
{
    return GetLocaleInfoA(locale, type, buffer, size);
}

int OpenWithShell(const char *verb, const char *file, const char *parameters, const char *folder)
{
    HINSTANCE r = ShellExecuteA(OwnerWindow(), verb, file, parameters, folder, SW_SHOWNORMAL);
    // ShellExecute returns a number dressed as a handle, and values above 32 mean success. Note
    // that success is -1 here, not 1.
    return (INT_PTR)r > 32 ? -1 : 0;
}

// ------------------------------------------------------------------ paths and names

static const char *FileNamePart(const char *path)
{
    // Just the backslash separates: "C:/a/b.txt" comes back whole, and a path ending in a
    // backslash gives an empty name.
    const char *slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// The output is emptied before path is read, so the two must be different buffers; with the same
// one the path would look empty and the result would be 0. The next two functions work the same
// way.
int GetFileNameOfPath(const char *path, char *out, size_t outSize)
{
    if (out && outSize)
        out[0] = 0;
    if (!path || !path[0])
        return 0;
    const char *name = FileNamePart(path);
    return CopyBounded(out, outSize, name, strlen(name)) ? 1 : 0;
}

int GetFileTitleOfPath(const char *path, char *out, size_t outSize)
{
    if (out && outSize)
        out[0] = 0;
    if (!path || !path[0])
        return 0;
    const char *name = FileNamePart(path);
    // The dot is looked for in the name alone, so C:\v1.2\readme has none. A name such as
    // ".profile" gives an empty title with result 1.
    const char *dot = strrchr(name, '.');
    size_t n = dot ? (size_t)(dot - name) : strlen(name);
    if (!CopyBounded(out, outSize, name, n))
        return 0;
    // A 0 here still leaves the whole name in out, while the failures above leave it empty, so the
    // caller has to look at out to tell them apart.
    return dot ? 1 : 0;
}

int GetFolderOfPath(const char *path, char *out, size_t outSize)
{
    if (out && outSize)
        out[0] = 0;
    if (!path || !path[0])
        return 0;
    const char *slash = strrchr(path, '\\');
    if (!slash)
        return 0;
    // up to and including the last backslash, which the result thus always ends in
    return CopyBounded(out, outSize, path, (size_t)(slash - path) + 1) ? 1 : 0;
}

int JoinFolderAndName(const char *folder, const char *name, char *out, size_t outSize)
{
    if (!out || !outSize)
        return 0;
    out[0] = 0;
    if (!folder)
        folder = "";
    if (!name)
        name = "";
    // C:\a and \b.txt thus give C:\a\b.txt, with a single backslash between them.
    while (*name == '\\')
        name++;
    size_t f = strlen(folder);
    const bool separated = f == 0 || folder[f - 1] == '\\' || folder[f - 1] == '/';
    int n = snprintf(out, outSize, separated ? "%s%s" : "%s\\%s", folder, name);
    // snprintf returns the length that the full text needs, so a value of outSize or more means it
    // was cut.
    if (n < 0 || (size_t)n >= outSize) {
        out[0] = 0;
        return 0;
    }
    return 1;
}

int IsValidFileName(const char *name)
{
    if (!name)
        return 0;
    return strpbrk(name, "\\/:*?\"<>|") ? 0 : 1;
}

int FileExists(const char *path)
{
    if (!path)
        return 0;
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

// ------------------------------------------------------------------ stopwatch

static LARGE_INTEGER gClockStart;
// StartClock sets one of the two start values, and gUsesRuntimeClock tells GetElapsedMs which one
// to subtract.
static clock_t gRuntimeClockStart;
static bool gUsesRuntimeClock;

int StartClock()
{
    LARGE_INTEGER frequency;
    gUsesRuntimeClock = !QueryPerformanceFrequency(&frequency) || frequency.QuadPart == 0;
    if (gUsesRuntimeClock)
        gRuntimeClockStart = clock();
    else
        QueryPerformanceCounter(&gClockStart);
    return 1;
}

int GetElapsedMs()
{
    if (gUsesRuntimeClock)
        return (int)((clock() - gRuntimeClockStart) * 1000 / CLOCKS_PER_SEC);
    LARGE_INTEGER now, frequency;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        return 0;
    QueryPerformanceCounter(&now);
    int64_t ticks = now.QuadPart - gClockStart.QuadPart;
    // At 10,000,000 ticks a second perMs is 10,000, and 25,000 ticks give 2 ms.
    int64_t perMs = frequency.QuadPart / 1000;
    // a counter slower than 1 kHz still gives milliseconds rather than a division by zero
    return perMs > 0 ? (int)(ticks / perMs) : (int)(ticks * 1000 / frequency.QuadPart);
}

// ------------------------------------------------------------------ windows

static HWND gFoundChild;

// Returning FALSE ends the enumeration at the first match; the result travels back through
// gFoundChild.
static BOOL CALLBACK MatchChildTextProc(HWND child, LPARAM text)
{
    // Longer window texts are cut to 255 characters before the comparison, so a search text longer
    // than that cannot match.
    char buffer[256];
    GetWindowTextA(child, buffer, sizeof buffer);
    if (strcmp(buffer, (const char *)text) == 0) {
        gFoundChild = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindChildByText(HWND parent, const char *text)
{
    // Cleared first, so a failed search does not leave the previous window behind.
    // EnumChildWindows also visits the children of child windows.
    gFoundChild = nullptr;
    if (parent && text)
        EnumChildWindows(parent, MatchChildTextProc, (LPARAM)text);
    return gFoundChild;
}

HWND GetFoundChildWindow()
{
    return gFoundChild;
}

// ------------------------------------------------------------------ host colour services

static_assert(sizeof(ColorServicesInfo) == 56, "the colour-services record is 56 bytes");

static ColorServicesProc gColorServices;

void SetHostColorServices(ColorServicesProc proc)
{
    gColorServices = proc;
}

int ConvertHostColor(int sourceSpace, int resultSpace, unsigned char components[4])
{
    if (!gColorServices || !components)
        return 0;
    // Zeroing the record leaves its reserved pointers null and its gamut flags 0.
    ColorServicesInfo info = {};
    info.infoSize = sizeof info;
    info.selector = 1;
    info.sourceSpace = (int16_t)sourceSpace;
    info.resultSpace = (int16_t)resultSpace;
    for (int i = 0; i < 4; i++)
        info.components[i] = components[i];
    // On refusal the caller's components are left as they were, because the host worked on the
    // record's copy.
    if (gColorServices(&info) != 0)
        return 0;
    // Keeps the low byte without clamping: 255 stays 255, but 256 becomes 0.
    for (int i = 0; i < 4; i++)
        components[i] = (unsigned char)(info.components[i] & 0xFF);
    return 1;
}

// ------------------------------------------------------------------ one-line wrappers

void DeleteGdiObject(HGDIOBJ object)
{
    if (object)
        DeleteObject(object);
}

void RemoveWindowsHook(HHOOK hook)
{
    if (hook)
        UnhookWindowsHookEx(hook);
}

int PassThrough(unsigned, int value)
{
    return value;
}

int ReturnZero()
{
    return 0;
}
