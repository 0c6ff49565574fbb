#include "host/save_image.h"
#include "framework/common_dialogs.h"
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
#include "host/open_image.h"
#include "host/options_dialogs.h"
#include "host/progress_window.h"
#include "host/render_road.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/progress.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>
#include <commdlg.h>

int gOutputFormat = OUT_BY_EXTENSION;
#if QV_CONTROL_SLOTS == 256
int gProductLogCommand = -1;
#endif

namespace {

char *gOutputPath;
// Set when the user pressed Esc during a batch; the batch stops before its next image.
bool gBatchCancelRequested;
bool gBatchRunning;

const char *const kExtensions[4] = {".jpg", ".tif", ".png", ".psd"};

// The extension of an output format (OUT_JPEG .. OUT_PSD), or "".
const char *ExtensionOf(int format)
{
    return format >= OUT_JPEG && format <= OUT_PSD ? kExtensions[format - 1] : "";
}

// The text after the last backslash, or the whole path.
const char *FileNameOf(const char *path)
{
    const char *slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// Cuts the text at its last "." when that lies in the file name (after the last backslash),
// so that a dot in a folder name never cuts the folder.
void RemoveExtension(char *path)
{
    char *dot = strrchr(path, '.');
    if (dot && dot > strrchr(path, '\\'))
        *dot = 0;
}

int CellBytesOf(int slot)
{
    return GetArrayInfo(slot, ARRAYINFO_CELLBYTES);
}

// Key-downs that reach the program during a batch are taken from the queue here, so that
// nothing dispatches them into the filter window while it works; Esc asks the batch to stop.
// The system hands out a pending quit whatever the filter asks for: it goes back into the
// queue for the message loop, and the batch stops too.
void WatchForEscape()
{
    if (!gBatchRunning)
        return;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            gBatchCancelRequested = true;
            break;
        }
        if (msg.wParam == VK_ESCAPE)
            gBatchCancelRequested = true;
    }
}

// True when the filter window that was open has ended meanwhile: its close box, Escape or a
// close message reached it through one of the pumps of a long operation. The operation then
// stops at once, writes nothing more and shows no box: closing is the user's answer already.
bool WindowEndedSince(HWND openedWith)
{
    return openedWith && !gFilterWindow.window;
}

void SetProgressText(const char *text)
{
    ProgressWindowState &w = gProgressWindow;
    snprintf(w.text, sizeof w.text, "%s", text);
    if (w.window)
        SetDlgItemTextA(w.window, 1001, w.text);
}

// "Image i of n: <what>", from the second image on with the remaining time; with one image
// the single text.
void ShowStepText(const char *batchEnglish, const char *batchGerman, const char *single)
{
    ProgressWindowState &w = gProgressWindow;
    bool german = IsGermanInterface() != 0;
    char text[sizeof w.text];
    if (w.imageCount > 1) {
        char head[sizeof w.text];
        snprintf(head, sizeof head, german ? "Bild %d von %d: %s" : "Image %d of %d: %s", w.imageNumber,
                 w.imageCount, german ? batchGerman : batchEnglish);
        if (w.imageNumber > 1)
            snprintf(text, sizeof text, german ? "%s (%d Sek. werden ben\xF6tigt)" : "%s (%d sec. remaining)", head,
                     w.remainingSeconds);
        else
            snprintf(text, sizeof text, "%s", head);
    } else {
        snprintf(text, sizeof text, "%s", single);
    }
    SetProgressText(text);
}

void UpdateRemainingTime()
{
    ProgressWindowState &w = gProgressWindow;
    if (w.imageCount <= 1)
        return;
    long long done = (long long)w.stepsPerImage * (w.imageNumber - 1) + w.stepNumber;
    if (done <= 0)
        return;
    long long total = (long long)w.stepsPerImage * w.imageCount;
    long long elapsed = (long long)(DWORD)(GetTickCount() - w.batchClockStart);
    w.remainingSeconds = (int)((total - done) * elapsed / done / 1000);
}

void ResetProgressCounters()
{
    ProgressWindowState &w = gProgressWindow;
    w.imageNumber = w.imageCount = 1;
    w.stepNumber = w.stepsPerImage = 1;
}

