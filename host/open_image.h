// Opening images into array 95 through the image and RAW libraries: the Open dialog, the
// reading step with its progress text, and the reading road by file kind.
#pragma once

// 1 while Save As or Batch read files for output (RAW files then follow rawSizeOutput).
extern int gRawOutputMode;
// The RAW size option (rawSizeOutput or rawSizePreview) in force when the open image was read.
extern int gOpenImageRawSize;
// The path being opened (a private copy while OpenImageFile runs), or null.
extern const char *gOpeningPath;

// 1 when array 95 holds the open image.
int IsImageOpen();
// Opens a path (or, without one, asks with the Open dialog): 1 when an image was opened or
// files were added, 0 when the dialog was cancelled or the file did not open.
int OpenImages(const char *path, int keepList, int storeCurrent, int restoreSettings);
// Reads one file into array 95 with the reading step, optionally with the progress window
// (progressMode 1: shown at once) and the RAW options first (askRaw); the file list's order
// is not touched. On success the path goes into the recent files. 1/0.
int OpenImageFile(const char *path, int progressMode, int withProgress, int askRaw);
// The reading step (1) of a file run: progress text, the read into array 95 and the halving
// of 16-bit images. 1/0.
int RunFileStep(int step);
// The error box of a file that did not open: host message 6 ("Unable to open the file\n%s")
// in the interface language, or the given English message, with the path, and on a line
// of its own why the image library refused the file, when it said so.
void ShowUnableToOpen(const char *path, const char *message = nullptr);
// Reads a file into a numbered array through the libraries. 1/0; a failure leaves the
// array, the image profile and the kept metadata as they were.
int ReadImageFile(int slot, const char *path);
// The Open side (save 0) of the host's file dialog: 1 when the user chose files. The buffer
// is preset with a path and receives the chosen path, or a folder followed by file names.
int ShowImageFileDialog(int save, char *buffer, int bufferSize, int *outputFormat);
