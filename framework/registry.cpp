#include "framework/registry.h"
#include "framework/expand_text.h"
#include "framework/parameter_block.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

enum {
    VALUE_NAME_CHARS = 1024,
};

// The root and path live in the ParameterBlock; before it exists, here.
static HKEY gEarlyRoot;
static char gEarlyPath[REGISTRY_PATH_CHARS];

static HKEY &StoredRoot()
{
    return gParameterBlock ? gParameterBlock->registryRoot : gEarlyRoot;
}

static char *StoredPath()
{
    return gParameterBlock ? gParameterBlock->registryPath : gEarlyPath;
}

static bool IsPredefinedKey(HKEY key)
{
    static const HKEY kRoots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                                  HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA,
                                  HKEY_PERFORMANCE_TEXT, HKEY_PERFORMANCE_NLSTEXT};
    for (HKEY root : kRoots)
        if (key == root)
            return true;
    return false;
}

// Closes a key unless it is a predefined root: the close's result, 0 for a root.
static LONG CloseKey(HKEY key)
{
    if (!key || IsPredefinedKey(key))
        return ERROR_SUCCESS;
    return RegCloseKey(key);
}

static int Finish(HKEY key, LONG result)
{
    LONG closed = CloseKey(key);
    return (int)(result == ERROR_SUCCESS && closed != ERROR_SUCCESS ? closed : result);
}

// ------------------------------------------------------------------ low level

static HKEY OpenForReading(HKEY root, const char *path)
{
    HKEY key = nullptr;
    if (!root || RegOpenKeyExA(root, path ? path : "", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

static HKEY OpenForWriting(HKEY root, const char *path)
{
    HKEY key = nullptr;
    if (!root || RegCreateKeyExA(root, path ? path : "", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY RegOpenSubKey(HKEY root, const char *path)
{
    HKEY key = OpenForReading(root, path);
    CloseKey(root);
    return key;
}

HKEY RegCreateSubKey(HKEY root, const char *path)
{
    HKEY key = OpenForWriting(root, path);
    CloseKey(root);
    return key;
}

int RegReadInt(HKEY key, const char *name, int *out)
{
    if (out)
        *out = 0;
    if (!key)
        return REG_RESULT_NO_KEY;
    DWORD type = 0, size = 0;
    LONG r = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (r == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof(DWORD)))
        r = REG_RESULT_BAD_FORMAT;
    if (r == ERROR_SUCCESS) {
        DWORD value = 0;
        size = sizeof value;
        r = RegQueryValueExA(key, name, nullptr, &type, (BYTE *)&value, &size);
        if (r == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof(DWORD)))
            r = REG_RESULT_BAD_FORMAT;   // changed between the two calls
        else if (r == ERROR_SUCCESS && out)
            *out = (int)value;
    }
    return Finish(key, r);
}

int RegReadString(HKEY key, const char *name, char *buffer, int size)
{
    if (buffer && size > 0)
        memset(buffer, 0, (size_t)size);
    if (!key)
        return REG_RESULT_NO_KEY;
    if (!buffer || size <= 0)
        return Finish(key, REG_RESULT_BAD_FORMAT);
    DWORD type = 0, needed = 0;
    LONG r = RegQueryValueExA(key, name, nullptr, &type, nullptr, &needed);
    if (r == ERROR_SUCCESS && type != REG_SZ)
        r = REG_RESULT_BAD_FORMAT;
    if (r == ERROR_SUCCESS) {
        DWORD n = (DWORD)size;
        r = RegQueryValueExA(key, name, nullptr, &type, (BYTE *)buffer, &n);
        if (r == ERROR_SUCCESS && type != REG_SZ)
            r = REG_RESULT_BAD_FORMAT;
        if (r != ERROR_SUCCESS)
            memset(buffer, 0, (size_t)size);   // nothing half-read is left behind
    }
    buffer[size - 1] = 0;
    return Finish(key, r);
}

int RegWriteInt(HKEY key, const char *name, int value)
{
    if (!key)
        return REG_RESULT_NO_KEY;
    DWORD data = (DWORD)value;
    LONG r = RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE *)&data, sizeof data);
    return Finish(key, r);
}

int RegWriteString(HKEY key, const char *name, const char *text)
{
    if (!key)
        return REG_RESULT_NO_KEY;
    if (!text)
        text = "";
    LONG r = RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)text, (DWORD)strlen(text) + 1);
    return Finish(key, r);
}

