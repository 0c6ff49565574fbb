/*
 * Carries one run of the program from the command line to the clean-up. RunHostProgram puts a
 * guard around RunHostBody, which resets the global state, fills the file list and starts the run
 * of the edition being built. In the standalone run the host's functions are registered first,
 * then the global state is prepared, the first usable image opened, the window run and everything
 * released. The filter records are locals of RunHost that the rest of the program reaches through
 * gFilterRecord, so that pointer must be withdrawn before RunHost returns.
 */
#include "host/run_host.h"
#include "framework/controls.h"
#include "framework/exception_guard.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/skins.h"
#include "host/colour_management.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_controls.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/image_library.h"
#include "host/open_image.h"
#include "host/progress_window.h"
#include "host/render_road.h"
#include "host/save_image.h"
#include "imaging/arrays.h"
#ifdef QV_EDITION_LIGHTROOM
#include "host/lightroom/lightroom_host.h"
#endif

#include <stdlib.h>
#include <string.h>

int IsLightroomEdition()
{
#ifdef QV_EDITION_LIGHTROOM
    return 1;
#else
    return 0;
#endif
}

namespace {

// Walks the tokens of a command line: each token's text (not terminated) and length.
template <typename Visit>
void ForEachToken(const char *line, Visit visit)
{
    size_t length = strlen(line);
    size_t pos = 0;
    // Visits at least one token, even for an empty line. Two blanks in a row enclose an empty
    // token, and a blank at the end is followed by one: "a " gives "a" and "".
    for (;;) {
        const char *text;
        size_t textLength;
        bool more;   // a separator was consumed, so another token begins
        if (line[pos] == '"') {
            text = line + pos + 1;
            const char *close = strchr(text, '"');
            if (!close) {
                // Without a closing quote the token takes the rest of the line, blanks included.
                textLength = length - (pos + 1);
                more = false;
            } else {
                textLength = (size_t)(close - text);
                size_t after = (size_t)(close - line) + 1;   // the separator after the quote
                // The character after the closing quote is skipped whatever it is. In "a b" c,
                // with the quotes, the closing one is at 4, so the next token starts at 6; a quote
                // that ends the line ends the walk.
                more = after < length;
                pos = after + 1;
            }
        } else {
            text = line + pos;
            const char *blank = strchr(text, ' ');
            if (!blank) {
                textLength = length - pos;
                more = false;
            } else {
                textLength = (size_t)(blank - text);
                more = true;
                pos = (size_t)(blank - line) + 1;
            }
        }
        visit(text, textLength);
        if (!more)
            break;
    }
}

} // namespace

void NameBoxesBeforeTheProduct()
{
    char *title = gFilterState.infoStrings[2];
    if (title[0])
        return;
    char path[MAX_PATH] = "";
    if (!GetModuleFileNameA(nullptr, path, sizeof path))
        return;
    const char *name = strrchr(path, '\\');
    name = name ? name + 1 : path;
    size_t n = strlen(name);
    const char *dot = strrchr(name, '.');
    // A dot that starts the name is not taken as an extension, so the title never becomes empty
    // through it; "tool.exe" gives n = 4.
    if (dot && dot > name)
        n = (size_t)(dot - name);
    if (n >= INFO_STRING_CHARS)
        n = INFO_STRING_CHARS - 1;
    memcpy(title, name, n);
    title[n] = 0;
}

int ParseCommandLine(const char *commandLine)
{
    if (!commandLine || !commandLine[0])
        return 0;
    int count = 0;
    // The first walk only counts, so the table can be allocated in one piece. The second walk
    // splits the same line the same way, so i stays below count.
    ForEachToken(commandLine, [&](const char *, size_t) { count++; });
    ResetFileList();
    gFileList.paths = (char(*)[FILE_PATH_SLOT])calloc((size_t)count, FILE_PATH_SLOT);
    // On this failure the old list is already gone, because it was reset before the allocation.
    if (!gFileList.paths)
        return 0;
    int i = 0;
    ForEachToken(commandLine, [&](const char *text, size_t length) {
        // The last byte of the slot is kept for the terminator.
        if (length > FILE_PATH_SLOT - 1)
            length = FILE_PATH_SLOT - 1;
        memcpy(gFileList.paths[i], text, length);
        gFileList.paths[i][length] = 0;
        i++;
    });
    gFileList.count = count;
    return count;
}