// The format the next write has: the chosen one, or the output path's.
int ResolvedOutputFormat()
{
    return gOutputFormat == OUT_BY_EXTENSION ? OutputFormatOfPath(GetOutputPath()) : gOutputFormat;
}

// 1 when the output of the current format needs 8 bits per channel.
bool OutputNeeds8Bit()
{
    int format = ResolvedOutputFormat();
    return gHostSettings.batch8bit || format == OUT_JPEG || format == OUT_PSD;
}

// Brings the array to write to the output's depth; the slot now to write, or -1 when an
// array could not be made.
int PrepareDepth(int slot)
{
    const HostSettings &hs = gHostSettings;
    if (CellBytesOf(slot) != CELL_U16)
        return slot;
    int w = GetArrayInfo(slot, ARRAYINFO_WIDTH), h = GetArrayInfo(slot, ARRAYINFO_HEIGHT);
    int channels = GetArrayInfo(slot, ARRAYINFO_CHANNELS);
    if (OutputNeeds8Bit()) {
        if (hs.batchNoEffect) {
            // the opened image stays as it is; its 8-bit copy goes into 96
            if (!AllocArray(ARRAY_FULL_RESULT, w, h, channels, CELL_U8) ||
                !Convert16To8Bit(ARRAY_OPEN_IMAGE, ARRAY_FULL_RESULT))
                return -1;
            return ARRAY_FULL_RESULT;
        }
        if (!AllocArray(ARRAY_PAINT_8BIT, w, h, channels, CELL_U8) ||
            !Convert16To8Bit(ARRAY_FULL_RESULT, ARRAY_PAINT_8BIT)) {
            FreeArray(ARRAY_PAINT_8BIT);
            return -1;
        }
        SwapArrays(ARRAY_FULL_RESULT, ARRAY_PAINT_8BIT);
        FreeArray(ARRAY_PAINT_8BIT);
        return ARRAY_FULL_RESULT;
    }
    if (hs.batchNoEffect) {
        // every 16-bit file is written on 0..65535
        if (!CopyArray(ARRAY_OPEN_IMAGE, ARRAY_FULL_RESULT) || !Expand16Bit(ARRAY_FULL_RESULT))
            return -1;
        return ARRAY_FULL_RESULT;
    }
    return slot;
}

// The preview made again for the open image at the window's zoom: its proxy, an empty
// output, the window's preview repainted and the product told to update it.
void RebuildPreview()
{
    FilterCallState &call = gFilterCallState;
    FilterWindowState &fw = gFilterWindow;
    SetupPreviewProxy(&call, &fw.zoomDivisor, fw.zoomDivisor, fw.scrollOrigin);
    FreeArray(ARRAY_PREVIEW_OUTPUT);
    if (fw.window) {
        InvalidatePreview(fw.window, 1);
        PaintPreview(&call, fw.window, 0);
    }
    DoControlAction(ACT_UPDATE_PREVIEW);
}

// The picture of the image processed before leaves the preview before another image is
// read: the preview shows only the image being processed (until its own preview is made,
// only the background).
void ClearPreviewPicture()
{
    FreeArray(ARRAY_PREVIEW_OUTPUT);
    HWND window = gFilterWindow.window;
    HWND item = window ? GetDlgItem(window, IDI_PREVIEW_AREA) : nullptr;
    if (!item)
        return;
    RECT r;
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, window, (POINT *)&r, 2);
    InvalidateRect(window, &r, TRUE);
    UpdateWindow(window);
}

// The progress window's and the filter window's pending messages.
void PumpAll()
{
    PumpProgressMessages();
    WatchForEscape();
    PumpMessages();
}

} // namespace

int OutputFormatOfPath(const char *path)
{
    static const struct {
        const char *extension;
        int format;
    } kByExtension[] = {{".jpg", OUT_JPEG}, {".jpeg", OUT_JPEG}, {".tif", OUT_TIFF},
                        {".tiff", OUT_TIFF}, {".png", OUT_PNG},   {".psd", OUT_PSD}};
    const char *dot = path ? strrchr(path, '.') : nullptr;
    const char *slash = path ? strrchr(path, '\\') : nullptr;
    if (!dot || (slash && dot < slash))
        return 0;   // the name has no extension (a dot in a folder's name is not one)
    for (const auto &row : kByExtension)
        if (!_stricmp(dot, row.extension))
            return row.format;
    return 0;
}

