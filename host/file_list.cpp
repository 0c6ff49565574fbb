/*
 * Keeps the list of open image files and, for each, the state to bring back when it is shown
 * again: a settings record, a preview centre, a copy of a product array and a per-image block. The
 * paths and the per-image tables in gFileList share one index, so entries are added and removed in
 * all of them together. StoreImageSettings fills the tables; SelectImage opens the chosen file and
 * has RestoreImageSettings read them back. ShowFileListPanel brings up the Images sheet at two
 * images and hides it at one. A per-image block can be held by the array slot and by several
 * entries at once, and is freed only when its last holder lets go.
 */
#include "host/file_list.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/image_settings.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "host/filter_record.h"
#include "host/host_controls.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/open_image.h"
#include "host/options_dialogs.h"
#include "host/render_road.h"
#include "host/views.h"
#include "imaging/arrays.h"
#ifdef QV_EDITION_LIGHTROOM
#include "host/lightroom/lightroom_host.h"
#endif
#if QV_HAS_SKINS
#include "framework/skins.h"
#endif

#include <initializer_list>
#include <stdlib.h>
#include <string.h>

FileList gFileList;
ProductSettingsHooks gProductSettingsHooks;
// Per-image blocks are released through this pointer, so blocks that do not come from malloc can
// be given a matching release function.
void (*gFreePerImageBlock)(void *block) = free;