// ------------------------------------------------------------------ high level

int SetRegistryRoot(HKEY root)
{
    StoredRoot() = root;
    return 0;
}

int SetRegistryPath(const char *format, ...)
{
    char *path = StoredPath();
    va_list args;
    va_start(args, format);
    int n = vsnprintf(path, REGISTRY_PATH_CHARS, format ? format : "", args);
    va_end(args);
    if (n < 0) {
        path[0] = 0;
        return REG_RESULT_BAD_FORMAT;
    }
    return n >= REGISTRY_PATH_CHARS ? REG_RESULT_BAD_FORMAT : 0;
}

HKEY GetRegistryRoot()
{
    return StoredRoot();
}

const char *GetRegistryPath()
{
    return StoredPath();
}

// Formats a value name into name (VALUE_NAME_CHARS); false when it does not fit.
static bool FormatName(char *name, const char *format, va_list args)
{
    int n = vsnprintf(name, VALUE_NAME_CHARS, format ? format : "", args);
    return n >= 0 && n < VALUE_NAME_CHARS;
}

// The stored key, opened below the stored root with the expanded path. The stored root is
// kept open: it serves every later call.
static HKEY OpenStoredKey(bool forWriting)
{
    HKEY root = StoredRoot();
    if (!root)
        return nullptr;
    const char *path = ExpandText(StoredPath());
    return forWriting ? OpenForWriting(root, path) : OpenForReading(root, path);
}

// The name expanded, copied out of ExpandText's shared buffer.
static void ExpandName(char *name)
{
    snprintf(name, VALUE_NAME_CHARS, "%s", ExpandText(name));
}

// Formats the value name into name (VALUE_NAME_CHARS), opens the stored key for writing or
// reading and expands the name: 0 with *key open, else the result to return (13 for a name
// that does not fit, 1 for a key that cannot be created, 12 for one that cannot be opened).
static int OpenStoredValue(bool forWriting, HKEY *key, char *name, const char *nameFormat,
                           va_list args)
{
    if (!FormatName(name, nameFormat, args))
        return REG_RESULT_BAD_FORMAT;
    *key = OpenStoredKey(forWriting);   // the path is expanded before the name
    if (!*key)
        return forWriting ? REG_RESULT_NO_KEY : REG_RESULT_CANNOT_OPEN;
    ExpandName(name);
    return REG_RESULT_OK;
}

int WriteRegistryInt(int value, const char *nameFormat, ...)
{
    char name[VALUE_NAME_CHARS];
    HKEY key = nullptr;
    va_list args;
    va_start(args, nameFormat);
    int r = OpenStoredValue(true, &key, name, nameFormat, args);
    va_end(args);
    return r != REG_RESULT_OK ? r : RegWriteInt(key, name, value);
}

int ReadRegistryInt(int *out, const char *nameFormat, ...)
{
    char name[VALUE_NAME_CHARS];
    HKEY key = nullptr;
    va_list args;
    va_start(args, nameFormat);
    int r = OpenStoredValue(false, &key, name, nameFormat, args);
    va_end(args);
    return r != REG_RESULT_OK ? r : RegReadInt(key, name, out);
}

int WriteRegistryString(const char *text, const char *nameFormat, ...)
{
    char name[VALUE_NAME_CHARS];
    HKEY key = nullptr;
    va_list args;
    va_start(args, nameFormat);
    int r = OpenStoredValue(true, &key, name, nameFormat, args);
    va_end(args);
    return r != REG_RESULT_OK ? r : RegWriteString(key, name, text);
}

int ReadRegistryString(char *buffer, int size, const char *nameFormat, ...)
{
    char name[VALUE_NAME_CHARS];
    HKEY key = nullptr;
    va_list args;
    va_start(args, nameFormat);
    int r = OpenStoredValue(false, &key, name, nameFormat, args);
    va_end(args);
    return r != REG_RESULT_OK ? r : RegReadString(key, name, buffer, size);
}