void SetBatchRunning(int running)
{
    gBatchRunning = running != 0;
    gBatchCancelRequested = false;
}

int BatchCancelRequested()
{
    WatchForEscape();
    return gBatchCancelRequested;
}

char *GetOutputPath()
{
    if (!gOutputPath) {
        static char buffer[OUTPUT_PATH_CHARS];
        gOutputPath = buffer;
    }
    return gOutputPath;
}

void ResetSaveState()
{
    gOutputFormat = OUT_BY_EXTENSION;
    GetOutputPath()[0] = 0;
    gBatchCancelRequested = false;
    gBatchRunning = false;
    gSaveOptionsMode = 0;
    gProgressCaption = []() { return GetHostText(86); };
}

// ------------------------------------------------------------------ writing

int WriteImageFile(int slot, const char *path, int format, int option)
{
    const void *pixels = GetArrayData(slot);
    if (!pixels || !path || !LoadImageLibrary())
        return 0;
    // A longer path would reach the system cut or not at all: the write fails instead.
    if (strlen(path) >= MAX_PATH)
        return 0;
    if (format == OUT_BY_EXTENSION) {
        // A name whose format cannot be written is not written at all, so that no file gets
        // bytes of another format under its own name.
        format = OutputFormatOfPath(path);
        if (!format)
            return 0;
        option = format == OUT_JPEG ? 100 : 0;
    }
    ImageFileLibrary &L = gImageLibrary;
    Is5Dest *dest = L.OpenFileDest(path, 0);
    if (!dest)
        return 0;
    L.SetCallback(ForwardLibraryProgress, nullptr);
    SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_WAIT));
    ImageProfile profile = GetImageProfile();
    // the output profile is used by the next write only; without one none is written
    L.SetOutputICCProfile(profile.bytes, profile.bytes ? profile.size : 0, 0);

    int w = GetArrayInfo(slot, ARRAYINFO_WIDTH), h = GetArrayInfo(slot, ARRAYINFO_HEIGHT);
    int n = GetArrayInfo(slot, ARRAYINFO_CHANNELS), b = CellBytesOf(slot);
    int rowBytes = b * n * w;
    Is5Resolution *res = &gImageResolution;
    int result = 0;
    switch (format) {
    case OUT_JPEG:
        L.CopyJPGInputMetadataToOutputMetadata();
        result = L.WriteJPG(dest, pixels, w, h, 8 * b * n, rowBytes, option, res);
        break;
    case OUT_TIFF: {
        int compression = option == 0 ? IS5_TIFF_NONE : option == 1 ? IS5_TIFF_ZIP : option == 2 ? IS5_TIFF_LZW : option;
        const KeptMetadata &kept = gKeptMetadata;
        if (kept.xmp.bytes && kept.xmp.size)
            L.SetTIFFBinaryTag(700, kept.xmp.bytes, kept.xmp.size, 0);
        if (kept.photoshop.bytes && kept.photoshop.size)
            L.SetTIFFBinaryTag(34377, kept.photoshop.bytes, kept.photoshop.size, 0);
        result = L.WriteTIFF(dest, pixels, w, h, 8 * b * n, rowBytes, compression, res);
        break;
    }
    case OUT_PNG:
        result = L.WritePNG(dest, pixels, w, h, rowBytes, 8 * b, 2, res);
        break;
    case OUT_PSD:
        result = L.WritePSD(dest, pixels, w, h, 8 * b * n, rowBytes);
        break;
    default:
        result = 0;
        break;
    }
    ReportProgress(100, 100);
    L.CloseDest(dest);   // removes the temporary file of a write that failed
    L.SetCallback(nullptr, nullptr);
    SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
    return result;
}

