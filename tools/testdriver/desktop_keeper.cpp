// Keeps the desktop of a test run's Wine prefix open for the whole run (tools/env.sh starts
// one in every slot, with its standard handles away from the tests' pipes).
//
// The first program of a prefix that asks for the desktop window makes Wine start
// explorer.exe /desktop, and explorer keeps that program's standard error open; it ends only
// a second after the last other program of the desktop has gone. Started by a test, it held
// that test's output pipe while the next tests of the slot ran, and the test that had long
// passed waited for the end of its output until its timeout. Started here first, explorer
// writes to /dev/null, and since this program stays it never ends before the prefix's
// wineserver is stopped.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    GetDesktopWindow();  // starts explorer.exe /desktop and waits until it runs
    // one line tells the starter that the desktop is there
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    WriteFile(out, "ready\n", 6, &written, nullptr);
    CloseHandle(out);
    for (;;) Sleep(INFINITE);
}