namespace {

void CopyPath(char *slot, const char *path)
{
    strncpy(slot, path, FILE_PATH_SLOT - 1);
    // strncpy writes no terminator when the path fills the slot, so the last byte is set here; a
    // longer path is cut off.
    slot[FILE_PATH_SLOT - 1] = 0;
}

// The block that the product's per-image array slot holds now, or null.
void *SlotBlock()
{
    return HCN_PER_IMAGE_ARRAY >= 0 ? GetArrayData(HCN_PER_IMAGE_ARRAY) : nullptr;
}

// The entry number in except is left out of the search; -1 searches them all.
bool BlockKeptElsewhere(const void *block, int except)
{
    const FileList &f = gFileList;
    if (!f.productArrays)
        return false;
    for (int i = 0; i < f.tableCount; i++)
        if (i != except && f.productArrays[i] == block)
            return true;
    return false;
}

// Lets go of the block that entry i keeps: it is freed only when neither the slot nor
// another image still holds it, so that a shared block is freed exactly once.
void ReleaseKeptBlock(int i)
{
    FileList &f = gFileList;
    if (!f.productArrays || i < 0 || i >= f.tableCount)
        return;
    void *block = f.productArrays[i];
    f.productArrays[i] = nullptr;
    // A block still in the slot survives this call. DetachPerImageArray decides about it later,
    // when the slot is emptied.
    if (block && block != SlotBlock() && !BlockKeptElsewhere(block, i))
        gFreePerImageBlock(block);
}

// The byte size of the product's settings-slot array now.
size_t ProductCopyBytes()
{
    if (HCN_PRODUCT_COPY_ARRAY < 0 || !GetArrayData(HCN_PRODUCT_COPY_ARRAY))
        return 0;
    return (size_t)gArrays.byteSize[HCN_PRODUCT_COPY_ARRAY];
}

void InitEntry(int i)
{
    FileList &f = gFileList;
    memset(&f.records[i], 0, sizeof f.records[i]);
    // The centre -1, -1 means that none is stored; RestoreImageSettings then leaves the preview
    // where it is.
    f.centres[i] = {-1, -1};
    f.productCopies[i] = nullptr;
    f.productCopySizes[i] = 0;
    f.productArrays[i] = nullptr;
}

// Grows every per-image table to n entries (new entries initialised); false when memory ran out
// (the tables then keep what they had).
bool GrowTables(int n)
{
    FileList &f = gFileList;
    if (n <= f.tableCount)
        return true;
    // Each new pointer is stored at once, because a successful realloc has already given up the
    // old memory. If a later table fails, those already grown are merely longer than tableCount
    // says, and the next attempt resizes them again.
    void *r = realloc(f.records, (size_t)n * sizeof *f.records);
    if (r)
        f.records = (ImageSettingsRecord *)r;
    void *c = realloc(f.centres, (size_t)n * sizeof *f.centres);
    if (c)
        f.centres = (PreviewCentre *)c;
    void *p = realloc(f.productCopies, (size_t)n * sizeof *f.productCopies);
    if (p)
        f.productCopies = (void **)p;
    void *s = realloc(f.productCopySizes, (size_t)n * sizeof *f.productCopySizes);
    if (s)
        f.productCopySizes = (size_t *)s;
    void *a = realloc(f.productArrays, (size_t)n * sizeof *f.productArrays);
    if (a)
        f.productArrays = (void **)a;
    if (!r || !c || !p || !s || !a)
        return false;
    // The memory that realloc adds is uninitialised, and the pointers in it would otherwise be
    // freed later as if they were real.
    for (int i = f.tableCount; i < n; i++)
        InitEntry(i);
    f.tableCount = n;
    if (gProductSettingsHooks.AddImageTables)
        gProductSettingsHooks.AddImageTables(n);
    return true;
}

// Removes entry i of every per-image table, releasing what it keeps.
void RemoveEntry(int i)
{
    FileList &f = gFileList;
    if (i < 0 || i >= f.tableCount)
        return;
    // The entry's memory must be released before the shift below overwrites its pointers.
    ReleaseKeptBlock(i);
    free(f.productCopies[i]);
    // With 5 entries and i = 1, the 3 entries behind it move down one place; for the last entry it
    // is 0 and nothing moves.
    int after = f.tableCount - i - 1;
    memmove(&f.records[i], &f.records[i + 1], (size_t)after * sizeof *f.records);
    memmove(&f.centres[i], &f.centres[i + 1], (size_t)after * sizeof *f.centres);
    memmove(&f.productCopies[i], &f.productCopies[i + 1], (size_t)after * sizeof *f.productCopies);
    memmove(&f.productCopySizes[i], &f.productCopySizes[i + 1], (size_t)after * sizeof *f.productCopySizes);
    memmove(&f.productArrays[i], &f.productArrays[i + 1], (size_t)after * sizeof *f.productArrays);
    f.tableCount--;
    if (gProductSettingsHooks.RemoveImageTables)
        gProductSettingsHooks.RemoveImageTables(i);
}

bool HasEntry(int image)
{
    // Both counts are tested because they can differ: a path stays listed when its tables could
    // not grow, and CreateFirstImageTables makes one entry even for an empty list.
    return image >= 0 && image < gFileList.count && image < gFileList.tableCount;
}

// The template's zoom row and progress bar stand under the preview wherever the product left
// them there. Those that the Images sheet or the narrowed preview would cover when the sheet
// first appears follow the preview from then on: every move of the preview moves them by as
// much as its lower left corner moved. Items a product placed clear of both stay put. The
// choice is made afresh for every filter window.
struct PreviewFollowers {
    HWND window;   // the filter window the choice was made in
    // Indexed like kFollowerSlots.
    bool follows[2];
};
PreviewFollowers gFollowers;
const int kFollowerSlots[2] = {HC_ZOOM, HC_PROGRESS};

bool Overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh)
{
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// The rectangle (dialog units) that a follower covers: the zoom row reaches from "-" to "+".
void FollowerRect(const ControlEntry &c, int n, int *w, int *h)
{
    *w = n == HC_ZOOM ? 54 : c.w;
    *h = n == HC_ZOOM ? 10 : c.h;
}

} // namespace

void MatchSheetPage(int n)
{
#if QV_HAS_SKINS
    if (IsSkinActive())
        return;
#endif
    ControlEntry *tab = GetUsedControl(HC_IMAGES_TAB);
    ControlEntry *c = GetUsedControl(n);
    // The colour is taken over only when visual styles draw both the tab and the control;
    // otherwise the control keeps its background.
    if (tab && c && IsDrawnByVisualStyle(tab->window) && IsDrawnByVisualStyle(c->window))
        SetControlBackColor(n, GetThemedTabColor(tab->window));
}