void InstallHostServices()
{
    HostServices &h = gHostServices;
    h.HandleHostControlEvent = HandleHostControlEvent;
    h.CreateHostControls = CreateHostControls;
    h.RenderPreview = RenderPreview;
    h.SetupPreviewProxy = SetupPreviewProxy;
    h.SetHostControlTexts = [] { SetHostControlTexts(); };
    h.PaintPreview = PaintPreview;
    h.OpenImages = OpenImages;
    h.AddFileToList = AddFileToList;
    h.RefreshFileList = RefreshFileList;
    h.GetImageCount = GetImageCount;
    h.GetCurrentImageIndex = GetCurrentImageIndex;
}

bool PrepareHostRun(FilterRecord &record, BigDocumentRecord &bigDocument)
{
    // The call state is the process-wide gFilterCallState, which the progress and allocation
    // code report through.
    FilterCallState *callState = &gFilterCallState;
    *callState = FilterCallState();

    gFilterState.windowShown = 1;
    gFilterRecord = &record;
    record.bigDocumentData = &bigDocument;
    record.imageMode = IMAGE_MODE_RGB;
    InstallExceptionGuards();

    AllocateParameterBlock();
    if (!gParameterBlock) {
        ShowErrorBox("Not enough memory to open the filter window.");
        // The caller returns at once on false and its record ends with it, so the published
        // pointer must not outlive this call.
        gFilterRecord = nullptr;
        return false;
    }
    InitRenderTables();
    ImportFilterRecord(callState);
    gFilterState.previewFlag = 1;
    callState->result = 0;
    gParameterBlock->skinActive = 0;
    gParameterBlock->skinScheme = -1;
    // The pointers are only set to null, nothing is freed: this step belongs before the first
    // image, while no slot holds a block.
    for (int slot = 0; slot < ARRAY_SLOTS; slot++)
        gArrays.data[slot] = nullptr;
    LoadHostSettings();
    ResetProductRenderCache();
    NameBoxesBeforeTheProduct();
    gFirstPreviewPending = 0;
    return true;
}

int OpenFirstImage()
{
    // The loop relies on a path that fails leaving the list, so that count shrinks and current
    // names another path on the next pass. With the list used up it returns 0.
    while (gFileList.count > 0) {
        const char *path = gFileList.paths[gFileList.current];
        if (OpenImageFile(path, 0, 1, 0)) {
            SetupFilterRecordFromImage();
            gFirstPreviewPending = 1;
            return 1;
        }
        // path points into the list's own table, so it is reported before CloseImage runs.
        ShowUnableToOpen(path, "Unable to open the file\n%s");
        CloseImage(0, 0);
    }
    return 0;
}

void FinishHostRun()
{
    // The kept per-image blocks go first: one of them may be the block that the product's
    // per-image array still holds, which the arrays free next.
    FreeFileListTables();
    for (int slot = 0; slot < ARRAY_SLOTS; slot++)
        FreeArray(slot);
    ReleaseImageLibraries();
    UnloadLcms();
    DeleteFontSlots();
    WriteHostSettingsAtExit();
    // Cleared last, while the caller's record still exists.
    gFilterRecord = nullptr;
}

int RunHost()
{
    // The records live exactly as long as the filter window can run.
    FilterRecord record = {};
    BigDocumentRecord bigDocument = {};
    InstallHostServices();
    if (!PrepareHostRun(record, bigDocument))
        return 1;
    OpenFirstImage();   // without an image the window still opens, empty
    RunFilterDialog(&gFilterCallState);
    FinishHostRun();
    return 1;
}

namespace {

int RunHostBody(void *context)
{
    const char *commandLine = (const char *)context;
    ResetProgressWindowState();
    // ParseCommandLine leaves the list alone for an empty line, so this reset is what gives such a
    // run an empty list.
    ResetFileList();
    ResetSaveState();
    if (commandLine && commandLine[0])
        ParseCommandLine(commandLine);
#ifdef QV_EDITION_LIGHTROOM
    RunHostLR();
#else
    gStandaloneShellControls = 1;
    RunHost();
#endif
    return 0;
}

} // namespace

int RunHostProgram(const char *commandLine)
{
    DWORD fault = 0;
    // The cast only fits the guard's untyped context; RunHostBody turns it back into a const
    // string and does not write to it.
    RunGuarded(GUARD_HOST_RUN, RunHostBody, (void *)commandLine, &fault);
    if (fault) {
        ShowErrorBox("%s", GetHostMessage(0));
    }
    return 0;
}