int RunSavingStep()
{
    ProgressWindowState &w = gProgressWindow;
    const HostSettings &hs = gHostSettings;
    w.fileStep = 1;
    int slot = ARRAY_OPEN_IMAGE;
    bool german = IsGermanInterface() != 0;
    int result = 0;

    HWND window = gFilterWindow.window;
    if (!hs.batchNoEffect) {
        w.stepNumber++;
        ShowStepText("Rendering", "Berechnen", german ? "Berechnen " : "Rendering ");
        PumpAll();
        if (!WindowEndedSince(window))
            RenderFullImage();
        // A render that was cancelled or failed leaves a result that is not the picture:
        // it is not written; neither is anything once the window has been closed.
        if (gFilterCallState.result != 0 || WindowEndedSince(window)) {
            FreeArray(ARRAY_FULL_RESULT);
            w.text[0] = 0;
            w.fileStep = 0;
            return 0;
        }
        if (CellBytesOf(ARRAY_FULL_RESULT) == CELL_U16 && !OutputNeeds8Bit())
            Expand16Bit(ARRAY_FULL_RESULT);
        if (w.shown)
            ReportProgress(0, 100);
        PumpProgressMessages();
#if QV_CONTROL_SLOTS == 256
        if (gProductLogCommand >= 0)
            DispatchControlEvent(gProductLogCommand, EV_USER, 0);
#else
        // TODO(products): SaveLoggedSettings when the product's Log Settings control (335) is on.
#endif
        slot = ARRAY_FULL_RESULT;
    }

    w.stepNumber++;
    char single[sizeof w.text];
    snprintf(single, sizeof single, "%s%s", german ? "Speichere " : "Saving ", FileNameOf(GetOutputPath()));
    ShowStepText("Saving", "Speichern", single);

    slot = PrepareDepth(slot);
    if (slot >= 0) {
        int option = gOutputFormat == OUT_JPEG ? hs.batchQuality : gOutputFormat == OUT_TIFF ? hs.batchCodec : 0;
        result = WriteImageFile(slot, GetOutputPath(), gOutputFormat, option);
    }
    PumpProgressMessages();
    UpdateRemainingTime();
    w.text[0] = 0;
    w.fileStep = 0;
    return result;
}

// ------------------------------------------------------------------ the Save dialog

namespace {

// The name that is written for what the dialog returned: the typed extension gives way to the
// chosen type's. 0 when the result would not fit into size characters.
int FinalSaveName(const char *chosen, int type, char *out, size_t size)
{
    if (type < OUT_JPEG || type > OUT_PSD)
        type = OUT_JPEG;
    size_t n = strlen(chosen);
    if (n >= size)
        return 0;
    memcpy(out, chosen, n + 1);
    RemoveExtension(out);
    if (strlen(out) + strlen(kExtensions[type - 1]) >= size)
        return 0;
    strcat(out, kExtensions[type - 1]);
    return 1;
}

// The file dialog's overwrite question, asked of the name that is finally written (the
// system's own would ask about the typed name, which the chosen type may change): No keeps
// the dialog open for another name.
UINT_PTR CALLBACK SaveDialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return 0;
    const OFNOTIFYA *note = (const OFNOTIFYA *)lParam;
    if (note->hdr.code != CDN_FILEOK || !note->lpOFN || !note->lpOFN->lpstrFile)
        return 0;
    char final[OUTPUT_PATH_CHARS];
    if (!FinalSaveName(note->lpOFN->lpstrFile, (int)note->lpOFN->nFilterIndex, final, sizeof final))
        return 0;
    DWORD attributes = GetFileAttributesA(final);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    char question[OUTPUT_PATH_CHARS + 96];
    snprintf(question, sizeof question,
             IsGermanInterface() ? "%s ist bereits vorhanden.\nM\xF6" "chten Sie die Datei ersetzen?"
                                 : "%s already exists.\nDo you want to replace it?",
             FileNameOf(final));
    HWND dialog = GetParent(hook);
    // No is the default: a second Enter never replaces the photo
    if (MessageBoxA(dialog ? dialog : hook, question, GetHostText(84), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
        IDYES)
        return 0;
    SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);   // the name is refused: the dialog stays
    return 1;
}

} // namespace

