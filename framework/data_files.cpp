/*
 * Locates and creates the folders of a product's data, and saves and loads its settings, dialog
 * state and window size as text files with one value to a line. Paths are sought in the user's
 * application-data folder first, then under the install path from the registry, then in the
 * program folder. The files name no values: a value is known only by its line position, so a
 * reader must take the lines in exactly the order its writer puts them out. Readers go through
 * LineReader, which tells a bad line from the end of the file, and pass values to controls that
 * must already be in use.
 */
#include "framework/data_files.h"
#include "framework/controls.h"
#include "framework/expand_text.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/registry.h"
#include "framework/safe_text_writer.h"
#include "framework/skins.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"
#include "imaging/user_files.h"

#include <errno.h>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

// ------------------------------------------------------------------ folders

static bool gAppDataOverridden;
// An empty text here, while the override is on, stands for a system without an application-data
// folder.
static char gAppDataOverride[MAX_PATH];

// Null returns to the system's folder, while "" makes the lookup fail, so that the fallbacks to
// the install and program folders can be exercised.
void SetApplicationDataFolderForTests(const char *folder)
{
    gAppDataOverridden = folder != nullptr;
    snprintf(gAppDataOverride, sizeof gAppDataOverride, "%s", folder ? folder : "");
}

// The user's roaming application-data folder without a trailing backslash; false when the
// system has none.
static bool GetApplicationDataFolder(char *out, size_t outSize)
{
    if (gAppDataOverridden) {
        snprintf(out, outSize, "%s", gAppDataOverride);
        return gAppDataOverride[0] != 0;
    }
    return GetSpecialFolderPath(CSIDL_APPDATA, out, outSize) == 1 && out[0];
}

