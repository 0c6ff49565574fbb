/*
 * Reads image files into array slots, together with their resolution, metadata and colour profile,
 * and brings the list, settings and preview in line with the new image. OpenImages takes a path or
 * asks for one with the Open dialog, and OpenImageFile wraps the read in the progress window. From
 * there control runs through RunFileStep and RunReadingStep to ReadImageFile, which finds out the
 * kind of file and lets ReadByKind fetch the pixels. The path reaches the reading step through
 * gOpeningPath, and the reason for a failure waits in gOpenFailure until ShowUnableToOpen displays
 * it. A failed read leaves the target slot as it was.
 */
#include "host/open_image.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/image_library.h"
#include "host/options_dialogs.h"
#include "host/progress_window.h"
#include "host/render_road.h"
#include "host/save_image.h"
#include "imaging/arrays.h"
#include "imaging/progress.h"

#include <commdlg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Nonzero makes RAW files use the size setting for output instead of the one for the preview.
int gRawOutputMode;
// The RAW size setting in force at the last successful read; it is recorded for other kinds of
// file as well.
int gOpenImageRawSize;
// Set only while OpenImageFile runs its reading step, and null afterwards. It points to a copy
// which that function owns, so it must not be kept or freed elsewhere.
const char *gOpeningPath;

namespace {

// Why the last read failed, as the image library said it (English, German); empty when
// it gave no reason.
char gOpenFailure[2][256];

void ClearOpenFailure()
{
    gOpenFailure[0][0] = gOpenFailure[1][0] = 0;
}

// Keeps the library's reason: right after the call that failed, as the next call clears it.
void KeepOpenFailure()
{
    for (int language = 0; language < 2; language++)
        gImageLibrary.GetLastError(language, gOpenFailure[language], sizeof gOpenFailure[language]);
}

enum {
    KIND_RAW = -1,   // read by the RAW library, not by the image-file library
    // Large, because a multiple selection returns the folder and the chosen names in one buffer.
    OPEN_DIALOG_BUFFER = 65535,
};

bool EndsWith(const char *path, const char *tail)
{
    // The comparison is case-sensitive, which is why ReadImageFile tests both ".cr2" and ".CR2".
    size_t n = strlen(path), t = strlen(tail);
    return n >= t && memcmp(path + n - t, tail, t) == 0;
}

// The text after the last backslash, or the whole path.
const char *FileNameOf(const char *path)
{
    const char *slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// The folder of a path with its trailing backslash into out (260 characters); false, out
// untouched, when the path holds no backslash.
bool FolderOfPath(const char *path, char *out, size_t capacity)
{
    const char *slash = strrchr(path, '\\');
    if (!slash)
        return false;
    // The count includes the backslash: "C:\Pics\a.jpg" gives 8 and copies "C:\Pics\". A folder
    // that is too long is cut to fit and still terminated.
    size_t n = (size_t)(slash + 1 - path);
    if (n >= capacity)
        n = capacity - 1;
    memcpy(out, path, n);
    out[n] = 0;
    return true;
}

// A path with a folder part as it is; a bare file name completed with the current folder,
// so that the recent files can open it again from anywhere.
void FullPathOf(const char *path, char *out, size_t capacity)
{
    // A slash or a colon also counts as a folder part, so "c:a.jpg" is kept as it is. If Windows
    // cannot complete the name, the path is copied unchanged.
    bool bare = !strchr(path, '\\') && !strchr(path, '/') && !strchr(path, ':');
    if (!bare || !path[0] || !GetFullPathNameA(path, (DWORD)capacity, out, nullptr))
        snprintf(out, capacity, "%s", path);
}

bool IsHandledKind(int kind)
{
    // Keep in step with the switch in ReadByKind: a kind accepted here without a case there would
    // yield no pixels and end as a failed read.
    switch (kind) {
    case IS5_KIND_BMP: case IS5_KIND_JPEG: case IS5_KIND_PNG: case IS5_KIND_PCX: case IS5_KIND_TIFF:
    case IS5_KIND_WMF: case IS5_KIND_EMF: case IS5_KIND_PSD: case IS5_KIND_TGA: case IS5_KIND_PCD:
    case KIND_RAW:
        return true;
    }
    return false;
}

int BuiltinProfileOfColorSpace(int colorSpace)
{
    return colorSpace == 1 ? PROFILE_ADOBE_RGB : colorSpace == 2 ? PROFILE_PROPHOTO_RGB : PROFILE_SRGB;
}

// The pixels of one read: what the reader returned and how to describe it.
struct ReadResult {
    // Whoever receives the result owns this block: ReadImageFile either hands it to the array slot
    // or releases it with FreeMemory.
    void *pixels = nullptr;
    int width = 0, height = 0;
    // 24 means three 8-bit channels, 48 three 16-bit ones; ReadImageFile derives the array's cell
    // size from it.
    int bitsPerPixel = 24;
    Is5Resolution resolution = {0, 0};
    bool hasResolution = false;
    // Held here until the outcome of the read is known, so that a failed read does not disturb the
    // blocks kept for the current image.
    KeptBlock xmp = {}, photoshop = {};
};

// Reads by kind from an open source (closed here for RAW files, which are read by path).
void ReadByKind(int kind, Is5Source *&source, int64_t start, const char *path, int rawSize, ReadResult &r)
{
    ImageFileLibrary &L = gImageLibrary;
    const HostSettings &hs = gHostSettings;
    int bits = 0;
    switch (kind) {
    case IS5_KIND_BMP:
        r.hasResolution = L.GetBMPDims(source, &r.width, &r.height, &bits, &r.resolution) != 0;
        // Asking for the dimensions moves the read position, so the source goes back to the start
        // of the image data before the pixels are read. The other formats with a dimension query
        // do the same.
        L.Seek(source, start, 0);
        r.pixels = L.ReadBMP(source, &r.width, &r.height, 24);
        break;
    case IS5_KIND_JPEG:
        r.hasResolution = L.GetJPGDims(source, &r.width, &r.height, &bits, &r.resolution) != 0;
        L.Seek(source, start, 0);
        r.pixels = L.ReadJPG(source, &r.width, &r.height, 24);
        // Profile, markers and EXIF data are fetched only once the pixels are there. ReadExifData
        // receives the addresses of the pixel pointer and the size, so it can exchange them; do
        // not hold an earlier copy of either across the call.
        if (r.pixels) {
            ReadImageProfile(source, start);
            L.Seek(source, start, 0);
            L.ReadJPGMarkers(source, 0);
            ReadExifData(source, start, &r.pixels, &r.width, &r.height, 24);
        }
        break;
    case IS5_KIND_PNG:
        bits = 8;   // bits per channel
        r.hasResolution = L.GetPNGDims(source, &r.width, &r.height, &bits, &r.resolution) != 0;
        // The bits count one channel here, so a 16-bit PNG is read at 48 bits per pixel and one of
        // 8 bits or fewer at 24.
        r.bitsPerPixel = bits > 8 ? 48 : 24;
        L.Seek(source, start, 0);
        r.pixels = L.ReadPNG(source, &r.width, &r.height, r.bitsPerPixel);
        if (r.pixels) {
            ReadImageProfile(source, start);
            ReadExifData(source, start, &r.pixels, &r.width, &r.height, r.bitsPerPixel);
        }
        break;
    case IS5_KIND_PCX:
        // There is no dimension query for PCX and TGA, so hasResolution stays false and
        // gImageResolution keeps its earlier value.
        r.pixels = L.ReadPCX(source, &r.width, &r.height, 24);
        break;
    case IS5_KIND_TGA:
        r.pixels = L.ReadTGA(source, &r.width, &r.height, 24);
        break;
    case IS5_KIND_TIFF:
        r.hasResolution = L.GetTIFFDims(source, &r.width, &r.height, &bits, &r.resolution) != 0;
        if (r.width <= 0 || r.height <= 0)
            break;   // a TIFF that reports no size does not open
        // Unlike PNG, the threshold applies to the whole pixel: a file of 32 bits per pixel is
        // read as 24, one of 48 bits as 48.
        r.bitsPerPixel = bits > 32 ? 48 : 24;
        // The metadata blocks of this file; they replace the kept ones only if it opens.
        L.Seek(source, start, 0);
        // 700 is the TIFF tag for XMP data and 34377 the one for Photoshop's image resources. Both
        // reads move the position, hence the second Seek before the pixels.
        r.xmp = ReadTiffBinaryTag(source, 700);
        r.photoshop = ReadTiffBinaryTag(source, 34377);
        L.Seek(source, start, 0);
        r.pixels = L.ReadTIFF(source, &r.width, &r.height, r.bitsPerPixel);
        if (r.pixels) {
            ReadImageProfile(source, start);
            ReadExifData(source, start, &r.pixels, &r.width, &r.height, r.bitsPerPixel);
        }
        break;
    case IS5_KIND_WMF:
    case IS5_KIND_EMF:
        // Metafiles are read by path. The open source is not used for them, and ReadImageFile
        // closes it afterwards.
        r.pixels = L.ReadMetafileToRGB(path, &r.width, &r.height, 1024, 1024, 0xFFFFFF, 1);
        break;
    case IS5_KIND_PSD:
        r.hasResolution = L.GetPSDDims(source, &r.width, &r.height, &bits, &r.resolution) != 0;
        L.Seek(source, start, 0);
        r.pixels = L.ReadPSD(source, &r.width, &r.height, 24);
        break;
    case IS5_KIND_PCD:
        r.pixels = L.ReadPCD(source, &r.width, &r.height, 24, 5);
        break;
    case KIND_RAW: {
        L.CloseSource(source);
        // The caller's pointer is cleared through the reference, so that ReadImageFile does not
        // close the source a second time.
        source = nullptr;
        ConvertRawFn convert = GetRawConverter();
        // The two settings are judged differently: a size of 2 means half size for the preview but
        // full size for output. A .cr2 file with size 2 does not get here, as it is read as a
        // TIFF.
        int halfSize = gRawOutputMode ? hs.rawSizeOutput == 1 : hs.rawSizePreview >= 1;
        r.bitsPerPixel = 48;
        // Without a converter the pixels stay null, and the caller treats this as a failed read.
        if (convert)
            r.pixels = convert(AllocMemory, path, &r.width, &r.height, halfSize, hs.rawLook, hs.rawWhiteBalance,
                               hs.rawColorSpace, hs.rawFourColor);
        // The converter was told which colour space to produce, so the matching built-in profile
        // describes the result.
        if (r.pixels)
            UseBuiltinProfile(BuiltinProfileOfColorSpace(hs.rawColorSpace));
        (void)rawSize;
        break;
    }
    }
}

} // namespace

int IsImageOpen()
{
    return GetArrayData(ARRAY_OPEN_IMAGE) ? 1 : 0;
}

int ReadImageFile(int slot, const char *path)
{
    // Clears first, so that a reason left by an earlier file cannot appear with this one.
    ClearOpenFailure();
    if (!path || slot < 0 || slot >= ARRAY_SLOTS || !LoadImageLibrary())
        return 0;
    ImageFileLibrary &L = gImageLibrary;
    // The callback is removed again on each way out below; a new early return has to do the same.
    L.SetCallback(ForwardLibraryProgress, nullptr);
    Is5Source *source = L.OpenFileSource(path);
    if (!source) {
        KeepOpenFailure();
        L.SetCallback(nullptr, nullptr);
        return 0;
    }

    const HostSettings &hs = gHostSettings;
    int rawSize = gRawOutputMode ? hs.rawSizeOutput : hs.rawSizePreview;
    int kind;
    int64_t start = 0;
    if ((EndsWith(path, ".cr2") || EndsWith(path, ".CR2")) && rawSize == 2) {
        kind = IS5_KIND_TIFF;   // the embedded JPEG of a CR2 through its TIFF structure
    } else if (IsRawFileName(path)) {
        // If the RAW library cannot be loaded, the kind becomes unknown and IsHandledKind turns
        // the file away before anything is read.
        kind = LoadRawLibrary() ? (int)KIND_RAW : (int)IS5_KIND_UNKNOWN;
    } else {
        kind = L.GuessFileType(source);
        if (kind == IS5_KIND_UNKNOWN)
            KeepOpenFailure();
        // An .afx file that the library does not recognise is read as a JPEG whose data begins two
        // bytes into the file. The offset is passed on as start, so that each later Seek returns
        // to the JPEG data and not to the beginning of the file.
        if (kind == IS5_KIND_UNKNOWN && (EndsWith(path, ".afx") || EndsWith(path, ".AFX"))) {
            kind = IS5_KIND_JPEG;
            start = 2;
        }
    }
    if (!IsHandledKind(kind)) {
        L.CloseSource(source);
        L.SetCallback(nullptr, nullptr);
        return 0;
    }

    L.Seek(source, start, 0);
    SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_WAIT));
    ReadResult r;
    ReadByKind(kind, source, start, path, rawSize, r);
    if (!r.pixels)
        KeepOpenFailure(); // (nothing for a RAW file: the RAW library gives no reason)
    if (source)
        L.CloseSource(source);

    // Pixels with a zero or negative size count as a failure too, and are freed below.
    bool ok = r.pixels && r.width > 0 && r.height > 0;
    if (ok) {
        // ReadByKind has already dealt with the profile for the four kinds named here. For the
        // others, the profile of the previous image would otherwise stay in force.
        if (kind != IS5_KIND_JPEG && kind != IS5_KIND_PNG && kind != IS5_KIND_TIFF && kind != KIND_RAW)
            FreeImageProfile();
        if (kind != IS5_KIND_JPEG) {
            // only a JPEG passes its markers on to JPEG output
            L.ClearJPGInputMarkers();
            L.ClearJPGInputText();
        }
        // The old blocks are dropped only now that the read has succeeded, so a file that fails to
        // open leaves them in place.
        FreeKeptMetadata();
        if (kind == IS5_KIND_TIFF) {
            // Ownership passes from the result to gKeptMetadata. In the failure branch the blocks
            // still belong to the result and are freed there.
            gKeptMetadata.xmp = r.xmp;
            gKeptMetadata.photoshop = r.photoshop;
        }
        gOpenImageRawSize = rawSize;
        // A file that states no resolution leaves the previous value standing.
        if (r.hasResolution)
            gImageResolution = r.resolution;
    } else {
        FreeKeptBlock(&r.xmp);
        FreeKeptBlock(&r.photoshop);
        if (r.pixels)
            FreeMemory(r.pixels);
    }
    L.SetCallback(nullptr, nullptr);
    SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
    if (!ok)
        return 0;

    // The array owns the library's pixel block from now on.
    FreeArray(slot);
    // 48 bits give 2 bytes per cell and 48 / 16 = 3 channels; 24 bits give 1 byte and 24 / 8 = 3
    // channels.
    int cellBytes = r.bitsPerPixel == 48 ? 2 : 1;
    int channels = r.bitsPerPixel / (8 * cellBytes);
    gArrays.data[slot] = r.pixels;
    gArrays.width[slot] = r.width;
    gArrays.height[slot] = r.height;
    gArrays.border[slot] = 0;
    gArrays.cellBytes[slot] = cellBytes;
    gArrays.channels[slot] = channels;
    // The first factor is widened so that the whole product is 64-bit: 20000 x 20000 pixels of 6
    // bytes are 2.4 billion bytes, more than an int holds.
    gArrays.byteSize[slot] = (uint64_t)cellBytes * channels * (uint64_t)r.width * (uint64_t)r.height;
    // The filter record is optional. The resolution written to it is that of the new file or, if
    // it stated none, the earlier value again.
    if (gFilterRecord) {
        gFilterRecord->imageHRes = MakeFixed((int)gImageResolution.horizontal);
        gFilterRecord->imageVRes = MakeFixed((int)gImageResolution.vertical);
    }
    return 1;
}