int ShowSaveImageDialog(char *buffer, int bufferSize, int *outputFormat)
{
    static const struct {
        int text;
        const char *pattern;
    } kTypes[4] = {{47, "*.jpg;*.jpeg"}, {54, "*.tif;*.tiff"}, {51, "*.png"}, {52, "*.psd"}};
    if (!buffer || bufferSize < 16)
        return 0;
    char filter[512];
    size_t at = 0;
    for (const auto &t : kTypes) {
        char entry[160];
        int n = snprintf(entry, sizeof entry, "%s (%s)", GetHostText(t.text), t.pattern);
        size_t p = strlen(t.pattern);
        if (n < 0 || at + (size_t)n + 1 + p + 2 > sizeof filter)
            break;
        memcpy(filter + at, entry, (size_t)n + 1);
        at += (size_t)n + 1;
        memcpy(filter + at, t.pattern, p + 1);
        at += p + 1;
    }
    filter[at] = 0;

    // The type shown first follows the proposed name's extension (in any case).
    DWORD index = 1;
    const char *dot = strrchr(buffer, '.');
    if (dot && dot > strrchr(buffer, '\\')) {
        char ext[8] = "";
        size_t n = strlen(dot);
        if (n < sizeof ext) {
            for (size_t i = 0; i <= n; i++)
                ext[i] = (char)(dot[i] >= 'A' && dot[i] <= 'Z' ? dot[i] - 'A' + 'a' : dot[i]);
            if (!strcmp(ext, ".tif") || !strcmp(ext, ".tiff"))
                index = 2;
            else if (!strcmp(ext, ".png"))
                index = 3;
            else if (!strcmp(ext, ".psd"))
                index = 4;
        }
    }
    char title[64];
    snprintf(title, sizeof title, "%s", GetHostText(56));
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = gFilterState.previewFlag ? gFilterWindow.window : nullptr;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = index;
    ofn.lpstrFile = buffer;
    // Room stays for the extension that replaces the typed one, so the name is never cut.
    ofn.nMaxFile = (DWORD)bufferSize - 5;
    ofn.lpstrTitle = title;
    // The hook asks the overwrite question about the name finally written.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK;
    ofn.lpfnHook = SaveDialogHook;
    if (!GetSaveFileNameA(&ofn))
        return 0;
    index = ofn.nFilterIndex;
    if (index < 1 || index > 4)
        index = 1;
    char final[OUTPUT_PATH_CHARS];
    if (!FinalSaveName(buffer, (int)index, final, sizeof final) || strlen(final) >= (size_t)bufferSize)
        return 0;
    strcpy(buffer, final);
    if (outputFormat)
        *outputFormat = (int)index;

    gSaveOptionsMode = 1;
    if (index == OUT_PSD || (index == OUT_PNG && CellBytesOf(ARRAY_OPEN_IMAGE) == CELL_U8))
        return 1;
    return ShowBatchDialog() ? 1 : 0;
}

// ------------------------------------------------------------------ Save As