// snprintf that reports whether the whole text fitted.
static bool FormatFits(char *out, size_t outSize, const char *format, ...) __attribute__((format(printf, 3, 4)));
// The text in out is usable only when this returns true; on false it is emptied, so a cut path can
// never name some other file or folder.
static bool FormatFits(char *out, size_t outSize, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vsnprintf(out, outSize, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs without its terminator, so a result equal
    // to outSize is already too long: 8 characters need a buffer of 9.
    if (n < 0 || (size_t)n >= outSize) {
        if (outSize)
            out[0] = 0;
        return false;
    }
    return true;
}

// Reads the InstallPath value below HKEY_LOCAL_MACHINE. True only for a value that was read and is
// not empty; in every other case out is "". The buffer must hold at least one character, as it is
// cleared before anything is checked.
bool ReadInstallPath(const char *installKeyPath, char *out, int outSize)
{
    out[0] = 0;
    if (!installKeyPath || !installKeyPath[0])
        return false;
    // The registry root and path are settings shared with other code, so they are saved here and
    // put back below whether or not the read succeeds. The path is kept as a copy because the next
    // calls replace it.
    HKEY savedRoot = GetRegistryRoot();
    std::string savedPath = GetRegistryPath();
    SetRegistryRoot(HKEY_LOCAL_MACHINE);
    // The path is passed as an argument of "%s", so a percent sign in a key name is not taken as a
    // format. A result of 0 is success here, unlike in most functions of this file.
    int r = SetRegistryPath("%s", installKeyPath);
    if (r == 0)
        r = ReadRegistryString(out, outSize, "InstallPath");
    SetRegistryRoot(savedRoot);
    SetRegistryPath("%s", savedPath.c_str());
    if (r != 0)
        out[0] = 0;
    return r == 0 && out[0];
}

int IsDirectory(const char *path)
{
    if (!path)
        return 0;
    DWORD a = GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too; without the first test a
    // missing path would count as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

static void CreateFolderIfMissing(const char *path)
{
    if (!IsDirectory(path))
        CreateDirectoryA(path, nullptr);
}

// Works from the outermost folder inward, because CreateDirectoryA makes only the last part of a
// path and fails while its parent is missing. A path too long for the buffer is passed over and
// the others are still tried.
static void CreateFoldersBelow(const char *appData, const char *folderName)
{
    char path[DATA_FILE_PATH_CHARS];
    if (FormatFits(path, sizeof path, "%s\\Quorvane\\", appData))
        CreateFolderIfMissing(path);
    if (FormatFits(path, sizeof path, "%s\\Quorvane\\%s\\", appData, folderName))
        CreateFolderIfMissing(path);
    if (FormatFits(path, sizeof path, "%s\\Quorvane\\%s\\Presets", appData, folderName))
        CreateFolderIfMissing(path);
    if (FormatFits(path, sizeof path, "%s\\Quorvane\\%s\\logfiles", appData, folderName))
        CreateFolderIfMissing(path);
}

// The 1 says only that an application-data folder was found; whether each folder below it could be
// made is not reported.
int CreateDataFolders(const char *folderName)
{
    char appData[MAX_PATH];
    if (!GetApplicationDataFolder(appData, sizeof appData))
        return 0;
    CreateFoldersBelow(appData, folderName ? folderName : "");
    return 1;
}

// Whether a file can be written at path the way the writers do it, without touching the
// file: a temporary file can be created beside it, and an existing file may be replaced.
static bool CanWriteFile(const char *path)
{
    char probe[userfile::kMaxPathChars + 1];
    FILE *f = userfile::CreateTemp(path, "wb", probe, sizeof probe);
    if (!f)
        return false;
    fclose(f);
    userfile::Discard(probe);
    return true;
}

static bool CanReadFile(const char *path)
{
    if (!path[0])
        return false;
    FILE *f = fopen(path, "r");
    if (!f)
        return false;
    fclose(f);
    return true;
}

// Builds the full path of a data file in outPath and returns 1, or returns 0 with outPath empty.
// Reading takes the first of three places where the file opens; writing stays with the
// application-data folder whenever there is one and tries the other places only without it.
int ResolveDataFilePath(char *outPath, size_t outSize, const char *folderName, const char *fileName,
                        int forWriting, const char *installKeyPath)
{
    if (!outPath || outSize == 0)
        return 0;
    outPath[0] = 0;
    if (!folderName)
        folderName = "";
    if (!fileName)
        fileName = "";
    char appData[MAX_PATH];
    bool haveAppData = GetApplicationDataFolder(appData, sizeof appData);
    char installPath[DATA_FILE_PATH_CHARS];
    bool haveInstall = false, installRead = false;
    auto installCandidate = [&]() -> bool {
        // The registry is read only when this candidate is actually reached, so a file found in
        // the application-data folder costs no registry access.
        if (!installRead) {
            haveInstall = ReadInstallPath(installKeyPath, installPath, sizeof installPath);
            installRead = true;
        }
        // the value is expected to end in a backslash: the name is appended directly
        return haveInstall && FormatFits(outPath, outSize, "%s%s", installPath, fileName);
    };
    auto programCandidate = [&]() -> bool {
        return FormatFits(outPath, outSize, "%s%s", GetProgramFolder(), fileName);
    };

    if (forWriting) {
        if (haveAppData) {
            // With an application-data folder there is no fallback: a path that does not fit ends
            // the search rather than sending the user's file to a shared folder.
            if (!FormatFits(outPath, outSize, "%s\\Quorvane\\%s\\%s", appData, folderName, fileName))
                return 0;
            // The failed probe is taken as a sign that the folders are missing, as on a first run.
            // The path is returned without a second probe, so 1 does not promise that the write
            // will succeed; the writer has to check for itself.
            if (!CanWriteFile(outPath))
                CreateFoldersBelow(appData, folderName);
            return 1;
        }
        if (installCandidate() && CanWriteFile(outPath))
            return 1;
        if (programCandidate() && CanWriteFile(outPath))
            return 1;
        // A candidate that fitted but failed its probe is still in outPath and must not reach the
        // caller.
        outPath[0] = 0;
        return 0;
    }

    // The order of these three tests is the precedence: a user's own copy hides an installed file
    // of the same name, and that one hides a file beside the program.
    if (haveAppData && FormatFits(outPath, outSize, "%s\\Quorvane\\%s\\%s", appData, folderName, fileName) &&
        CanReadFile(outPath))
        return 1;
    if (installCandidate() && CanReadFile(outPath))
        return 1;
    if (programCandidate() && CanReadFile(outPath))
        return 1;
    outPath[0] = 0;
    return 0;
}

// True when the folder (ending in a backslash) holds any entry.
static bool FolderHasEntries(const char *folder)
{
    char pattern[MAX_PATH + 2];
    if (!FormatFits(pattern, sizeof pattern, "%s", folder))
        return false;
    char name[PATH_CHARS];
    DWORD attributes;
    HANDLE search = StartFileSearch(pattern, sizeof pattern, name, &attributes);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    EndFileSearch(search);
    return true;
}

// The application-data folder is chosen only when it holds something, so a user whose folder is
// new and empty still gets the installed files. The two fallbacks are returned without a look at
// whether they exist. The result ends in a backslash, ready for a file name.
static int GetDataSubfolder(char *outFolder, size_t outSize, const char *folderName, const char *installKeyPath,
                            const char *subfolder)
{
    if (!outFolder || outSize == 0)
        return 0;
    if (!folderName)
        folderName = "";
    char appData[MAX_PATH];
    if (GetApplicationDataFolder(appData, sizeof appData) &&
        FormatFits(outFolder, outSize, "%s\\Quorvane\\%s\\%s\\", appData, folderName, subfolder) &&
        FolderHasEntries(outFolder))
        return 1;
    char installPath[DATA_FILE_PATH_CHARS];
    // The subfolder is appended directly, as the install path is expected to bring its own
    // backslash: "D:\Tools\" and "Presets" give "D:\Tools\Presets\".
    if (ReadInstallPath(installKeyPath, installPath, sizeof installPath) &&
        FormatFits(outFolder, outSize, "%s%s\\", installPath, subfolder))
        return 1;
    // Without an install path the program's own folder, never a folder relative to
    // whatever the current folder happens to be.
    return FormatFits(outFolder, outSize, "%s%s\\", GetProgramFolder(), subfolder) ? 1 : 0;
}

int GetPresetFolder(char *outFolder, size_t outSize, const char *folderName, const char *installKeyPath)
{
    return GetDataSubfolder(outFolder, outSize, folderName, installKeyPath, "Presets");
}

int GetLogFolder(char *outFolder, size_t outSize, const char *folderName, const char *installKeyPath)
{
    return GetDataSubfolder(outFolder, outSize, folderName, installKeyPath, "logfiles");
}

namespace {

// ------------------------------------------------------------------ reading text files

enum ReadResult {
    READ_OK,
    // The bad line has been consumed all the same, so the lines after it keep their places and a
    // caller may simply keep its old value.
    READ_BAD,   // the line holds no number
    READ_END,   // the file has no more lines
};

// The lines of a whole file read into memory.
class LineReader {
public:
    bool Open(const char *path)
    {
        // Binary mode hands the line ends over unchanged for NextLine to handle, and keeps a
        // Ctrl+Z byte from ending the file early.
        FILE *f = path ? fopen(path, "rb") : nullptr;
        if (!f)
            return false;
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
            bytes_.insert(bytes_.end(), chunk, chunk + n);
        fclose(f);
        return true;
    }
    // The next line without its line end; false at the end of the file.
    bool NextLine(std::string *line)
    {
        // A line end at the very end of the file starts no further line: "1\r\n2\r\n" gives "1",
        // "2" and then false. An empty line in between is returned as an empty text.
        if (pos_ >= bytes_.size())
            return false;
        size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '\n' && bytes_[pos_] != '\r')
            pos_++;
        // A null line skips the line without copying it.
        if (line)
            line->assign(bytes_.data() + start, pos_ - start);
        // CR LF, a lone CR or a lone LF ends the line
        if (pos_ < bytes_.size() && bytes_[pos_] == '\r')
            pos_++;
        // Tested after the CR and not instead of it, so that CR LF counts as one line end. In the
        // other order CR LF would yield an extra empty line and shift every later value by one.
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n')
            pos_++;
        return true;
    }
    // The next line as a signed decimal number (blanks around it allowed).
    ReadResult NextNumber(int *value)
    {
        std::string line;
        if (!NextLine(&line))
            return READ_END;
        const char *s = line.c_str();
        char *end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
        // make a good line look bad.
        errno = 0;
        long v = strtol(s, &end, 10);
        // An end that has not moved means there were no digits, as in an empty line. The range
        // test matters where long is wider than int.
        if (end == s || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
            return READ_BAD;
        while (*end == ' ' || *end == '\t')
            end++;
        // Anything but blanks after the digits spoils the line: " -5 " is -5, while "12 px" is
        // READ_BAD.
        if (*end)
            return READ_BAD;
        *value = (int)v;
        return READ_OK;
    }

private:
    std::vector<char> bytes_;
    size_t pos_ = 0;
};

} // namespace

// ------------------------------------------------------------------ settings file

static int Cell(int array, int row, int set)
{
    // The row is the array's first coordinate and the set its second, so one set is a run of cells
    // with the same set number.
    return GetArrayCell(array, row, set, 0);
}

// Writes the header, the number of sets, the value of slotControl and then set after set: control
// rows, curves, and the selection, range and cross rows. ReadSettingsFile depends on this order.
int WriteSettingsFile(int array, const char *path, const char *headerLine, int slotControl)
{
    // The array must hold at least the full table in 4-byte cells; otherwise 0 is returned before
    // the file is opened, and an existing file stays as it is.
    if (!GetArrayData(array) || GetArrayInfo(array, ARRAYINFO_WIDTH) < SETTINGS_ROWS ||
        GetArrayInfo(array, ARRAYINFO_HEIGHT) < SETTINGS_SETS || GetArrayInfo(array, ARRAYINFO_CELLBYTES) != 4)
        return 0;
    SafeTextWriter w(path);
    if (!w.IsOpen())
        return w.Commit();
    w.Line(headerLine ? headerLine : "");
    w.Number(SETTINGS_SETS);
    w.Number(GetControlValue(slotControl));
    for (int set = 0; set < SETTINGS_SETS; set++) {
        for (int row = 0; row < SETTINGS_CONTROL_ROWS; row++)
            w.Number(Cell(array, row, set));
        for (int c = 0; c < SETTINGS_CURVES; c++) {
            // Each curve takes a fixed stride of rows in the array, its count first and then two
            // cells for each point.
            int countRow = SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c;
            int count = Cell(array, countRow, set);
            // The written count must equal the number of points that follow, because the reader
            // uses it to find the next curve. Hence it is limited before it is written, and a
            // damaged count cannot run into the next curve's rows.
            if (count < 0)
                count = 0;
            if (count > SETTINGS_CURVE_POINTS)
                count = SETTINGS_CURVE_POINTS;
            w.Number(count);
            // Only used points are written, so the length of a set varies: a count of 3 is
            // followed by 6 lines, a count of 0 by none.
            for (int i = 0; i < 2 * count; i++)
                w.Number(Cell(array, countRow + 1 + i, set));
        }
        for (int i = 0; i < SETTINGS_SELECTION_COUNT + SETTINGS_RANGE_COUNT + SETTINGS_CROSS_COUNT; i++)
            w.Number(Cell(array, SETTINGS_SELECTION_ROW + i, set));
    }
    return w.Commit() ? 1 : 0;
}

// Reads one set into column (which holds the array's previous contents); false when the
// file ended or a curve count could not be read, so that the lines after it lost their place.
static bool ReadSettingsSet(LineReader &r, int *column)
{
    int v;
    for (int row = 0; row < SETTINGS_CONTROL_ROWS; row++) {
        ReadResult got = r.NextNumber(&v);
        if (got == READ_END)
            return false;
        // A line without a number leaves the cell as it was and costs only that one value.
        if (got == READ_OK)
            column[row] = v;
    }
    for (int c = 0; c < SETTINGS_CURVES; c++) {
        int countRow = SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c;
        int count;
        // Unlike a bad value, a bad count cannot be passed over: it decides how many lines belong
        // to the curve, and without it the start of the next part is unknown.
        if (r.NextNumber(&count) != READ_OK)
            return false;
        // A count above the table's 16 points keeps the first 16 and passes over the rest;
        // a negative count is an empty curve.
        if (count < 0)
            count = 0;
        column[countRow] = count < SETTINGS_CURVE_POINTS ? count : SETTINGS_CURVE_POINTS;
        // Runs over the file's count and not the stored one. With a count of 20, 40 lines are
        // read, the first 32 are kept and the other 8 only consumed, so the next curve starts at
        // its proper line.
        for (int i = 0; i < 2 * count; i++) {
            ReadResult got = r.NextNumber(&v);
            if (got == READ_END)
                return false;
            if (got == READ_OK && i < 2 * SETTINGS_CURVE_POINTS)
                column[countRow + 1 + i] = v;
        }
    }
    for (int i = 0; i < SETTINGS_SELECTION_COUNT + SETTINGS_RANGE_COUNT + SETTINGS_CROSS_COUNT; i++) {
        ReadResult got = r.NextNumber(&v);
        if (got == READ_END)
            return false;
        if (got == READ_OK)
            column[SETTINGS_SELECTION_ROW + i] = v;
    }
    return true;
}

// Returns 0 when the file cannot be opened or the array cannot be allocated, else 1, even for a
// file that ends early: the sets before the break are taken and the rest keep their contents.
int ReadSettingsFile(int array, const char *path, const char *headerLine, const char *productTitle,
                     int slotControl, int keepMode)
{
    (void)headerLine;
    (void)productTitle;
    LineReader r;
    if (!r.Open(path))
        return 0;
    bool usable = GetArrayData(array) && GetArrayInfo(array, ARRAYINFO_WIDTH) >= SETTINGS_ROWS &&
                  GetArrayInfo(array, ARRAYINFO_HEIGHT) >= SETTINGS_SETS &&
                  GetArrayInfo(array, ARRAYINFO_CELLBYTES) == 4;
    // An array of the wrong size or cell width is replaced and zeroed, so sets missing from the
    // file read as 0 and not as chance contents.
    if (!usable) {
        if (!AllocArray(array, SETTINGS_ROWS, SETTINGS_SETS, 1, CELL_I32))
            return 0;
        FillArray(array, 0);
    }
    r.NextLine(nullptr);   // the header line is not checked
    int setCount, slot;
    // Must be read although the number is not needed, as it moves on to the slot's line.
    r.NextNumber(&setCount);   // always 3; not used
    ReadResult slotRead = r.NextNumber(&slot);
    // A slot line that is not a number leaves the control alone but does not stop the sets from
    // being read; only the end of the file does.
    bool haveSlot = slotRead == READ_OK;
    bool complete = slotRead != READ_END;
    for (int set = 0; set < SETTINGS_SETS && complete; set++) {
        int column[SETTINGS_ROWS];
        // The set is built in a copy that starts from the present cells. Unreadable lines thus
        // keep their old values, and a set that breaks off leaves the array untouched.
        for (int row = 0; row < SETTINGS_ROWS; row++)
            column[row] = Cell(array, row, set);
        complete = ReadSettingsSet(r, column);
        if (!complete)
            break;   // a set cut short is not taken; its slot keeps what it held
        // Marks the set as filled; only a set that was read to its end gets here.
        column[SETTINGS_FILLED_ROW] = -1;
        for (int row = 0; row < SETTINGS_ROWS; row++)
            PutArrayCell(array, row, set, 0, column[row]);
    }
    // Clamped to the sets there are: a negative slot becomes 0, one too high becomes the last.
    if (haveSlot)
        SetControlValue(slotControl, slot < 0 ? 0 : slot >= SETTINGS_SETS ? SETTINGS_SETS - 1 : slot);
    // Control 0 is set to 1 on each successful load unless the caller asks to keep it.
    if (!keepMode)
        SetControlValue(0, 1);
    return 1;
}

// ------------------------------------------------------------------ dialog-state file

// The client size of the filter window's restored (normal) placement in dialog units when
// the window is maximised, else 0 and 0.
static void RestoredClientSizeDU(int *w, int *h)
{
    *w = *h = 0;
    HWND window = gFilterWindow.window;
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement requires the length to be set before the call.
    placement.length = sizeof placement;
    if (!window || !GetWindowPlacement(window, &placement) || placement.showCmd != SW_SHOWMAXIMIZED)
        return;
    RECT frame = {0, 0, 0, 0};
    // Applied to an empty rectangle this yields the frame alone, with left and top negative. A
    // frame of (-8, -31, 8, 8) is 16 wide and 39 high, so a normal position of 816 by 639 leaves a
    // client area of 800 by 600.
    AdjustWindowRectEx(&frame, (DWORD)GetWindowLongA(window, GWL_STYLE), FALSE,
                       (DWORD)GetWindowLongA(window, GWL_EXSTYLE));
    const RECT &normal = placement.rcNormalPosition;
    int width = (normal.right - normal.left) - (frame.right - frame.left);
    int height = (normal.bottom - normal.top) - (frame.bottom - frame.top);
    *w = PixelsToDialogUnitsX(width > 0 ? width : 0);
    *h = PixelsToDialogUnitsY(height > 0 ? height : 0);
}

// Writes the four size lines that follow the header: the present client size, then the restored
// size. Two zeros in the second pair tell the reader that the window was not maximised.
static void WriteWindowSize(SafeTextWriter &w)
{
    w.Number(GetClientWidthDU());
    w.Number(GetClientHeightDU());
    int restoredW, restoredH;
    RestoredClientSizeDU(&restoredW, &restoredH);
    w.Number(restoredW);
    w.Number(restoredH);
}

#if QV_CONTROL_SLOTS == 400

// These bounds fix how many value lines the file has; changing them moves the flag lines behind
// them and makes files already saved read wrongly.
enum {
    DIALOG_STATE_FIRST_CONTROL = 310,
    DIALOG_STATE_LAST_CONTROL = 399,
    PRESET_PATH_CHARS = 512,
    DEFAULT_CLIENT_W = 529,
    DEFAULT_CLIENT_H = 332,
};

// Writes the size lines always, and with full the tool state, preset path, top list item, control
// values and flags as well. LoadDialogState must be given the same full to read them.
int WriteDialogStateFile(const char *path, const char *headerLine, int full, int toolState,
                         const char *presetPath, int unused, const int *flags, int flagCount, int listControl)
{
    (void)unused;
    SafeTextWriter w(path);
    if (!w.IsOpen())
        return w.Commit();
    w.Line(headerLine ? headerLine : "");
    WriteWindowSize(w);
    if (full) {
        w.Number(toolState);
        char preset[PRESET_PATH_CHARS];
        // one line, at most 511 characters, as the reader takes it
        size_t n = presetPath ? strcspn(presetPath, "\r\n") : 0;
        // The reader's buffer holds 512 characters with the terminator. A path cut at its first
        // line break also keeps the lines after it in place.
        if (n > PRESET_PATH_CHARS - 1)
            n = PRESET_PATH_CHARS - 1;
        memcpy(preset, presetPath ? presetPath : "", n);
        preset[n] = 0;
        // An empty path is stored as "None", which the reader turns back into an empty one.
        w.Line(preset[0] ? preset : "None");
        w.Number(GetControlTopItem(listControl));
        // Five placeholder lines, which the reader skips by number; they hold the place of the
        // control values after them.
        for (int i = 0; i < 5; i++)
            w.Number(0);
        for (int n = DIALOG_STATE_FIRST_CONTROL; n <= DIALOG_STATE_LAST_CONTROL; n++)
            w.Number(GetControlValue(n));
        if (flagCount < 0 || !flags)
            flagCount = 0;
        w.Number(flagCount);
        // Flags above 1 are stored as 1, while 0 and negative values pass unchanged: 7 becomes 1,
        // -2 stays -2. The reader limits them in the same way.
        for (int i = 0; i < flagCount; i++)
            w.Number(flags[i] > 1 ? 1 : flags[i]);
    }
    return w.Commit() ? 1 : 0;
}

// The user's default locale speaks German.
static bool UserLanguageIsGerman()
{
    char name[128] = "";
    // LOCALE_SENGLANGUAGE gives the language's English name whatever language Windows displays, so
    // one comparison is enough. If the query fails the name stays empty and the answer is false.
    QueryLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, name, sizeof name);
    return strcmp(name, "German") == 0;
}

// The skin selector and the colour swatch that the skin file fills.
enum {
    SKIN_SELECTOR_CONTROL = 381,
    SKIN_SWATCH_CONTROL = 323,
};

// Restores controls, sizes and skin, then places the filter window. Returns -2 when the window was
// maximised, so that the caller shows it so, else 1. A missing file is no failure. With full,
// presetPath must be null or hold 512 characters.
int LoadDialogState(const char *path, int full, int *toolState, char *presetPath, int unused,
                    int languageControl, int *flags, int flagCount, int *listTopItem)
{
    (void)unused;
    // 1. The work area without the filter window's frame, in dialog units.
    RECT work = {};
    // If the call fails the rectangle stays empty, W and H do not become positive, and the limits
    // in step 5 are left out.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int frameW = 0, frameH = 0;
    if (HWND window = gFilterWindow.window) {
        RECT outer, inner;
        GetWindowRect(window, &outer);
        GetClientRect(window, &inner);
        frameW = (outer.right - outer.left) - (inner.right - inner.left);
        frameH = (outer.bottom - outer.top) - (inner.bottom - inner.top);
    }
    int W = PixelsToDialogUnitsX(work.right - work.left - frameW);
    int H = PixelsToDialogUnitsY(work.bottom - work.top - frameH);

    // 2. The default client size.
    int w = DEFAULT_CLIENT_W, h = DEFAULT_CLIENT_H;
    int largeW = PixelsToDialogUnitsX(1008), largeH = PixelsToDialogUnitsY(700);
    // Width and height are replaced as a pair as soon as either is larger: if the large size comes
    // to 540 by 320 units, 320 is taken although it is below 332.
    if (largeW > DEFAULT_CLIENT_W || largeH > DEFAULT_CLIENT_H) {
        w = largeW;
        h = largeH;
    }
    int restoredW = 0, restoredH = 0;

    // 3. The file; 4. a first run without one.
    LineReader r;
    if (r.Open(path)) {
        r.NextLine(nullptr);
        int v;
        // An unreadable size becomes 0, which step 5 turns into the default; an unreadable
        // restored size becomes 0 and means not maximised.
        w = r.NextNumber(&v) == READ_OK ? v : 0;
        h = r.NextNumber(&v) == READ_OK ? v : 0;
        restoredW = r.NextNumber(&v) == READ_OK ? v : 0;
        restoredH = r.NextNumber(&v) == READ_OK ? v : 0;
        if (full) {
            // The line is read before the pointer is tested, so a caller that passes null still
            // moves past it. The same holds for the path and the top item.
            if (r.NextNumber(&v) == READ_OK && toolState)
                *toolState = v;
            std::string line;
            if (r.NextLine(&line) && presetPath) {
                snprintf(presetPath, PRESET_PATH_CHARS, "%s", line.c_str());
                if (strcmp(presetPath, "None") == 0)
                    presetPath[0] = 0;
            }
            if (r.NextNumber(&v) == READ_OK && listTopItem)
                *listTopItem = v;
            for (int i = 0; i < 5; i++)
                r.NextNumber(&v);
            // Once the file has ended, the remaining controls keep their values and no flags are
            // looked for; a line that is merely bad skips just its own control.
            bool ended = false;
            for (int n = DIALOG_STATE_FIRST_CONTROL; n <= DIALOG_STATE_LAST_CONTROL && !ended; n++) {
                ReadResult got = r.NextNumber(&v);
                ended = got == READ_END;
                if (got == READ_OK)
                    SetControlValue(n, v);
            }
            int stored = 0;
            if (!ended && r.NextNumber(&stored) != READ_OK)
                stored = 0;
            // only as many flags as the caller's table holds
            int count = stored < 0 ? 0 : stored;
            if (!flags || flagCount < 0)
                flagCount = 0;
            if (count > flagCount)
                count = flagCount;
            for (int i = 0; i < count; i++) {
                ReadResult got = r.NextNumber(&v);
                if (got == READ_END)
                    break;
                if (got == READ_OK)
                    flags[i] = v > 1 ? 1 : v;
            }
        }
    } else {
        // Only without a file does the language follow the user's locale.
        SetControlValue(languageControl, UserLanguageIsGerman() ? 1 : 0);
    }

    // 5. Small sizes become the default size; nothing is larger than the work area.
    if (w < PixelsToDialogUnitsX(640))
        w = DEFAULT_CLIENT_W;
    // Width and height are judged separately, so one may fall back to its default while the other
    // keeps the saved value.
    if (h < PixelsToDialogUnitsY(455))
        h = DEFAULT_CLIENT_H;
    // The work area has the last word, even over the default: a width of 0 becomes 529 and, where
    // W is 480, ends as 480.
    if (W > 0 && w > W)
        w = W;
    if (H > 0 && h > H)
        h = H;
    if (W > 0 && restoredW > W)
        restoredW = W;
    if (H > 0 && restoredH > H)
        restoredH = H;

    // 6. The smallest size the user can give the window; 7. the skin.
    SetFilterWindowSizeLimits(DEFAULT_CLIENT_W, DEFAULT_CLIENT_H, 0, 0);
    RestoreSkinFromFile(SKIN_SELECTOR_CONTROL, SKIN_SWATCH_CONTROL);

    // 8. Placement: a window that was maximised opens centred with its restored size and is
    // shown maximised by the caller.
    if (restoredW > 0 && restoredH > 0) {
        // The saved w and h, taken from the maximised window, are not used here. The anchors are
        // then applied for the same size the window was given.
        PlaceFilterWindow(0, -1, -1, restoredW, restoredH);
        ApplyAnchors(restoredW, restoredH);
        return -2;
    }
    PlaceFilterWindow(0, -1, -1, w, h);
    ApplyAnchors(w, h);
    return 1;
}

#else // QV_CONTROL_SLOTS == 256

enum {
    DIALOG_STATE_FIRST_CONTROL = 200,
    DIALOG_STATE_LAST_CONTROL = 239,
};

// Writes the same four size lines as the larger build, and with full eight placeholder zeros and
// the values of controls 200 to 239.
int WriteDialogStateFile(const char *path, const char *headerLine, int full)
{
    SafeTextWriter w(path);
    if (!w.IsOpen())
        return w.Commit();
    w.Line(headerLine ? headerLine : "");
    WriteWindowSize(w);
    if (full) {
        for (int i = 0; i < 8; i++)
            w.Number(0);
        for (int n = DIALOG_STATE_FIRST_CONTROL; n <= DIALOG_STATE_LAST_CONTROL; n++)
            w.Number(GetControlValue(n));
    }
    return w.Commit() ? 1 : 0;
}

// ------------------------------------------------------------------ window-size file

enum {
    WINDOW_SIZE_DEFAULT_W = 529,
    WINDOW_SIZE_DEFAULT_H = 332,
};

// The restore size comes from the caller and is written only while the parameter block marks the
// window as maximised; otherwise both lines are 0.
int WriteWindowSizeFile(const char *path, const char *tag, int restoreWidth, int restoreHeight)
{
    SafeTextWriter w(path);
    if (!w.IsOpen())
        return w.Commit();
    bool maximised = gParameterBlock && gParameterBlock->maximized == 2;
    w.Line(tag ? tag : "");
    w.Number(GetClientWidthDU());
    w.Number(GetClientHeightDU());
    w.Number(maximised ? restoreWidth : 0);
    w.Number(maximised ? restoreHeight : 0);
    return w.Commit() ? 1 : 0;
}

// Fills out, when given, in every case: without a file it gets the default size and no restore
// size, and the result is 0.
int ReadWindowSizeFile(const char *path, WindowSizeRecord *out)
{
    WindowSizeRecord r = {WINDOW_SIZE_DEFAULT_W, WINDOW_SIZE_DEFAULT_H, 0, 0};
    LineReader file;
    bool opened = file.Open(path);
    if (opened) {
        file.NextLine(nullptr);   // the tag
        // The order of these pointers is the order of lines in WriteWindowSizeFile. An unreadable
        // or missing line gives 0, which the checks below replace or treat as no restore size.
        int *fields[4] = {&r.width, &r.height, &r.restoreWidth, &r.restoreHeight};
        for (int *field : fields) {
            int v;
            *field = file.NextNumber(&v) == READ_OK ? v : 0;
        }
        if (r.width < PixelsToDialogUnitsX(640))
            r.width = WINDOW_SIZE_DEFAULT_W;
        if (r.height < PixelsToDialogUnitsY(455))
            r.height = WINDOW_SIZE_DEFAULT_H;
        // a restore size needs both sides
        if (r.restoreWidth <= 0 || r.restoreHeight <= 0)
            r.restoreWidth = r.restoreHeight = 0;
        // nothing larger than the work area less the window's frame, and never below the
        // smallest window
        int W = GetWorkAreaSizePixels(0, 0), H = GetWorkAreaSizePixels(1, 0);
        W = W > 0 ? PixelsToDialogUnitsX(W) : 0;
        H = H > 0 ? PixelsToDialogUnitsY(H) : 0;
        // Pairs each size with its limit. A limit of 0 means the work area is unknown and nothing
        // is cut.
        int *limited[4][2] = {{&r.width, &W}, {&r.height, &H}, {&r.restoreWidth, &W}, {&r.restoreHeight, &H}};
        for (auto &l : limited)
            if (*l[1] > 0 && *l[0] > *l[1])
                *l[0] = *l[1];
        // Comes after the work-area limit and therefore outranks it: with a limit of 480 a width
        // of 600 is cut to 480 and raised to 529. The restore sizes are only cut, not raised.
        if (r.width < WINDOW_SIZE_DEFAULT_W)
            r.width = WINDOW_SIZE_DEFAULT_W;
        if (r.height < WINDOW_SIZE_DEFAULT_H)
            r.height = WINDOW_SIZE_DEFAULT_H;
    }
    if (out)
        *out = r;
    return opened ? 1 : 0;
}

#endif
