// The list of open images: their paths in the order they were added, the current one and the
// per-image tables that let each image keep its own effect settings, its own copy of the
// product's settings slots, its own per-image product array and its own preview position.
// With two or more images the host shows the Images sheet beside the preview.
#pragma once
#include <stddef.h>
#include "framework/variant.h"

enum {
    FILE_PATH_SLOT = 261,   // a path of at most 260 characters and its terminator
    // ImageSettingsRecord: the own-settings flag, then the stored control values.
#if QV_CONTROL_SLOTS == 256
    IMAGE_RECORD_INTS = 249,        // flag, controls 0..239, eight ints of view state
    IMAGE_RECORD_CONTROLS = 240,
    IMAGE_RECORD_VIEW_STATE = 241,  // index of the view state in the record
#else
    IMAGE_RECORD_INTS = 311,        // flag, controls 0..309
    IMAGE_RECORD_CONTROLS = 310,
#endif
};

struct ImageSettingsRecord {
    int values[IMAGE_RECORD_INTS];   // values[0]: 1 when the image has its own settings
};

struct PreviewCentre {
    int x, y;   // image coordinates; (-1, -1) when none is stored
};

struct FileList {
    char (*paths)[FILE_PATH_SLOT];   // count slots, or null
    int count;
    int current;                     // the image shown in array 95; 0 for an empty list
    // The per-image tables, one entry per path, grown and shrunk with the paths.
    ImageSettingsRecord *records;
    PreviewCentre *centres;
    void **productCopies;            // a copy of the product's settings-slot array, or null
    size_t *productCopySizes;
    void **productArrays;            // the kept data block of the per-image product array, or null
    int tableCount;                  // entries the tables hold (equal to count once made)
    int panelShown;                  // the Images sheet is shown
};
extern FileList gFileList;

// What the host asks of the product around its per-image settings. The product fills the
// entries it has when it initialises; an empty entry is skipped.
struct ProductSettingsHooks {
    // Resets the one-step undo (before another image is chosen, opened or closed).
    void (*InitUndo)();
    // Stores the current settings into column slot of the settings-slot array / applies the
    // settings of that column to the controls.
    void (*StoreSettingsSlot)(int array, int slot);
    void (*RestoreSettingsSlot)(int array, int slot, int flag);
    // 256-slot products: the view state (four ints) and per-image buffers stored with an
    // image, and the stored values handed back to the controls through the product's own
    // routine around its mode events.
    void (*StoreImageExtras)(int image, int *record);
    void (*ApplyImageSettings)(int image, const int *record);
    // 256-slot products: with individual settings on, the view state of an image shown
    // without settings of its own (the product's view state belongs to another image).
    void (*ClearImageExtras)(int image);
    // 256-slot products with per-image tables of their own: grow, remove and free them.
    void (*AddImageTables)(int count);
    void (*RemoveImageTables)(int image);
    void (*FreeImageTables)();
    // 256-slot products that keep render buffers between renders: every kept buffer is
    // stale (another image, view or zoom is coming, or a full-image render). The host calls
    // it through ResetProductRenderCache.
    void (*ResetRenderCache)();
};
extern ProductSettingsHooks gProductSettingsHooks;
// Frees a kept per-image product block that nothing holds any more (free; tests count the
// calls through it).
extern void (*gFreePerImageBlock)(void *block);

// Empties the list and frees every per-image table and kept block.
void ResetFileList();
// Makes the per-image tables for a first image: one entry with flag 0 and no centre, and one
// null per-image product array per path already listed (at least one). 1/0.
int CreateFirstImageTables();
// Frees the per-image tables and every kept per-image product array (never the block that
// the product's per-image array slot still holds; a block shared by several images once).
void FreeFileListTables();
// Appends a path (cut to 260 characters); a null path does nothing. The per-image tables
// grow by one entry (flag 0, no centre, no per-image product array).
void AddFileToList(const char *path);
// Removes one image; with fewer than two images it clears the list and the open image's
// arrays. With reopen set the image that is then current is opened and shown.
void CloseImage(int image, int reopen);
// Empties the list box and closes every image.
void CloseAllImages();
// ShowFileListPanel, then one line per image in the host's list box.
void RefreshFileList();
// Shows the Images sheet while the list holds two or more images and hides it at one. The
// template's zoom row and progress bar that the sheet or the narrowed preview would cover
// move with the preview.
void ShowFileListPanel();
// The host's list box gets one line per image: the text after the last backslash of its
// path (a path without one gives no line).
void FillListBox();
// A check box on the Images sheet that the visual style draws stands on the sheet's page
// colour, not on the window's (under a skin the skin paints it).
void MatchSheetPage(int n);
// Places the preview at x, y with size w x h in dialog units, anchored on all four sides;
// with the window open the preview item, its frame and the preview rectangle follow, and so
// do the template's zoom row and progress bar where the preview leaves them (ShowFileListPanel).
void PlacePreview(int x, int y, int w, int h);
// Tells the product to show its Info page again when it is shown.
void RefreshInfoPanel();
// No image has its own settings any more.
void ClearImageSettingsFlags();
// Keeps the current settings with an image; an index outside the list does nothing.
void StoreImageSettings(int image);
// Applies the settings kept with an image.
void RestoreImageSettings(int image);
// 256-slot build, with Individual Settings on: every image without its own settings gets
// the settings shown now (its flag set, its record filled from the controls as
// RecordImageSettings does, its view state zeroed); images with their own keep them. With
// Individual Settings off nothing changes. Batch calls it before its loop, and so does the
// Lightroom edition's write-back.
void FillUnsetImageSettings();
// Tells the product that its kept render buffers are stale (the product's ResetRenderCache
// hook; nothing without one). Called at the host's start, whenever the preview proxy is
// rebuilt, after an image is opened, chosen or read again, and before every full-image
// render (Save As, Batch, the Lightroom write-back).
void ResetProductRenderCache();
// The per-image product array slot is emptied without freeing a block that an image keeps.
void DetachPerImageArray();
// Shows the image chosen in the list box: 1, or 0 when it could not be opened (it is then
// reported and removed, and the image shown before stays shown).
int SelectImage();
// Gives the host's list box the keyboard focus.
void FocusImageList();
// Copies the current image's path into out (261 bytes); with an empty list nothing. 1.
int GetCurrentFileName(char *out);
int GetImageCount();
int GetCurrentImageIndex();
// The text after the last backslash of a path, or null when it holds none.
const char *FileListName(const char *path);