namespace {

void ChooseFollowers(int x, int y, int w, int h)
{
    PreviewFollowers &f = gFollowers;
    // Remembering the window makes PlacePreview choose only once for it.
    f.window = gFilterWindow.window;
    int H = GetClientHeightDU();
#if QV_CONTROL_SLOTS == 256
    // This must stay the place that ShowFileListPanel gives the sheet, at 4, 8 and 96 wide, or the
    // wrong items would be chosen to follow.
    const int sheetY = 8, sheetH = H - 28;
#else
    const int sheetY = 20, sheetH = H - 40;
#endif
    for (int i = 0; i < 2; i++) {
        const ControlEntry &c = gParameterBlock->controls[kFollowerSlots[i]];
        int cw, ch;
        FollowerRect(c, kFollowerSlots[i], &cw, &ch);
        // the preview's frame reaches a little beyond the preview on every side
        f.follows[i] = c.inUse && c.x >= 0 && c.y >= 0 &&
                       (Overlap(c.x, c.y, cw, ch, 4, sheetY, 96, sheetH) ||
                        Overlap(c.x, c.y, cw, ch, x - 3, y - 8, w + 6, h + 11));
    }
}
} // namespace

void PlacePreview(int x, int y, int w, int h)
{
    if (!gParameterBlock)
        return;
    ControlEntry &c = gParameterBlock->controls[HC_PREVIEW];
    // Taken before the entry is overwritten. When the sheet appears beside a preview at 5, 22 of
    // unchanged height, dx is 105 - 5 = 100 and dy is 0, so the followers move right only.
    int dx = x - c.x, dy = (y + h) - (c.y + c.h);
    // The choice needs the followers' places from before the move, so it comes ahead of the loop
    // that shifts them.
    if (gFilterWindow.window && gFollowers.window != gFilterWindow.window)
        ChooseFollowers(x, y, w, h);
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.anchorFlags = AF_LEFT | AF_RIGHT | AF_TOP | AF_BOTTOM;
    if (gFilterWindow.window) {
        // The preview item moves with its frame, the call state's preview rectangle follows
        // and the anchor distances are taken from the new place.
        PlaceTemplateGroup(HC_PREVIEW, nullptr);
        for (int i = 0; i < 2; i++) {
            const ControlEntry &f = gParameterBlock->controls[kFollowerSlots[i]];
            if (gFollowers.follows[i] && (dx || dy))
                SetControlPosition(kFollowerSlots[i], f.x + dx, f.y + dy, -1, -1);
        }
        RedrawWindow(gFilterWindow.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

namespace {

#if QV_CONTROL_SLOTS == 256
// The 256-slot build makes the members of the Images sheet when it first appears.
void CreateSheetMembers(int H)
{
    // Members that exist already are left alone, since the sheet can be hidden and shown again in
    // the same window.
    if (!GetUsedControl(HC_IMAGE_LIST)) {
        CreateControl(HC_IMAGE_LIST, CK_LISTBOX, "", 8, 25, 86, H - 80,
                      WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, WS_EX_CLIENTEDGE,
                      CP_HOVER_EVENTS, 0);
        PutControlOnSheet(HC_IMAGE_LIST, HC_IMAGES_TAB, 0);
        SetControlBackSysColor(HC_IMAGE_LIST, COLOR_WINDOW);
        SetControlAnchor(HC_IMAGE_LIST, AF_LEFT | AF_TOP | AF_BOTTOM);
    }
    struct Member {
        int n, kind, text, x, y, w, h, style;
    } members[] = {
        {HC_INDIVIDUAL, CK_CHECKBOX, 4, 9, H - 50, 84, 10, BS_AUTOCHECKBOX},
        {HC_CLOSE, CK_BUTTON, 5, 8, H - 38, 40, 15, 0},
        {HC_BATCH, CK_BUTTON, 6, 54, H - 38, 40, 15, 0},
    };
    for (const Member &m : members) {
        if (GetUsedControl(m.n))
            continue;
        CreateControl(m.n, m.kind, GetHostText(m.text), m.x, m.y, m.w, m.h, m.style, 0, CP_HOVER_EVENTS, 0);
        PutControlOnSheet(m.n, HC_IMAGES_TAB, 0);
        SetControlAnchor(m.n, AF_LEFT | AF_BOTTOM);
        SetControlAction(m.n, ACT_NONE);
    }
}
#endif

} // namespace

void FillListBox()
{
    const FileList &f = gFileList;
    // A name lies behind a backslash within its slot, so the name and its line break fit into
    // FILE_PATH_SLOT bytes. The extra byte holds the final terminator, also for an empty list.
    size_t capacity = (size_t)f.count * FILE_PATH_SLOT + 1;
    char *text = (char *)malloc(capacity);
    if (!text)
        return;
    size_t at = 0;
    text[0] = 0;
    for (int i = 0; i < f.count; i++) {
        const char *name = FileListName(f.paths[i]);
        if (!name)
            continue;   // a path without a backslash has no line
        size_t n = strlen(name);
        memcpy(text + at, name, n);
        at += n;
        text[at++] = '\n';
        text[at] = 0;
    }
    SetControlText(HC_IMAGE_LIST, text);
    free(text);
}

// The result points into path and is valid only as long as path is; it is null for a null path or
// one without a backslash.
const char *FileListName(const char *path)
{
    const char *slash = path ? strrchr(path, '\\') : nullptr;
    return slash ? slash + 1 : nullptr;
}

void FreeFileListTables()
{
    FileList &f = gFileList;
    // Runs while the tables are still whole, because ReleaseKeptBlock searches them for other
    // holders. A block shared by two images survives the first release and goes with the second.
    for (int i = 0; i < f.tableCount; i++) {
        ReleaseKeptBlock(i);
        free(f.productCopies[i]);
    }
    free(f.records);
    free(f.centres);
    free(f.productCopies);
    free(f.productCopySizes);
    free(f.productArrays);
    f.records = nullptr;
    f.centres = nullptr;
    f.productCopies = nullptr;
    f.productCopySizes = nullptr;
    f.productArrays = nullptr;
    f.tableCount = 0;
    if (gProductSettingsHooks.FreeImageTables)
        gProductSettingsHooks.FreeImageTables();
}

void ResetFileList()
{
    // Must come before the assignment below, which would lose the table pointers. The new FileList
    // also resets the counts, the current index and the panel flag.
    FreeFileListTables();
    free(gFileList.paths);
    gFileList = FileList();
}

int CreateFirstImageTables()
{
    FileList &f = gFileList;
    int n = f.count > 1 ? f.count : 1;
    if (!GrowTables(n))
        return 0;
    // the first image's settings-slot copy has the array's size of this moment
    size_t bytes = ProductCopyBytes();
    // An existing copy is kept; a new one starts as zeros and does not take over the array's
    // contents.
    if (bytes && !f.productCopies[0]) {
        f.productCopies[0] = calloc(1, bytes);
        f.productCopySizes[0] = f.productCopies[0] ? bytes : 0;
    }
    return 1;
}

void AddFileToList(const char *path)
{
    if (!path)
        return;
    FileList &f = gFileList;
    char(*grown)[FILE_PATH_SLOT] =
        (char(*)[FILE_PATH_SLOT])realloc(f.paths, (size_t)(f.count + 1) * FILE_PATH_SLOT);
    if (!grown) {
        ShowOutOfMemory();
        return;
    }
    // The old list remains valid when realloc fails, so the pointer is replaced only after the
    // test and the count rises only once the path is in place.
    f.paths = grown;
    CopyPath(f.paths[f.count], path);
    f.count++;
    if (!GrowTables(f.count)) {
        // the path stays listed; the image simply keeps no settings of its own
        ShowOutOfMemory();
    }
}

void ShowFileListPanel()
{
#ifdef QV_EDITION_LIGHTROOM
    ShowFileListPanelLR();
    return;
#endif
    FileList &f = gFileList;
    if (!gStandaloneShellControls)
        return;   // no Images sheet without the standalone shell's controls
    int W = gFilterWindow.window ? GetClientWidthDU() : 0;
    int H = gFilterWindow.window ? GetClientHeightDU() : 0;
    // Only a change of state does anything: a third image finds panelShown set and leaves the
    // layout alone, and RefreshFileList then just refills the list.
    if (!f.panelShown && f.count >= 2) {
        f.panelShown = 1;
#if QV_CONTROL_SLOTS == 256
        CreateSheetMembers(H);
        // The right edge is the same with and without the sheet: 105 + W - 284 here and 5 + W -
        // 184 below both give W - 179. Only the left edge makes room.
        PlacePreview(105, 22, W - 284, H - 45);
        SetControlPosition(HC_IMAGES_TAB, 4, 8, 96, H - 28);
#else
        PlacePreview(105, 22, W - 289, H - 45);
        SetControlPosition(HC_IMAGES_TAB, 4, 20, 96, H - 40);
#endif
        SetControlState(HC_IMAGES_TAB, -1);
        SetControlState(HC_IMAGE_LIST, -1);
        // The rows must be in the list before its value can select one.
        FillListBox();
        SetControlValue(HC_IMAGE_LIST, 0);
        GrowTables(f.count);
        // The first image keeps its own settings and its per-image product block (its
        // brush work would otherwise be lost); the others start afresh.
        for (int i = 0; i < f.tableCount; i++) {
            f.centres[i] = {-1, -1};
            if (i > 0) {
                // values[0] is the flag for settings of its own; at 0 the rest of the record is
                // ignored on restoring.
                f.records[i].values[0] = 0;
                ReleaseKeptBlock(i);
            }
        }
        SetControlPosition(HC_FILE_OPTIONS, 87, 8, -1, -1);
        SetControlValue(HC_INDIVIDUAL, gHostSettings.filterIndividual);
        MatchSheetPage(HC_INDIVIDUAL);
        SetControlState(HC_INDIVIDUAL, -1);
        SetControlState(HC_CLOSE, -1);
        SetControlState(HC_BATCH, -1);
#if QV_HAS_SKINS
        if (IsSkinActive() && gParameterBlock) {
            // the background between the sheet and the preview frame in the skin's colour
            const ControlEntry &frame = gParameterBlock->controls[HC_PREVIEW_FRAME];
            RECT from = DialogRectToPixels(100, 20, 0, H - 40);
            RECT to = DialogRectToPixels(frame.x, 0, 0, 0);
            if (to.left > from.left)
                FillSkinBackground(from.left, from.top, to.left, from.top + from.bottom);
        }
#endif
        if (gFilterWindow.window)
            PumpMessages();
        ControlEntry *box = GetUsedControl(HC_INDIVIDUAL);
        if (box && box->window)
            InvalidateRect(box->window, nullptr, TRUE);
    } else if (f.panelShown && f.count == 1) {
        for (int n : {HC_IMAGES_TAB, HC_IMAGE_LIST, HC_INDIVIDUAL, HC_BATCH, HC_CLOSE})
            SetControlState(n, 0);
#if QV_CONTROL_SLOTS == 256
        PlacePreview(5, 22, W - 184, H - 45);
        SetControlPosition(HC_FILE_OPTIONS, 4, 8, -1, -1);
#else
        PlacePreview(5, 22, W - 189, H - 45);
        SetControlPosition(230, 24, 8, -1, -1);
        SetControlPosition(HC_FILE_OPTIONS, 4, 8, -1, -1);
#endif
        // Lets the first branch run again when a second image is added later.
        f.panelShown = 0;
    }
}

void RefreshFileList()
{
    // The panel comes first because in the 256-slot build it creates the list box that is filled
    // next.
    ShowFileListPanel();
    FillListBox();
}

void RefreshInfoPanel()
{
    // The refresh replays the control's command event, and only while its value is 3. A product
    // without this control has a negative number here.
    if (HCN_INFO_PANEL >= 0 && GetControlValue(HCN_INFO_PANEL) == 3)
        DispatchControlEvent(HCN_INFO_PANEL, EV_COMMAND, 0);
}

void ClearImageSettingsFlags()
{
    FileList &f = gFileList;
    // Only the flags go: the preview centres and the kept blocks stay with their images.
    for (int i = 0; i < f.tableCount; i++)
        f.records[i].values[0] = 0;
}

void StoreImageSettings(int image)
{
    FileList &f = gFileList;
    if (!HasEntry(image))
        return;
    ImageSettingsRecord &r = f.records[image];
    // Read before the flag is set below, because the centre rule at the end asks whether settings
    // were stored on an earlier occasion.
    bool hadOwn = r.values[0] != 0;
    if (gHostSettings.filterIndividual) {
        r.values[0] = 1;
#if QV_CONTROL_SLOTS == 256
        // an owner-drawn colour box keeps its colour rather than its value
        RecordImageSettings(gImageSettingsRules, r.values);
        if (gProductSettingsHooks.StoreImageExtras)
            gProductSettingsHooks.StoreImageExtras(image, r.values);
#else
        // Index 0 is the flag, so the value of control n goes to index n + 1.
        for (int n = 0; n < IMAGE_RECORD_CONTROLS; n++)
            r.values[1 + n] = gFilterState.controlValues[n];
        // Called before the array is copied, so that whatever the hook writes into it is part of
        // the copy.
        if (gProductSettingsHooks.StoreSettingsSlot)
            gProductSettingsHooks.StoreSettingsSlot(HCN_PRODUCT_COPY_ARRAY, GetControlValue(HCN_PRESET_SLOT_TAB));
        size_t bytes = ProductCopyBytes();
        if (bytes) {
            // The array can change its size between two calls. If the copy cannot be resized, it
            // keeps its old contents and size, and the size test below skips the copying rather
            // than overrun it.
            if (f.productCopySizes[image] != bytes) {
                void *copy = realloc(f.productCopies[image], bytes);
                if (copy) {
                    f.productCopies[image] = copy;
                    f.productCopySizes[image] = bytes;
                }
            }
            if (f.productCopySizes[image] == bytes)
                memcpy(f.productCopies[image], GetArrayData(HCN_PRODUCT_COPY_ARRAY), bytes);
        }
#endif
    }
    // Raised before the slot is read, so a block that a handler puts there is the one this image
    // keeps.
    DispatchControlEvent(11, EV_USER, 0);
    if (HCN_PER_IMAGE_ARRAY >= 0) {
        void *block = SlotBlock();
        // The pointer is taken over, not the contents: the slot and the entry then hold the same
        // block. When they already do, releasing it would be wrong.
        if (f.productArrays[image] != block) {
            ReleaseKeptBlock(image);
            f.productArrays[image] = block;
        }
    }
    // A stored centre survives only when all of this holds: individual settings are on, the image
    // had its own before this call, and the zoom list stands on its fit row. Otherwise the visible
    // centre replaces it.
    bool keepCentre = gHostSettings.filterIndividual && hadOwn && HCN_ZOOM_COMBO >= 0 &&
                      GetControlValue(HCN_ZOOM_COMBO) == HCN_ZOOM_FIT_ROW;
    if (!keepCentre && IsImageOpen()) {
        Rect32 v = VisibleProxyRect();
        // The centre is stored in image pixels, independent of the zoom: a visible range of 100 to
        // 300 at divisor 4 gives (100 + 100) * 4 = 800. A divisor below 1 counts as 1.
        int z = gFilterState.zoom > 0 ? gFilterState.zoom : 1;
        f.centres[image].x = (v.left + (v.right - v.left) / 2) * z;
        f.centres[image].y = (v.top + (v.bottom - v.top) / 2) * z;
    }
}

void DetachPerImageArray()
{
    if (HCN_PER_IMAGE_ARRAY < 0)
        return;
    void *block = SlotBlock();
    int slot = HCN_PER_IMAGE_ARRAY;
    // With -1 no entry is left out, so one image keeping the block is enough to save it.
    if (block && !BlockKeptElsewhere(block, -1)) {
        gFreePerImageBlock(block);   // nobody keeps it: it would be lost
        block = nullptr;
    }
    // The slot is cleared by hand instead of being freed, because an image entry may still own the
    // block that was in it.
    gArrays.data[slot] = nullptr;
    gArrays.byteSize[slot] = 0;
    gArrays.width[slot] = gArrays.height[slot] = 0;
    gArrays.channels[slot] = gArrays.cellBytes[slot] = gArrays.border[slot] = 0;
}

// Call it after the image has been opened: the sizes below are read from the open image's array.
void RestoreImageSettings(int image)
{
    FileList &f = gFileList;
    if (!HasEntry(image))
        return;
    ImageSettingsRecord &r = f.records[image];
    if (gHostSettings.filterIndividual) {
#if QV_CONTROL_SLOTS == 256
        // the product's own routine, else its rules
        if (r.values[0] && gProductSettingsHooks.ApplyImageSettings)
            gProductSettingsHooks.ApplyImageSettings(image, r.values);
        else if (r.values[0] && gImageSettingsRules)
            RestoreImageSettingsByRules(*gImageSettingsRules, r.values);
        if (!r.values[0] && gProductSettingsHooks.ClearImageExtras)
            gProductSettingsHooks.ClearImageExtras(image);
#else
        if (r.values[0]) {
            size_t bytes = ProductCopyBytes();
            // A copy of another size is skipped, since the array may have been resized after it
            // was stored.
            if (bytes && f.productCopies[image] && f.productCopySizes[image] == bytes)
                memcpy(GetArrayData(HCN_PRODUCT_COPY_ARRAY), f.productCopies[image], bytes);
            if (gProductSettingsHooks.RestoreSettingsSlot)
                gProductSettingsHooks.RestoreSettingsSlot(HCN_PRODUCT_COPY_ARRAY,
                                                          GetControlValue(HCN_PRESET_SLOT_TAB), 0);
        }
        // This also runs for an image without settings of its own: having no block, it gets an
        // empty slot instead of the previous image's block.
        void *block = f.productArrays[image];
        if (block != SlotBlock()) {
            DetachPerImageArray();
            if (block) {
                int slot = HCN_PER_IMAGE_ARRAY;
                // the image's size as the filter record has it from array 95
                int w = GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH);
                int h = GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_HEIGHT);
                gArrays.data[slot] = block;
                gArrays.width[slot] = w;
                gArrays.height[slot] = h;
                gArrays.channels[slot] = 1;
                gArrays.cellBytes[slot] = CELL_U8;
                gArrays.border[slot] = 0;
                // The block is taken as one byte per pixel of the open image without a border, so
                // its size is width times height; the 64-bit factors keep large images from
                // overflowing.
                gArrays.byteSize[slot] = (uint64_t)w * (uint64_t)h;
            }
        }
#endif
    }
    gFilterState.imageWidth = GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH);
    gFilterState.imageHeight = GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_HEIGHT);
    const PreviewCentre &c = f.centres[image];
    if ((c.x != -1 || c.y != -1) && gFilterWindow.window) {
        // Centred on the stored point, without redrawing. The centring measures the area of
        // the preview, which still has the size of the image shown before: it gets this
        // image's size at the zoom first, so that images of another size land right.
        int z = gFilterState.zoom > 0 ? gFilterState.zoom : 1;
        // An image 4000 pixels wide at divisor 4 gets an area 1000 wide.
        gFilterState.areaWidth = gFilterState.imageWidth / z;
        gFilterState.areaHeight = gFilterState.imageHeight / z;
        // Turns the stored image pixels into the present zoom: 800 becomes 200 at divisor 4 and
        // 400 at divisor 2, whatever the zoom was when it was stored.
        ScrollPreview(1, c.x / z, c.y / z, 0);
    }
}