// ------------------------------------------------------------------ the reading step

static void SetProgressText(const char *text)
{
    ProgressWindowState &w = gProgressWindow;
    snprintf(w.text, sizeof w.text, "%s", text);
    // The text is stored even without a window; only the label update needs one.
    if (w.window) {
        SetDlgItemTextA(w.window, 1001, w.text);
        PumpProgressMessages();
    }
}

static int RunReadingStep()
{
    ProgressWindowState &w = gProgressWindow;
    const char *path = gOpeningPath ? gOpeningPath : "";
    w.fileStep = 1;
    // Cleared before the read, so that the details of the previous file do not remain when this
    // one has none.
    ClearCameraInfo();

    bool german = IsGermanInterface() != 0;
    char text[sizeof w.text];
    if (w.imageCount > 1) {
        // The literal is split after \xD6 because a hex escape takes in as many hex digits as
        // follow, and the two letters f would be read as part of it.
        snprintf(text, sizeof text, german ? "Bild %d von %d: \xD6" "ffnen" : "Image %d of %d: Opening",
                 w.imageNumber, w.imageCount);
        // The remaining time is shown from the second image on. It is composed in a second buffer
        // because snprintf must not read from the buffer it writes to.
        if (w.imageNumber > 1) {
            char withTime[sizeof w.text];
            snprintf(withTime, sizeof withTime, german ? "%s (%d Sek. werden ben\xF6tigt)" : "%s (%d sec. remaining)",
                     text, w.remainingSeconds);
            snprintf(text, sizeof text, "%s", withTime);
        }
    } else {
        snprintf(text, sizeof text, "%s%s", german ? "\xD6" "ffne " : "Opening ", FileNameOf(path));
    }
    SetProgressText(text);

    // The library reads the path lower-cased (file names are not case-sensitive).
    char *lower = strdup(path);
    int ok = 0;
    if (lower) {
        // Only the ASCII letters are lowered; other bytes, such as umlauts, pass unchanged. The
        // work is done on a copy, so OpenImageFile can still add the path to the recent files in
        // its original case.
        for (char *c = lower; *c; c++)
            if (*c >= 'A' && *c <= 'Z')
                *c = (char)(*c - 'A' + 'a');
        ok = ReadImageFile(ARRAY_OPEN_IMAGE, lower);
        free(lower);
    }
    if (ok) {
        // Brings the progress display to its end, whatever the library reported last.
        if (w.shown)
            ReportProgress(100, 100);
        // the library's 0..65535 becomes the host's 0..32767
        if (GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_CELLBYTES) == CELL_U16)
            Halve16Bit(ARRAY_OPEN_IMAGE);
    }
    PumpProgressMessages();
    w.text[0] = 0;
    w.fileStep = 0;
    return ok;
}

