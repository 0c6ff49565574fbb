// Small services shared by the framework, the host and the products: walking a folder,
// special folders, taking paths apart, testing names and files, the stopwatch, finding a
// child window by its text, the host's colour conversion and a few one-line wrappers.
//
// Every function that writes text takes the size of its output buffer and never writes past
// it; the template overloads take the size from an array argument.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <windows.h>

enum {
    PATH_CHARS = 260,   // a path buffer: 259 characters and the terminating zero
};

// ------------------------------------------------------------------ folder search

// Starts a search over pattern. A pattern ending in a backslash is searched with "*"
// appended, which is also left in the caller's buffer when it fits patternSize. Returns the
// search handle with the first entry's name (outName, PATH_CHARS bytes) and attributes, or
// INVALID_HANDLE_VALUE when nothing matches (outName is then empty).
HANDLE StartFileSearch(char *pattern, size_t patternSize, char *outName, DWORD *attributes);
// 1 with the next entry's name and attributes, 0 at the end (outName is then empty).
int ContinueFileSearch(HANDLE search, char *outName, DWORD *attributes);
void EndFileSearch(HANDLE search);

template <size_t N>
inline HANDLE StartFileSearch(char (&pattern)[N], char *outName, DWORD *attributes)
{
    return StartFileSearch(pattern, N, outName, attributes);
}

// ------------------------------------------------------------------ shell and system

// 1 when the shell knows the folder csidl (asked with the filter window as owner) and its
// path fits out; 0 otherwise (out is then empty).
int GetSpecialFolderPath(int csidl, char *out, size_t outSize);
// The system's locale information call, unchanged.
int QueryLocaleInfo(LCID locale, LCTYPE type, char *buffer, int size);
// Opens a document, program or address with the shell, shown normally and owned by the
// filter window: -1 when the shell started it, 0 when it failed.
int OpenWithShell(const char *verb, const char *file, const char *parameters, const char *folder);

template <size_t N>
inline int GetSpecialFolderPath(int csidl, char (&out)[N])
{
    return GetSpecialFolderPath(csidl, out, N);
}

// ------------------------------------------------------------------ paths and names

// The part of path after its last backslash (the whole path when there is none). 0 for a
// null or empty path; else 1. A result that does not fit out gives 0 and an empty out.
int GetFileNameOfPath(const char *path, char *out, size_t outSize);
// The file name as above, cut at its last "." with result 1, or whole with result 0 when it
// has no "."; 0 for an empty path. A result that does not fit gives 0 and an empty out.
int GetFileTitleOfPath(const char *path, char *out, size_t outSize);
// The path up to and including its last backslash (a path ending in a backslash whole), a
// backslash appended when the result does not end in one: 1. 0 for an empty path, a path
// without a backslash, or a result that does not fit out (out is then empty).
int GetFolderOfPath(const char *path, char *out, size_t outSize);
// folder and name joined by exactly one backslash (none added after an empty folder or one
// ending in a backslash or slash; leading backslashes of name dropped): 1, or 0 with an
// empty out when the result does not fit.
int JoinFolderAndName(const char *folder, const char *name, char *out, size_t outSize);
// 0 for a null name or one holding \ / : * ? " < > or |; else 1 (an empty name passes).
int IsValidFileName(const char *name);
// 1 when the system returns attributes for the path (a file or a folder), else 0.
int FileExists(const char *path);

template <size_t N>
inline int GetFileNameOfPath(const char *path, char (&out)[N])
{
    return GetFileNameOfPath(path, out, N);
}
template <size_t N>
inline int GetFileTitleOfPath(const char *path, char (&out)[N])
{
    return GetFileTitleOfPath(path, out, N);
}
template <size_t N>
inline int GetFolderOfPath(const char *path, char (&out)[N])
{
    return GetFolderOfPath(path, out, N);
}

// ------------------------------------------------------------------ stopwatch

// Remembers the high-resolution counter (the run-time clock on a system without one); 1.
int StartClock();
// Milliseconds since StartClock, truncated; 0 when the counter's frequency cannot be read.
int GetElapsedMs();

// ------------------------------------------------------------------ windows

// Walks parent's child windows and remembers the first whose text (read up to 255
// characters) equals text exactly; returns it, null when none matches.
HWND FindChildByText(HWND parent, const char *text);
// The window found by the last FindChildByText, null until a match.
HWND GetFoundChildWindow();

// ------------------------------------------------------------------ host colour services

// The colour-services record of the plug-in filter interface (56 bytes).
struct ColorServicesInfo {
    int32_t infoSize;          // 56
    int16_t selector;          // 1: convert a colour
    int16_t sourceSpace;       // 0 RGB, 2 CMYK, 3 Lab
    int16_t resultSpace;
    uint8_t resultGamutInfoValid;
    uint8_t resultInGamut;
    void *reservedSourceSpaceInfo;
    void *reservedResultSpaceInfo;
    int16_t components[4];
    void *reserved;
    void *selectorParameter;
};
// The host's colour-services entry: 0 when it converted the colour in place.
typedef int16_t (*ColorServicesProc)(ColorServicesInfo *info);
// Registers the host's colour services (null: none, every conversion is refused).
void SetHostColorServices(ColorServicesProc proc);
// 1 when the host converted the colour (the four components replaced by the low bytes of
// the result), 0 when it refused or offers no colour services.
int ConvertHostColor(int sourceSpace, int resultSpace, unsigned char components[4]);

// ------------------------------------------------------------------ one-line wrappers

void DeleteGdiObject(HGDIOBJ object);   // deletes it when not null
void RemoveWindowsHook(HHOOK hook);     // unhooks it when not null
// Stands where a plug-in host would supply a value for a four-character key: the value.
int PassThrough(unsigned key, int value);
int ReturnZero();
