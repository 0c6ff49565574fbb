// The Lightroom edition's OK: every open image is rendered with its own settings and written
// over the file it came from, so that Lightroom finds the edited pixels in the images it
// handed over. Like a batch without its dialog: no output folder, suffix or format choice.
//
// Nothing of the user's is destroyed on the way: a file whose format the program cannot
// write (camera RAW files above all) is not touched; every write goes to a temporary file in
// the same folder and replaces the original only when complete (the image library's
// writers); a render that ends cancelled or failed is never written, and the run stops there.
#include "host/lightroom/lightroom_host.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/open_image.h"
#include "host/progress_window.h"
#include "host/render_road.h"
#include "host/save_image.h"
#include "host/views.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>

namespace {

void RedrawNavigator()
{
    RedrawNavigatorIfShown();
}

// Why an image was left as it was, for the box at the end.
enum Unwritten {
    UNWRITTEN_FORMAT,        // a format the program cannot write
    UNWRITTEN_OPEN,          // it could not be read
    UNWRITTEN_WRITE,         // writing failed (a read-only file, a full disk)
    UNWRITTEN_NOT_REACHED,   // the run stopped before or at it
};

const char *const kUnwrittenTexts[][2] = {
    {"this format cannot be written back", "dieses Format kann nicht zur\xFC" "ckgeschrieben werden"},
    {"the file could not be opened", "die Datei konnte nicht ge\xF6" "ffnet werden"},
    {"the file could not be written", "die Datei konnte nicht geschrieben werden"},
    {"not processed", "nicht bearbeitet"},
};

// The failures of one run: their count and, for the box, one line per image left unchanged
// ("name - reason") as long as the box has room.
struct FailureReport {
    int count = 0;
    char lines[700] = "";
    bool full = false;

    void Add(const char *path, int reason)
    {
        count++;
        if (full)
            return;
        const char *name = FileListName(path);
        char line[sizeof lines];
        snprintf(line, sizeof line, "\n%s - %s", name ? name : path, kUnwrittenTexts[reason][IsGermanInterface() ? 1 : 0]);
        size_t used = strlen(lines);
        if (used + strlen(line) + 5 >= sizeof lines) {
            snprintf(lines + used, sizeof lines - used, "\n...");
            full = true;
            return;
        }
        memcpy(lines + used, line, strlen(line) + 1);
    }
    // Every image from first on was not processed.
    void AddRest(int first)
    {
        for (int i = first; i < gFileList.count; i++)
            Add(gFileList.paths[i], UNWRITTEN_NOT_REACHED);
    }
    void Show() const
    {
        if (!count)
            return;
        char head[160];
        snprintf(head, sizeof head, GetHostMessage(4), count);
        ShowErrorBox("%s\n\n%s%s", head, IsGermanInterface() ? "Unver\xE4ndert:" : "Left unchanged:", lines);
    }
};

} // namespace

#if QV_CONTROL_SLOTS == 256
WriteBackEdition gWriteBackEdition = {nullptr};   // the products draw their own navigators
#else
WriteBackEdition gWriteBackEdition = {RedrawNavigator};
#endif

void WriteBackAllImages()
{
    FileList &list = gFileList;
    FilterCallState &call = gFilterCallState;
    FilterWindowState &fw = gFilterWindow;
    const HostSettings &hs = gHostSettings;
    ProgressWindowState &w = gProgressWindow;
    if (list.count <= 0 || !IsImageOpen())
        return;

    // The image on show is written as it is shown: its settings are stored first, so that an
    // image the user came back to and changed does not go out with the settings it had before.
    StoreImageSettings(list.current);
    // whole images in the preview while the images pass by
    if (HCN_ZOOM_COMBO >= 0) {
        SetControlValue(HCN_ZOOM_COMBO, HCN_ZOOM_FIT_ROW);
        DispatchControlEvent(HCN_ZOOM_COMBO, EV_COMMAND, -1);
    }
    FillUnsetImageSettings();   // the 256-slot editions: images without settings take those shown

    gOutputFormat = OUT_BY_EXTENSION;
    gFilterState.previewFlag = 0;
    SetBatchRunning(1);
    CreateProgressDialog(1);
    w.batchClockStart = GetTickCount();
    w.remainingSeconds = 0;

    int current = list.current;
    int count = list.count;
    FailureReport failures;
    HWND window = fw.window;
    // the window was closed meanwhile (its close box, Escape): closing is the user's answer,
    // so the run stops at once and no box follows
    auto closed = [&] { return window && !fw.window; };
    for (int i = 0; i < count; i++) {
        if (BatchCancelRequested()) {
            failures.AddRest(i);
            break;
        }
        w.imageCount = count;
        w.imageNumber = i + 1;
        w.stepNumber = 1;
        w.stepsPerImage = hs.batchNoEffect ? 2 : 3;
        SetControlValue(HC_IMAGE_LIST, i);

        const char *path = list.paths[i];
        if (!OutputFormatOfPath(path)) {
            failures.Add(path, UNWRITTEN_FORMAT);   // read nothing, write nothing
            continue;
        }
        bool onShow = i == 0 && current == 0;
        if (!onShow && !OpenImageFile(path, 1, 0, 0)) {
            failures.Add(path, UNWRITTEN_OPEN);
            continue;
        }
        // (the product's render cache is reset on the road: when the image is read, when its
        // preview proxy is made and around its full render)
        if (!hs.batchNoEffect && !onShow) {
            SetupFilterRecordFromImage();
            RestoreImageSettings(i);
            fw.zoomDivisor = ZOOM_FIT;
            SetupPreviewProxy(&call, &fw.zoomDivisor, fw.zoomDivisor, fw.scrollOrigin);
            FreeArray(ARRAY_PREVIEW_OUTPUT);
            SetZoomDivisor(fw.zoomDivisor);
            gFilterState.previewFlag = 1;
            DoControlAction(ACT_UPDATE_PREVIEW);
            gFilterState.previewFlag = 0;
            if (gWriteBackEdition.redrawNavigator)
                gWriteBackEdition.redrawNavigator();
            if (closed())
                break;
            if (call.result != 0) {
                // the product took a cancel (Esc, Pause) from the preview pass
                failures.AddRest(i);
                break;
            }
        }
        snprintf(GetOutputPath(), OUTPUT_PATH_CHARS, "%s", path);
        int written = RunSavingStep();
        if (closed())
            break;
        if (call.result != 0) {
            // a render that ended cancelled or failed is not the picture: it was not written,
            // and nothing after it is processed
            failures.AddRest(i);
            break;
        }
        if (!written)
            failures.Add(path, UNWRITTEN_WRITE);
    }
    SetBatchRunning(0);
    DestroyProgressDialog();
    if (!closed())
        failures.Show();

    gFilterState.previewFlag = 1;
    FreeArray(ARRAY_FULL_RESULT);
    if (!closed())
        call.result = 0;
    w.imageNumber = w.imageCount = 1;
    w.stepNumber = w.stepsPerImage = 1;
}