int RunFileStep(int step)
{
    // A step number other than 1 or 2 does nothing and returns 0, the same value as a failed step.
    if (step == 1)
        return RunReadingStep();
    if (step == 2)
        return RunSavingStep();
    return 0;
}

int OpenImageFile(const char *path, int progressMode, int withProgress, int askRaw)
{
    // Needed here as well as in ReadImageFile, because a return before the read would otherwise
    // leave an old reason to be shown.
    ClearOpenFailure();
    if (!path)
        return 0;
    char *copy = strdup(path);
    if (!copy)
        return 0;
    gOpeningPath = copy;
    // Asked before the read, because ReadImageFile takes the RAW size and the conversion settings
    // from gHostSettings at that moment.
    if (askRaw && IsRawFileName(path))
        ShowOptionsDialog(1, 0);
    // Without a filter window the caller's progress mode is overridden with 1.
    if (withProgress)
        CreateProgressDialog(gFilterWindow.window ? progressMode : 1);
    int ok = RunFileStep(1);
    if (withProgress)
        DestroyProgressDialog();
    // Reset before the copy is freed, so that the global does not point to released memory.
    gOpeningPath = nullptr;
    free(copy);
    if (ok) {
        char full[MAX_PATH];
        FullPathOf(path, full, sizeof full);
        AddRecentFile(full);
        // all three are rebuilt from the new image
        FreeArray(ARRAY_TONAL_TABLE);
        FreeArray(ARRAY_TONAL_HISTOGRAM);
        FreeArray(ARRAY_HISTOGRAM);
        ResetProductRenderCache();   // an image opened or read again
    }
    return ok;
}