int SaveImageAs()
{
    FilterCallState &call = gFilterCallState;
    FilterWindowState &fw = gFilterWindow;
    const HostSettings &hs = gHostSettings;
    ProgressWindowState &w = gProgressWindow;
    if (!IsImageOpen() || gFileList.count <= 0)
        return 0;
    char current[FILE_PATH_SLOT] = "";
    GetCurrentFileName(current);
    bool rawReload = IsRawFileName(current) && hs.rawSizeOutput != gOpenImageRawSize;

    char *out = GetOutputPath();
    snprintf(out, OUTPUT_PATH_CHARS, "%s", current);
    RemoveExtension(out);
    gRawOutputMode = 1;
    if (!ShowImageFileDialog(1, out, OUTPUT_PATH_CHARS, &gOutputFormat)) {
        gRawOutputMode = 0;
        return 0;
    }

    w.imageNumber = w.imageCount = 1;
    w.stepNumber = 0;
    w.stepsPerImage = rawReload ? 3 : 2;
    CreateProgressDialog(0);   // the window appears only when the work takes longer than a second

    int reloaded = 1;
    if (rawReload) {
        w.stepNumber++;
        reloaded = OpenImageFile(current, 1, 0, 0);
    }
    int result = 0;
    bool cancelled = call.result != 0;
    HWND window = fw.window;
    if (reloaded && !cancelled) {
        gFilterState.previewFlag = 0;
        result = RunSavingStep();
        gFilterState.previewFlag = 1;
    }
    DestroyProgressDialog();
    // A window closed meanwhile has ended the run: the file is abandoned without a box, the
    // run keeps the result of its end and no preview is made again.
    bool closed = WindowEndedSince(window);
    if (!closed && (!reloaded || (!cancelled && !result)))
        ShowErrorBox("%s", GetHostMessage(5));

    gRawOutputMode = 0;
    ReportProgress(0, 0);
    FreeArray(ARRAY_FULL_RESULT);
    if (closed) {
        ResetProgressCounters();
        return 0;
    }
    call.result = 0;

    if (rawReload) {
        // the open image is now the RAW file at its output size
        SetupFilterRecordFromImage();
        RebuildPreview();
        RefreshInfoPanel();
    } else {
        SetupRenderBuffers(ARRAY_PREVIEW_INPUT, ARRAY_PREVIEW_OUTPUT);
        RedrawPreview();
        if (fw.window)
            InvalidatePreview(fw.window, 0);
    }
    ResetProgressCounters();
    return result;
}

// ------------------------------------------------------------------ Batch

int MakeBatchOutputPath(const char *imagePath, char *out, size_t outSize)
{
    const HostSettings &hs = gHostSettings;
    if (!out || outSize == 0)
        return 0;
    out[0] = 0;
    if (!imagePath)
        return 0;
    char name[OUTPUT_PATH_CHARS * 2];
    int n;
    if (hs.batchUseSource) {
        const char *file = FileNameOf(imagePath);
        n = snprintf(name, sizeof name, "%.*s%s", (int)(file - imagePath), imagePath, file);
    } else {
        // a folder typed without its closing backslash still names the folder
        size_t f = strlen(hs.batchFolder);
        bool slash = f == 0 || hs.batchFolder[f - 1] == '\\' || hs.batchFolder[f - 1] == '/';
        n = snprintf(name, sizeof name, "%s%s%s", hs.batchFolder, slash ? "" : "\\", FileNameOf(imagePath));
    }
    if (n < 0 || (size_t)n >= sizeof name)
        return 0;
    RemoveExtension(name);
    size_t length = strlen(name);
    n = snprintf(name + length, sizeof name - length, "%s%s", hs.batchSuffix,
                 hs.batchFormat >= 0 && hs.batchFormat <= 3 ? kExtensions[hs.batchFormat] : "");
    if (n < 0 || length + (size_t)n >= sizeof name)
        return 0;
    length += (size_t)n;
    // never a cut path: a name the system cannot take is a failed image
    if (length >= MAX_PATH || length >= outSize)
        return 0;
    memcpy(out, name, length + 1);
    return 1;
}

