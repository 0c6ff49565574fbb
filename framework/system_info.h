// Facts about the system the program runs on.
#pragma once

// A cached class of the Windows version: 1 Win32s; 2 Windows 95, 3 Windows 95 OSR2;
// 4 Windows 98, 5 Windows 98 SE; 6 Windows Me; 7 Windows NT 4 and older; 8 Windows 2000;
// 9 Windows XP; 10 Windows Server 2003 or XP x64; 11 Windows Vista; 12 Windows 7; 13 later
// 6.x versions; 0 for anything else (then nothing is cached). Classes above 10 count as
// Windows Vista and later.
int GetWindowsVersionClass();
// Classes the version as above from the fields of the system's version record.
int ClassifyWindowsVersion(unsigned platform, unsigned major, unsigned minor, const char *servicePack);