// ------------------------------------------------------------------ the Open dialog

int ShowImageFileDialog(int save, char *buffer, int bufferSize, int *outputFormat)
{
    // On entry the buffer holds the path to preselect, or an empty string; on success it holds the
    // choice. outputFormat matters only for saving.
    if (save)
        return ShowSaveImageDialog(buffer, bufferSize, outputFormat);
    static const char kRawPatterns[] =
        "*.crw;*.cr2;*.dng;*.nef;*.raw;*.raf;*.x3f;*.orf;*.srf;*.mrw;*.dcr;*.bay;*.pef;*.sr2;*.arw;*.kdc;"
        "*.mef;*.3fr;*.k25;*.erf;*.cam;*.cs1;*.dc2;*.dcs;*.fff;*.mdc;*.mos;*.nrw;*.ptx;*.pxn;*.rdc;*.rw2;"
        "*.rwl;*.iiq";
    // Repeats the RAW patterns, so a new RAW extension has to be added to both lists.
    static const char kAllPatterns[] =
        "*.bmp;*.psd;*.jpg;*.jpeg;*.png;*.pcx;*.tif;*.tiff;*.wmf;*.emf;*.amf;*.tga;*.pcd;"
        "*.crw;*.cr2;*.dng;*.nef;*.raw;*.raf;*.x3f;*.orf;*.srf;*.mrw;*.dcr;*.bay;*.pef;*.sr2;*.arw;*.kdc;"
        "*.mef;*.3fr;*.k25;*.erf;*.cam;*.cs1;*.dc2;*.dcs;*.fff;*.mdc;*.mos;*.nrw;*.ptx;*.pxn;*.rdc;*.rw2;"
        "*.rwl;*.iiq";
    static const struct {
        int text;
        const char *pattern;
        bool shown;   // the pattern follows the text in parentheses
    } kFilters[11] = {
        {44, kAllPatterns, false}, {45, "*.bmp", true},          {46, kRawPatterns, false},
        {47, "*.jpg;*.jpeg", true}, {48, "*.wmf;*.emf;*.amf", true}, {49, "*.pcd", true},
        {50, "*.pcx", true},        {51, "*.png", true},           {52, "*.psd", true},
        {53, "*.tga", true},        {54, "*.tif;*.tiff", true},
    };
    // Windows expects pairs of text and pattern, each with its own terminator, and one more null
    // after the last pair.
    char filter[2048];
    size_t at = 0;
    for (const auto &f : kFilters) {
        char entry[1024];
        int n = f.shown ? snprintf(entry, sizeof entry, "%s (%s)", GetHostText(f.text), f.pattern)
                        : snprintf(entry, sizeof entry, "%s", GetHostText(f.text));
        // An entry of 11 characters with the pattern "*.bmp" needs 11 + 1 + 5 + 1 = 18 bytes; the
        // test adds one for the closing null. When a pair does not fit, the list ends before it
        // and remains well formed.
        size_t needed = (size_t)n + 1 + strlen(f.pattern) + 1;
        if (n < 0 || at + needed + 1 > sizeof filter)
            break;
        memcpy(filter + at, entry, (size_t)n + 1);
        at += (size_t)n + 1;
        memcpy(filter + at, f.pattern, strlen(f.pattern) + 1);
        at += strlen(f.pattern) + 1;
    }
    filter[at] = 0;

    char preset[FILE_PATH_SLOT];
    // The dialog works in the caller's buffer, so the preset is copied beforehand; after a cancel
    // its folder is still remembered.
    snprintf(preset, sizeof preset, "%s", buffer);
    char title[64];
    snprintf(title, sizeof title, "%s", GetHostText(55));
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = gFilterWindow.window;
    ofn.lpstrFilter = filter;
    // The index counts from 1, so this selects the entry with the patterns of all image kinds.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = (DWORD)bufferSize;
    ofn.lpstrInitialDir = gHostSettings.openFolder[0] ? gHostSettings.openFolder : nullptr;
    ofn.lpstrTitle = title;
    // The current folder stays where it is: paths in the file list may be relative to it.
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    BOOL chosen = GetOpenFileNameA(&ofn);

    char *folder = gHostSettings.openFolder;
    size_t folderSize = sizeof gHostSettings.openFolder;
    if (!chosen) {
        FolderOfPath(preset, folder, folderSize);
        return 0;
    }
    // Several files: the folder, then the names, each terminated, with an empty name last.
    // One file: its path; it is terminated twice here, so that no rest of the preset path
    // behind it reads as a second name.
    size_t first = strlen(buffer);
    // With several files the offset of the first name follows a null. For the folder "C:\Pics" (7
    // characters) and a first name at offset 8, buffer[7] is 0. For the single path
    // "C:\Pics\a.jpg" the offset is also 8, but buffer[7] is a backslash.
    bool several = ofn.nFileOffset > 0 && ofn.nFileOffset <= first + 1 && buffer[ofn.nFileOffset - 1] == 0;
    if (!several && first + 1 < (size_t)bufferSize)
        buffer[first + 1] = 0;
    // A drive root such as "C:\" already ends in a backslash; another folder gets one added, so
    // the stored folder has the same form as one from FolderOfPath.
    if (several) {
        // the buffer starts with the folder itself
        snprintf(folder, folderSize, "%s%s", buffer, first > 0 && buffer[first - 1] == '\\' ? "" : "\\");
    } else {
        FolderOfPath(buffer, folder, folderSize);
    }
    return 1;
}