void RunBatch()
{
    FileList &list = gFileList;
    FilterCallState &call = gFilterCallState;
    FilterWindowState &fw = gFilterWindow;
    const HostSettings &hs = gHostSettings;
    ProgressWindowState &w = gProgressWindow;

    int zoomRow = HCN_ZOOM_COMBO >= 0 ? GetControlValue(HCN_ZOOM_COMBO) : 0;
    // The view on show comes back when the batch is done: each image is prepared at Fit.
    const int viewZoom = fw.zoomDivisor, viewMagnification = gFilterState.magnification;
    const int viewOrigin[2] = {fw.scrollOrigin[0], fw.scrollOrigin[1]};
    gSaveOptionsMode = 0;
    if (list.count <= 0)
        return;
    if (!ShowBatchDialog())
        return;

    if (HCN_ZOOM_COMBO >= 0) {
        SetControlValue(HCN_ZOOM_COMBO, HCN_ZOOM_FIT_ROW);
        DispatchControlEvent(HCN_ZOOM_COMBO, EV_COMMAND, -1);
    }
    gFilterState.previewFlag = 0;
    gRawOutputMode = 1;
    gOutputFormat = hs.batchFormat + 1;
    CreateProgressDialog(1);
    w.batchClockStart = GetTickCount();
    w.remainingSeconds = 0;
    SetBatchRunning(1);
#if QV_CONTROL_SLOTS == 256
    FillUnsetImageSettings();
#endif

    int current = list.current;
    int count = list.count;
    int failures = 0;
    HWND window = fw.window;
    for (int j = 0; j < count; j++) {
        WatchForEscape();
        if (WindowEndedSince(window))
            break;
        if (gBatchCancelRequested) {
            failures += count - j;   // the images not processed
            break;
        }
        // A fault or cancel in one image's render ends that image only.
        call.result = 0;
        w.imageCount = count;
        w.imageNumber = j + 1;
        w.stepNumber = 1;
        w.stepsPerImage = hs.batchNoEffect ? 2 : 3;
        SetControlValue(HC_IMAGE_LIST, j);

        const char *path = list.paths[j];
        bool rawReload = IsRawFileName(path) && gOpenImageRawSize != hs.rawSizeOutput;
        bool alreadyOpen = j == 0 && j == current && !rawReload && IsImageOpen();
        if (!alreadyOpen)
            ClearPreviewPicture();
        if (!alreadyOpen && !OpenImageFile(path, 1, 0, 0)) {
            failures++;
            continue;
        }
        if (!hs.batchNoEffect && !alreadyOpen) {
            SetupFilterRecordFromImage();
            RestoreImageSettings(j);
            fw.zoomDivisor = ZOOM_FIT;
            SetupPreviewProxy(&call, &fw.zoomDivisor, fw.zoomDivisor, fw.scrollOrigin);
            FreeArray(ARRAY_PREVIEW_OUTPUT);
            SetZoomDivisor(fw.zoomDivisor);
            gFilterState.previewFlag = 1;
            DoControlAction(ACT_UPDATE_PREVIEW);
            gFilterState.previewFlag = 0;
            RedrawNavigatorIfShown();
            if (WindowEndedSince(window))
                break;
            if (call.result == ERR_USER_CANCEL) {
                // the product took an Esc from its preview render
                failures += count - j;
                break;
            }
        }
        if (!MakeBatchOutputPath(path, GetOutputPath(), OUTPUT_PATH_CHARS)) {
            failures++;
            continue;
        }
        if (!RunSavingStep())
            failures++;
    }
    SetBatchRunning(0);
    DestroyProgressDialog();
    // A window closed during the batch has ended the run: the batch stopped before anything
    // more was written, no box follows, and the run keeps the result of its end.
    bool closed = WindowEndedSince(window);
    if (failures && !closed)
        ShowErrorBox(GetHostMessage(4), failures);

    // The window as it was: the shown image read again at the preview size.
    gRawOutputMode = 0;
    gFilterState.previewFlag = 1;
    FreeArray(ARRAY_FULL_RESULT);
    ResetProgressCounters();
    ReportProgress(0, 0);   // the window's bar empty again
    if (closed) {
        // the zoom row the user had is what the program keeps
        if (HCN_ZOOM_COMBO >= 0)
            SetControlValue(HCN_ZOOM_COMBO, zoomRow);
        return;
    }
    call.result = 0;
    fw.zoomDivisor = viewZoom;
    gFilterState.magnification = viewMagnification;
    fw.scrollOrigin[0] = viewOrigin[0];
    fw.scrollOrigin[1] = viewOrigin[1];
    SetZoomDivisor(viewZoom);
    if (current >= 0 && current < list.count) {
        SetControlValue(HC_IMAGE_LIST, current);
        if (current != count - 1)
            ClearPreviewPicture();   // the last image of the batch is not the one shown

        OpenImageFile(list.paths[current], 0, 1, 0);
    }
    SetupFilterRecordFromImage();
    if (HCN_ZOOM_COMBO >= 0) {
        SetControlValue(HCN_ZOOM_COMBO, zoomRow);
        DispatchControlEvent(HCN_ZOOM_COMBO, EV_COMMAND, -1);
    }
    RestoreImageSettings(current);
    RebuildPreview();
    if (fw.window)
        RedrawWindow(fw.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    RedrawNavigatorIfShown();
}
