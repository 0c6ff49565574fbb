// The Lightroom edition of the host. Adobe Lightroom starts the program as an external editor
// with the paths of the images to edit on its command line; the product's filter window shows
// them, and OK writes every image back over its own file. The edition is the standalone host
// compiled with QV_EDITION_LIGHTROOM: where the standalone functions named here are called,
// they hand over to these variants. It has no Open, Save As, Batch, Close or File menu, its
// only host controls are the image list panel, nothing dropped on its window is opened, and
// its preview and navigator always go through the colour-managed display transform.
#pragma once
#include <windows.h>

// Start-up and shutdown: without a path on the command line an error box and no window;
// otherwise the first path that opens is shown (each one that does not open is reported and
// leaves the list) and the filter window runs until OK or Cancel. Returns 1.
int RunHostLR();
// Registers the edition's functions with the filter window framework (no file functions, so
// that a drop on the window opens nothing).
void InstallHostServicesLR();

// The Images sheet, its list and the Individual Settings check box, made hidden while the
// filter window is created.
void CreateHostControlsLR();
// Shows the three controls beside a narrowed preview once two or more images are open, and
// hides them again with one.
void ShowFileListPanelLR();
// Captions the check box and the Images sheet in the interface language. 1.
int SetHostControlTextsLR();
// The help text of the sheet, the list or the check box into the text control -> 1; any other
// control -> 0 (the product shows its own). A language of 0 or more (256-slot products) is the
// interface language to use (1 German).
int SetHostTooltipLR(int control, int textControl, int language = -1);
// The host's hook, offered every control event before the product: Individual Settings, the
// image list and OK (which writes every image back, then lets the product's own OK run).
// Non-zero when the host handled the event.
int HandleHostControlEventLR(int control, int event, int previousValue, int message, int extraValue);

// The display transform of this edition, whatever the Options say: from the open image's
// profile (sRGB without one) to the profile of the filter window's monitor, or to sRGB when the
// system names none, relative colorimetric with black-point compensation. 1 when converted.
int ApplyDisplayTransformLR(void *source, void *destination, int pixelCount);
// DrawArrayOnControl and BuildNavigatorImage, always through ApplyDisplayTransformLR.
int DrawArrayOnControlLR(int slot, int control, HDC dc);
int BuildNavigatorImageLR(int array, int boxWidth, int boxHeight);

// OK: renders every open image with its own settings and writes it over its own file, in
// the format its final extension names. Files of a format that cannot be written (RAW, BMP,
// PCX, TGA, PCD, metafiles) and files that cannot be read or written are left as they were
// and counted; a render that ends cancelled or failed stops the run, and what it did not
// reach stays untouched. One error box at the end gives the count and names the files.
void WriteBackAllImages();

// What the editions do differently in the write-back, beyond what the host's road does for
// every product (the 256-slot build's unset image settings, the product's render-cache hook);
// a product fills its row when it initialises. The default is that of the 400-slot editions
// (the host's navigator) and of the 256-slot editions (none).
struct WriteBackEdition {
    // After each image's preview pass the product's navigator is drawn again; null: none.
    void (*redrawNavigator)();
};
extern WriteBackEdition gWriteBackEdition;