// ------------------------------------------------------------------ OpenImages

void ShowUnableToOpen(const char *path, const char *message)
{
    // A message supplied by the caller is paired with the English reason, so the German reason
    // appears only with the built-in text.
    const bool german = !message && IsGermanInterface();
    char text[1024];
    // The message itself is the format string, with the path as its only argument: it may contain
    // one %s and no other conversion.
    snprintf(text, sizeof text, message ? message : GetHostMessage(6), path ? path : "");
    const char *reason = gOpenFailure[german ? 1 : 0];
    // The finished text is passed as an argument and not as the format, because a file name may
    // contain a percent sign.
    if (reason[0])
        ShowErrorBox("%s\n%s", text, reason);
    else
        ShowErrorBox("%s", text);
}

int OpenImages(const char *path, int keepList, int storeCurrent, int restoreSettings)
{
    FileList &list = gFileList;
    // Done before the list or the image changes, while the selected row still refers to the image
    // whose settings are in use. The row is checked because the list box may have no selection.
    if (storeCurrent && list.count > 0) {
        int selected = GetControlValue(HC_IMAGE_LIST);
        if (selected >= 0 && selected < list.count)
            StoreImageSettings(selected);
    }

    if (path) {
        if (!OpenImageFile(path, 0, 1, 1)) {
            ShowUnableToOpen(path);
            return 0;
        }
        // With keepList the caller must have set list.current already: the list box and the
        // restored settings below both rely on it.
        if (!keepList) {
            AddFileToList(path);
            RefreshFileList();
            list.current = list.count - 1;
        }
    } else {
        char *buffer = (char *)calloc(OPEN_DIALOG_BUFFER, 1);
        if (!buffer)
            return 0;
        // Presets the dialog with the current image; with an empty list the buffer stays empty.
        if (list.count > 0 && list.current < list.count)
            snprintf(buffer, FILE_PATH_SLOT, "%s", list.paths[list.current]);
        if (!ShowImageFileDialog(0, buffer, OPEN_DIALOG_BUFFER, nullptr)) {
            free(buffer);
            return 0;
        }
        size_t first = strlen(buffer);
        // Relies on ShowImageFileDialog ending a single path with two nulls; a character behind
        // the first null is the start of a name that follows the folder.
        bool several = buffer[first + 1] != 0;
        if (!several) {
            int opened = OpenImageFile(buffer, 0, 1, 1);
            if (!opened) {
                ShowUnableToOpen(buffer);
                free(buffer);
                return 0;
            }
            AddFileToList(buffer);
            RefreshFileList();
            list.current = list.count - 1;
        } else {
            int before = list.count;
            const char *folder = buffer;
            bool slash = first > 0 && folder[first - 1] == '\\';
            char firstPath[MAX_PATH * 2] = "";
            // Steps from name to name until the empty one. The folder "C:\Pics" followed by
            // "a.jpg" and "b.jpg" adds "C:\Pics\a.jpg" and "C:\Pics\b.jpg" to the list.
            for (const char *name = buffer + first + 1; *name; name += strlen(name) + 1) {
                char joined[MAX_PATH * 2];
                snprintf(joined, sizeof joined, "%s%s%s", folder, slash ? "" : "\\", name);
                if (!firstPath[0])
                    snprintf(firstPath, sizeof firstPath, "%s", joined);
                AddFileToList(joined);
            }
            RefreshFileList();
            if (before > 0) {
                // the image on show stays on show
                FilterWindowState &w = gFilterWindow;
                // No file is read on this way: the new names only join the list, and the preview
                // is set up again with the zoom and scroll position it already had.
                SetupPreviewProxy(w.callState, &w.zoomDivisor, w.zoomDivisor, w.scrollOrigin);
                DoControlAction(ACT_UPDATE_PREVIEW);
                free(buffer);
                return 1;
            }
            // The list was empty before, so the first chosen file has index 0 and is the one to
            // open.
            list.current = 0;
            if (!OpenImageFile(firstPath, 0, 1, 1))
                ShowUnableToOpen(firstPath);   // the list stays; the window shows no image
        }
        free(buffer);
    }

    SetControlValue(HC_IMAGE_LIST, list.current);   // the list box shows the current image
    FreeArray(ARRAY_PREVIEW_OUTPUT);
    // The order from here on matters: the filter record takes over the new image, then its
    // settings are put in place, and only then is the preview set up and rendered from them.
    SetupFilterRecordFromImage();
    if (restoreSettings)
        RestoreImageSettings(list.current);
    else
        DetachPerImageArray();   // the block belongs to the image shown before
    FilterWindowState &w = gFilterWindow;
    // With the fit row selected, the divisor that suited the previous image is not carried over.
    // The zoom box gets its own command event, as if the row had just been chosen, before the
    // preview is set up with the resulting divisor.
    if (HCN_ZOOM_COMBO >= 0 && GetControlValue(HCN_ZOOM_COMBO) == HCN_ZOOM_FIT_ROW) {
        w.zoomDivisor = ZOOM_FIT;
        DispatchControlEvent(HCN_ZOOM_COMBO, EV_COMMAND, -1);
    }
    SetupPreviewProxy(w.callState, &w.zoomDivisor, w.zoomDivisor, w.scrollOrigin);
    DoControlAction(ACT_UPDATE_PREVIEW);
    RefreshInfoPanel();
    // With a single image there is nothing to step through, so the focus stays where it is.
    if (list.count >= 2)
        FocusImageList();
    DispatchControlEvent(10, EV_USER, 0);   // another image is shown
    return 1;
}
