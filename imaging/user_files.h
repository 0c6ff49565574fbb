// How a user's file (settings, dialog state, skin, preset and image files) is written: one
// rule that every writer follows, so that no file of the user's is ever lost or half written.
//
//  1. The new content goes into a temporary file in the target's folder whose name has a
//     short fixed length ("qv" + 4 hex digits + ".tmp", 10 characters): a target folder that
//     the system accepts leaves room for it whatever the target's own name is. When the
//     temporary path does not fit in a path of kMaxPathChars characters, or the target's
//     path itself does not, nothing is written.
//  2. An existing target that is read-only, or a folder, is never replaced: checked before
//     anything is written and again when replacing (Wine's rename would replace it).
//  3. Only complete content replaces the target, by a rename of the temporary file; on any
//     failure the temporary file is removed and the target stays as it was.
//
// Paths are ANSI (char) or, on Windows, wide (wchar_t). Header-only with plain C runtime and
// Win32 calls: the framework, the host, PresetInstaller and the image-file library (also in
// its native sanitizer and fuzz builds on Linux) use it.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace userfile {

// Longest path the file functions take without a long-path prefix: MAX_PATH less its
// terminating zero.
constexpr size_t kMaxPathChars = 259;
// Length of a temporary file's name, "qvXXXX.tmp".
constexpr size_t kTempNameChars = 10;

// ------------------------------------------------------ the system's calls by path type
namespace sys {

inline size_t Length(const char *p) { return strlen(p); }
inline size_t Length(const wchar_t *p) { return wcslen(p); }
inline void TempName(char *out, size_t room, unsigned n) { snprintf(out, room, "qv%04X.tmp", n); }
inline void TempName(wchar_t *out, size_t room, unsigned n) { swprintf(out, room, L"qv%04X.tmp", n); }
inline void Remove(const char *p) { remove(p); }

#ifdef _WIN32
inline void Remove(const wchar_t *p) { _wremove(p); }
inline DWORD Attributes(const char *p) { return GetFileAttributesA(p); }
inline DWORD Attributes(const wchar_t *p) { return GetFileAttributesW(p); }
inline int OpenNew(const char *p, int flags) { return _open(p, flags, _S_IREAD | _S_IWRITE); }
inline int OpenNew(const wchar_t *p, int flags) { return _wopen(p, flags, _S_IREAD | _S_IWRITE); }
inline bool Move(const char *from, const char *to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
inline bool Move(const wchar_t *from, const wchar_t *to)
{
    return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
inline bool Move(const char *from, const char *to) { return rename(from, to) == 0; }
#endif

} // namespace sys

// Length of the folder part of path, with its separator (0 for a bare file name).
template <typename Ch>
size_t FolderLength(const Ch *path)
{
    size_t n = 0;
    for (size_t i = 0; path[i]; i++)
        if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[i] == ':'))
            n = i + 1;
    return n;
}

// Whether a temporary file fits beside target (both paths within kMaxPathChars).
template <typename Ch>
bool TempFits(const Ch *target)
{
    return target && target[0] && sys::Length(target) <= kMaxPathChars &&
           FolderLength(target) + kTempNameChars <= kMaxPathChars;
}

// Whether target may be replaced: its path fits, and it is neither read-only nor a folder
// (a target that does not exist yet may be made).
template <typename Ch>
bool CanReplace(const Ch *target)
{
    if (!TempFits(target))
        return false;
#ifdef _WIN32
    DWORD a = sys::Attributes(target);
    return a == INVALID_FILE_ATTRIBUTES || !(a & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
#else
    struct stat st;
    if (stat(target, &st) != 0)
        return true;
    return !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR);
#endif
}

// Removes a temporary file (nothing when the name is empty).
template <typename Ch>
void Discard(const Ch *temp)
{
    if (temp && temp[0])
        sys::Remove(temp);
}

// Creates a new temporary file beside target, opened with the stdio mode ("w" text, "wb" or
// "w+b" binary). Its path goes to temp (at least kMaxPathChars + 1 characters). Null, with
// temp empty, when target may not be replaced or no file can be made there.
template <typename Ch>
FILE *CreateTemp(const Ch *target, const char *mode, Ch *temp, size_t tempSize)
{
    if (temp && tempSize)
        temp[0] = 0;
    if (!temp || tempSize <= kMaxPathChars || !mode || !CanReplace(target))
        return nullptr;
    static std::atomic<unsigned> counter{0};
    const size_t folder = FolderLength(target);
    const bool binary = strchr(mode, 'b') != nullptr;
#ifdef _WIN32
    unsigned seed = (unsigned)_getpid() * 40503u + (unsigned)GetTickCount();
#else
    unsigned seed = (unsigned)getpid() * 40503u;
#endif
    for (int attempt = 0; attempt < 256; attempt++) {
        unsigned n = (seed + counter++ * 2654435761u) & 0xFFFFu;
        memcpy(temp, target, folder * sizeof(Ch));
        sys::TempName(temp + folder, tempSize - folder, n);
#ifdef _WIN32
        int fd = sys::OpenNew(temp, _O_CREAT | _O_EXCL | _O_RDWR | (binary ? _O_BINARY : _O_TEXT));
#else
        (void)binary;
        int fd = open(temp, O_CREAT | O_EXCL | O_RDWR, 0666);
#endif
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
#ifdef _WIN32
        FILE *f = _fdopen(fd, mode);
        if (!f)
            _close(fd);
#else
        FILE *f = fdopen(fd, mode);
        if (!f)
            close(fd);
#endif
        if (f)
            return f;
        sys::Remove(temp);
        break;
    }
    temp[0] = 0;
    return nullptr;
}

// Closes the temporary file f (when not yet closed: pass null otherwise) and, when the
// writer's content is complete, puts temp in target's place. True when target now holds the
// new content; otherwise the temporary file is removed and target is as it was. A write
// error seen by f counts as a failure.
template <typename Ch>
bool Replace(FILE *f, const Ch *temp, const Ch *target, bool complete = true)
{
    bool ok = complete && temp && temp[0];
    if (f) {
        ok = fflush(f) == 0 && !ferror(f) && ok;
        ok = fclose(f) == 0 && ok;
    }
    ok = ok && CanReplace(target) && sys::Move(temp, target);
    if (!ok)
        Discard(temp);
    return ok;
}

} // namespace userfile