void FillUnsetImageSettings()
{
#if QV_CONTROL_SLOTS == 256
    FileList &f = gFileList;
    if (!gHostSettings.filterIndividual)
        return;
    // Entries without a flag record the present settings; those with their own keep them. Both
    // counts bound the loop because either may be the smaller.
    for (int i = 0; i < f.tableCount && i < f.count; i++) {
        ImageSettingsRecord &r = f.records[i];
        if (!r.values[0])
            RecordImageSettings(gImageSettingsRules, r.values);
    }
#endif
}

void ResetProductRenderCache()
{
    if (gProductSettingsHooks.ResetRenderCache)
        gProductSettingsHooks.ResetRenderCache();
}

int SelectImage()
{
    FileList &f = gFileList;
    int chosen = GetControlValue(HC_IMAGE_LIST);
    // Choosing the image already shown succeeds without opening it again.
    if (chosen == f.current)
        return 1;
    if (chosen < 0 || chosen >= f.count)
        return 0;
    int previous = f.current;
    f.current = chosen;
    if (!OpenImageFile(f.paths[chosen], 0, 1, 0)) {
        ShowUnableToOpen(f.paths[chosen]);
        // the image shown before stays shown; its index moves down when the entry lay before it
        f.current = previous > chosen ? previous - 1 : previous;
        // CloseImage can change the current index, so the right one is saved across it. With three
        // images, 0 shown and 2 failing to open, it would make the new last image, 1, current;
        // keep brings back 0.
        int keep = f.current;
        CloseImage(chosen, 0);
        // Closing the only image resets the whole list, and then there is no row to select.
        if (f.count > 0) {
            f.current = keep < f.count ? keep : f.count - 1;
            SetControlValue(HC_IMAGE_LIST, f.current);
        }
        return 0;
    }
    SetControlValue(HC_IMAGE_LIST, f.current);
    SetupFilterRecordFromImage();
    // The zoom list is read only after this, because the restored settings may have changed its
    // row.
    RestoreImageSettings(f.current);
    FilterWindowState &w = gFilterWindow;
    if (HCN_ZOOM_COMBO >= 0 && GetControlValue(HCN_ZOOM_COMBO) == HCN_ZOOM_FIT_ROW)
        w.zoomDivisor = ZOOM_FIT;
    if (w.callState)
        SetupPreviewProxy(w.callState, &w.zoomDivisor, w.zoomDivisor, w.scrollOrigin);
    // The old output belongs to the previous image; it and the product's cache are dropped before
    // the preview is requested again.
    FreeArray(ARRAY_PREVIEW_OUTPUT);
    SetZoomDivisor(w.zoomDivisor);
    ResetProductRenderCache();
    DoControlAction(ACT_UPDATE_PREVIEW);
    RedrawNavigatorIfShown();
    if (f.count >= 2)
        FocusImageList();
    // Raised last, when the new image, its settings and its zoom are all in place.
    DispatchControlEvent(10, EV_USER, 0);
    return 1;
}

