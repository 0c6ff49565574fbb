// The pointer places that code under test reads, for tests that put the real pointer.
// The pointer is shared with every program on the display: a window of another one that the
// pointer crossed may hand its late events in after the test put the pointer, and they move
// the pointer the system reports, often only between two readings. A test points this
// program's import of GetCursorPos at a recorder, names the places a reading may report and
// the thread it watches, and makes a step again when a reading there reported another place.
#pragma once
#include <windows.h>

#include <atomic>

namespace pointer_reads {

inline std::atomic<long long> gAllowed[2] = {{-1}, {-1}};
inline std::atomic<DWORD> gWatched{0};
inline std::atomic<bool> gStrayed{false};
inline BOOL(WINAPI *gRealGetCursorPos)(POINT *) = nullptr;

inline long long Packed(POINT p)
{
    return (long long)p.x << 32 | (unsigned)p.y;
}

inline BOOL WINAPI RecordingGetCursorPos(POINT *p)
{
    BOOL ok = gRealGetCursorPos(p);
    if (ok && gWatched != 0 && GetCurrentThreadId() == gWatched) {
        long long at = Packed(*p);
        if (at != gAllowed[0] && at != gAllowed[1])
            gStrayed = true;
    }
    return ok;
}

// Points this program's import of GetCursorPos at the recorder (once); false when the
// program imports none.
inline bool Record()
{
    if (gRealGetCursorPos)
        return true;
    FARPROC real = GetProcAddress(GetModuleHandleA("user32.dll"), "GetCursorPos");
    if (!real)
        return false;
    gRealGetCursorPos = (BOOL(WINAPI *)(POINT *))real;
    BYTE *base = (BYTE *)GetModuleHandleA(nullptr);
    IMAGE_NT_HEADERS *nt = (IMAGE_NT_HEADERS *)(base + ((IMAGE_DOS_HEADER *)base)->e_lfanew);
    IMAGE_DATA_DIRECTORY imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    bool found = false;
    for (IMAGE_IMPORT_DESCRIPTOR *d = (IMAGE_IMPORT_DESCRIPTOR *)(base + imports.VirtualAddress); d->Name; d++)
        for (IMAGE_THUNK_DATA *t = (IMAGE_THUNK_DATA *)(base + d->FirstThunk); t->u1.Function; t++) {
            if ((FARPROC)t->u1.Function != real)
                continue;
            DWORD protection;
            VirtualProtect(&t->u1.Function, sizeof t->u1.Function, PAGE_READWRITE, &protection);
            t->u1.Function = (ULONG_PTR)RecordingGetCursorPos;
            VirtualProtect(&t->u1.Function, sizeof t->u1.Function, protection, &protection);
            found = true;
        }
    return found;
}

// The places a reading may report: where the pointer was put, and (while it moves there)
// where it was before.
inline void Allow(POINT now, POINT before)
{
    gAllowed[1] = Packed(before);
    gAllowed[0] = Packed(now);
}
inline void Allow(POINT now)
{
    Allow(now, now);
}
// The thread whose readings count from now on (0: none).
inline void Watch(DWORD thread)
{
    gWatched = thread;
}
// Whether a watched reading reported another place since the last Clear.
inline bool Strayed()
{
    return gStrayed;
}
inline void Clear()
{
    gStrayed = false;
}

} // namespace pointer_reads
