// Where the effects products keep their files, and two of those files:
//   the data folder   (application data)\Quorvane\(folder name)\ with "Presets" and "logfiles",
//                     else the product's InstallPath (registry), else the program folder;
//   the settings file the three settings slots (SettingsState columns) and the current slot;
//   the dialog-state file  the window's size and, in its full form, the interface state.
// Both files are text with one item a line, numbers written as "%d". They are written to a
// temporary file in the same folder which then replaces the old file, so a failed write
// leaves the old file as it was (and is reported). Readers check every count against the
// table it fills and stop at the end of a short file with the state left valid.
#pragma once
#include <stddef.h>

#include "framework/variant.h"

enum {
    DATA_FILE_PATH_CHARS = 512,   // buffer of a data file's path (511 characters)
    DATA_FOLDER_CHARS = 256,      // buffer of the preset and log folders (255 characters)
};

// The SettingsState: 662 ints stored as one column of a numbered array of 4-byte cells
// whose x is the row number.
enum {
    SETTINGS_ROWS = 662,
    SETTINGS_SETS = 3,                 // columns of the settings slots
    SETTINGS_CONTROL_ROWS = 310,       // rows 0..309: the values of controls 0..309
    SETTINGS_FILLED_ROW = 310,         // -1 when the column holds a state, 0 when empty
    SETTINGS_CURVE_ROW = 311,          // curve c: count at 311 + 33c, then x, y pairs
    SETTINGS_CURVE_STRIDE = 33,
    SETTINGS_CURVES = 7,
    SETTINGS_CURVE_POINTS = 16,
    SETTINGS_SELECTION_ROW = 542,      // SelectionSlotTable, 9 slots x 5 columns
    SETTINGS_SELECTION_COUNT = 45,
    SETTINGS_RANGE_ROW = 587,          // SelectionRangeTable, 9 slots x 7 columns
    SETTINGS_RANGE_COUNT = 63,
    SETTINGS_CROSS_ROW = 650,          // CrossCentres, 6 (x, y) pairs
    SETTINGS_CROSS_COUNT = 12,
};

// The path of fileName in the product's data folder: for reading, the first of the
// application-data, install and program folders where the file opens; for writing, the
// application-data folder (whose folders are created when the file cannot be written there),
// else the install folder when the file can be written there, else the program folder. The
// test never empties or creates the file. 1 when a usable path is in outPath, else 0.
int ResolveDataFilePath(char *outPath, size_t outSize, const char *folderName, const char *fileName,
                        int forWriting, const char *installKeyPath);
// The "Presets\" (or "logfiles\") folder in the application-data folder when it holds
// anything, else in the install folder, else in the program folder; always with a trailing
// backslash. 1 (0 only when outFolder cannot hold even the program folder's).
int GetPresetFolder(char *outFolder, size_t outSize, const char *folderName, const char *installKeyPath);
int GetLogFolder(char *outFolder, size_t outSize, const char *folderName, const char *installKeyPath);
// The InstallPath value under the product's key below HKEY_LOCAL_MACHINE, read through the
// registry primitives; the root and path that other callers stored are kept. False (out
// empty) when the key, the value or the text is missing.
bool ReadInstallPath(const char *installKeyPath, char *out, int outSize);
// 1 when path exists and is a folder.
int IsDirectory(const char *path);
// Creates (application data)\Quorvane\, its (folder name)\ and that folder's Presets and
// logfiles where missing. 0 when the application-data folder is not available, else 1.
int CreateDataFolders(const char *folderName);

template <size_t N>
inline int ResolveDataFilePath(char (&outPath)[N], const char *folderName, const char *fileName, int forWriting,
                               const char *installKeyPath)
{
    return ResolveDataFilePath(outPath, N, folderName, fileName, forWriting, installKeyPath);
}
template <size_t N>
inline int GetPresetFolder(char (&outFolder)[N], const char *folderName, const char *installKeyPath)
{
    return GetPresetFolder(outFolder, N, folderName, installKeyPath);
}
template <size_t N>
inline int GetLogFolder(char (&outFolder)[N], const char *folderName, const char *installKeyPath)
{
    return GetLogFolder(outFolder, N, folderName, installKeyPath);
}

// Tests only: the application-data folder to use instead of the shell's (null: the shell's
// again; "": none, as on a system without one).
void SetApplicationDataFolderForTests(const char *folder);

// Writes the settings file: the header line, the set count 3, the value of slotControl, then
// the three sets of the array (column n is set n) without their filled markers. 1, or 0 when
// the array does not exist or the file could not be written (reported; the old file stays).
int WriteSettingsFile(int array, const char *path, const char *headerLine, int slotControl);
// Reads the settings file into the array (made 662 x 3 when it does not exist): every set read
// whole is stored and marked filled, a set cut short by the file's end is not taken; a curve
// count above 16 keeps 16 points; a number that cannot be read keeps the cell's previous
// value. The slot control gets the slot read (0..2); with keepMode 0 the Mode (control 0)
// becomes 1. 1, or 0 when the file cannot be opened (nothing changes then). headerLine and
// productTitle are not checked.
int ReadSettingsFile(int array, const char *path, const char *headerLine, const char *productTitle,
                     int slotControl, int keepMode);

#if QV_CONTROL_SLOTS == 400
// Writes the dialog-state file: the header, the client width and height in dialog units and
// the restored client size when the window is maximised (else 0 and 0); with full also the
// tool state, the Own Defaults preset path ("None" when empty), the list control's first
// visible item, five "0" lines, the values of controls 310..399, flagCount and the flags
// (a value above 1 written as 1). unused must be 0. 1, or 0 when it could not be written.
int WriteDialogStateFile(const char *path, const char *headerLine, int full, int toolState,
                         const char *presetPath, int unused, const int *flags, int flagCount, int listControl);
// Reads the dialog-state file and places the filter window from it (a first run: the
// language control from the user's locale and the default size). presetPath holds 512
// bytes. -2 when the window is to be shown maximised, else 1.
int LoadDialogState(const char *path, int full, int *toolState, char *presetPath, int unused,
                    int languageControl, int *flags, int flagCount, int *listTopItem);
#else
// Writes the dialog-state file: the tag line, the client width and height in dialog units,
// the restored client size when the window is maximised (else 0 and 0) and, with full, eight
// "0" lines and the values of controls 200..239. 1, or 0 when it could not be written.
int WriteDialogStateFile(const char *path, const char *headerLine, int full);

// The window-size file of Radiora, Tintora and Depthon ("RDdialog.ini", "TNdialog.ini",
// "DPdialog.ini"): five lines, each number as "%d":
//   1 the product's tag (not checked when read);
//   2, 3 the client width and height of the filter window in dialog units;
//   4, 5 the size the window returns to from the maximised state (the product keeps it) while
//        the system has the window maximised, else 0 and 0.
struct WindowSizeRecord {
    int width, height;                 // client size in dialog units
    int restoreWidth, restoreHeight;   // 0 and 0: the window was not maximised
};
// Writes the file (a temporary file replacing the old one). 1, or 0 when it could not be
// written (reported; the old file stays).
int WriteWindowSizeFile(const char *path, const char *tag, int restoreWidth, int restoreHeight);
// Reads the file into out: 1 when it opened, else 0 with the default 529 x 332 and no restore
// size. A width below 640 pixels or a height below 455 pixels (in dialog units) reads as 529
// or 332; a line that holds no number reads as 0; every size is limited to the work area less
// the window's frame (the window never opens smaller than 529 x 332); a restore size with a
// side of 0 or less reads as none.
int ReadWindowSizeFile(const char *path, WindowSizeRecord *out);
#endif