void CloseImage(int image, int reopen)
{
    FileList &f = gFileList;
    // With one image or none the list is emptied whatever index was passed, so the range test
    // comes only after this.
    if (f.count < 2) {
        ResetFileList();
        FreeArray(ARRAY_PREVIEW_OUTPUT);
        FreeArray(ARRAY_PREVIEW_INPUT);
        FreeArray(ARRAY_OPEN_IMAGE);
        if (gFilterWindow.window)
            RedrawWindow(gFilterWindow.window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        return;
    }
    if (image < 0 || image >= f.count)
        return;
    // Must be taken before the count falls.
    bool wasLast = image == f.count - 1;
    memmove(f.paths[image], f.paths[image + 1], (size_t)(f.count - image - 1) * FILE_PATH_SLOT);
    RemoveEntry(image);
    f.count--;
    if (wasLast || f.current >= f.count)
        f.current = f.count - 1;
    // Going from two images to one makes this hide the sheet and widen the preview.
    RefreshFileList();
    if (reopen) {
        SetControlValue(HC_IMAGE_LIST, f.current);
        // A local copy, because a pointer into f.paths would dangle if opening the file resized or
        // reset the list.
        char path[FILE_PATH_SLOT];
        CopyPath(path, f.paths[f.current]);
        OpenImages(path, 1, 0, 1);
    }
}

void CloseAllImages()
{
    FileList &f = gFileList;
    SetControlText(HC_IMAGE_LIST, "");
    // A count of 1 steers both calls below: ShowFileListPanel takes its hiding branch and
    // CloseImage the one that empties everything. The state of the other images is still released,
    // because FreeFileListTables goes by tableCount, which is unchanged.
    f.count = f.count > 0 ? 1 : 0;
    ShowFileListPanel();
    CloseImage(0, 0);
}

void FocusImageList()
{
    ControlEntry *c = GetUsedControl(HC_IMAGE_LIST);
    if (c && c->window)
        SetFocus(c->window);
}

int GetCurrentFileName(char *out)
{
    const FileList &f = gFileList;
    // Without a current image out is left untouched and the result is still 1. The buffer must
    // hold FILE_PATH_SLOT characters.
    if (f.count > 0 && f.current >= 0 && f.current < f.count)
        CopyPath(out, f.paths[f.current]);
    return 1;
}

int GetImageCount()
{
    return gFileList.count;
}

int GetCurrentImageIndex()
{
    return gFileList.current;
}
