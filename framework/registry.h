// Registry access of the whole program: a stored root key and key path, under which integer
// (DWORD) and string values are read and written by value names built with printf formats.
// Key path and value name both pass through ExpandText. Results are Windows error codes:
// 0 success; 1 no key handle to work on (the key cannot be created or opened for writing,
// or a low-level call got a null key); 12 the key cannot be opened for reading (missing key,
// no access, or no root set); 13 a name or path that cannot be formatted (too long), or a
// value of the wrong type or size; any other value is the registry call's own error (2 for a
// missing value, 234 for a string that does not fit its buffer).
#pragma once
#include <stddef.h>
#include <windows.h>

enum {
    REG_RESULT_OK = 0,
    REG_RESULT_NO_KEY = 1,
    REG_RESULT_CANNOT_OPEN = 12,
    REG_RESULT_BAD_FORMAT = 13,
};

// The root for the following calls, normally HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE. 0.
int SetRegistryRoot(HKEY root);
// The key path for the following calls (at most 260 characters): 0, or 13 when the
// formatted path is longer (it is then stored cut to 260).
int SetRegistryPath(const char *format, ...) __attribute__((format(printf, 1, 2)));
HKEY GetRegistryRoot();
const char *GetRegistryPath();

// Writes a DWORD value, creating the key when it is missing.
int WriteRegistryInt(int value, const char *nameFormat, ...) __attribute__((format(printf, 2, 3)));
// Reads a DWORD value of exactly 4 bytes. *out becomes 0 before the value is read; it is left
// as it was on 12 and 13-for-the-name.
int ReadRegistryInt(int *out, const char *nameFormat, ...) __attribute__((format(printf, 2, 3)));
// Writes a string value (REG_SZ, its terminating zero included), creating the key.
int WriteRegistryString(const char *text, const char *nameFormat, ...) __attribute__((format(printf, 2, 3)));
// Reads a REG_SZ value into buffer (size bytes). Once the key is open the buffer is cleared
// and always ends with a zero byte; it is left as it was on 12 and 13-for-the-name.
int ReadRegistryString(char *buffer, int size, const char *nameFormat, ...) __attribute__((format(printf, 3, 4)));

// Low level, on an explicit key. "Closes" means the key is closed after use unless it is one
// of the system's predefined root keys.
HKEY RegOpenSubKey(HKEY root, const char *path);     // for reading, or null; closes root
HKEY RegCreateSubKey(HKEY root, const char *path);   // all access, non-volatile, or null; closes root
int RegReadInt(HKEY key, const char *name, int *out);                     // closes key
int RegReadString(HKEY key, const char *name, char *buffer, int size);    // closes key
int RegWriteInt(HKEY key, const char *name, int value);                   // closes key
int RegWriteString(HKEY key, const char *name, const char *text);         // closes key
