/*
 * Turns the system's version record into one small class number: the query runs on first use and
 * hands its fields to a pure classifier, which can also be called with made-up versions.
 */
#include "framework/system_info.h"

#include <windows.h>

int ClassifyWindowsVersion(unsigned platform, unsigned major, unsigned minor, const char *servicePack)
{
    // The letter is read from the second character, so " B" with 4.0 gives 3; testing the first
    // character keeps the read inside an empty string.
    char letter = servicePack && servicePack[0] ? servicePack[1] : 0;
    switch (platform) {
    case VER_PLATFORM_WIN32s:
        return 1;
    case VER_PLATFORM_WIN32_WINDOWS:
        if (major == 4 && minor == 0)
            return letter == 'B' || letter == 'C' ? 3 : 2;
        if (major == 4 && minor == 10)
            return letter == 'A' ? 5 : 4;
        if (major == 4 && minor == 90)
            return 6;
        return 0;
    case VER_PLATFORM_WIN32_NT:
        if (major <= 4)
            return 7;
        if (major == 5)
            return minor == 0 ? 8 : minor == 1 ? 9 : 10;
        if (major == 6)
            return minor == 0 ? 11 : minor == 1 ? 12 : 13;
        return 0;
    }
    return 0;
}

int GetWindowsVersionClass()
{
    // Zero doubles as "not known yet", so a failed query or an unclassified version is asked again
    // on the next call.
    static int cached;
    if (cached)
        return cached;
    OSVERSIONINFOA v = {};
    v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&v))
        return 0;
#pragma GCC diagnostic pop
    cached = ClassifyWindowsVersion(v.dwPlatformId, v.dwMajorVersion, v.dwMinorVersion, v.szCSDVersion);
    return cached;
}
