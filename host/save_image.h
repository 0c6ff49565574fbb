// Saving: Save As, Batch, the writing step of a file run and the writer through the image
// library. An output file is written to a temporary file beside it and renamed over it only
// when complete, so a failed or cancelled save leaves no file or the old one.
#pragma once
#include "framework/variant.h"
#include <stddef.h>

// The output formats of Save As and Batch.
enum OutputFormat {
    OUT_BY_EXTENSION = -1,   // by the path's extension (OutputFormatOfPath)
    OUT_JPEG = 1,
    OUT_TIFF = 2,
    OUT_PNG = 3,
    OUT_PSD = 4,
};

enum {
    OUTPUT_PATH_CHARS = 512,   // the output path buffer
};

// The format of the next write (process-wide, initially OUT_BY_EXTENSION).
extern int gOutputFormat;
// The output path buffer (OUTPUT_PATH_CHARS bytes), kept for the process.
char *GetOutputPath();
// Forgets the format, the output path and any batch cancel request (at start-up).
void ResetSaveState();
// The format that a path's final extension names, in any case: ".jpg" and ".jpeg" JPEG
// (written at quality 100 by extension), ".tif" and ".tiff" TIFF (uncompressed), ".png" PNG,
// ".psd" PSD; 0 for any other name, which is never written by extension.
int OutputFormatOfPath(const char *path);
// A run over several images (Batch, the Lightroom write-back) marks itself while it works:
// key-downs that reach the program meanwhile are taken from the queue instead of reaching
// the filter window, and Esc asks the run to stop before its next image. Marking and
// unmarking forget an earlier request.
void SetBatchRunning(int running);
// Takes the waiting key-downs; 1 when Esc asked the run to stop.
int BatchCancelRequested();

// Writes a numbered array (RGB, 1-byte or 2-byte cells on 0..65535) through the image
// library with the open image's profile and kept metadata: JPEG with quality = option, TIFF
// with compression option (0 none, 1 ZIP, 2 LZW, else the library's code), PNG and PSD;
// OUT_BY_EXTENSION chooses by OutputFormatOfPath. The library's result; 0 when the slot is
// empty, the library cannot be loaded, the path is longer than the system allows, the output
// cannot be opened or its name gives no format.
int WriteImageFile(int slot, const char *path, int format, int option);
#if QV_CONTROL_SLOTS == 256
// The product's log command, which the writing step sends (EV_USER, value 0) after each image
// it has rendered, so that a product with Log Settings on writes the image's settings into
// its log folder. Each product sets its own at start-up (Radiora, Tintora and Depthon 9,
// Keenwick 12); -1, the start, sends nothing.
extern int gProductLogCommand;
#endif
// The writing step (RunFileStep (2)): renders the open image into array 96 unless the effect
// is deactivated, brings it to the output's bit depth and writes it to the output path.
// 1 when the file was written; 0 when the render was cancelled or failed, or the write failed.
int RunSavingStep();
// The Save As command: 1 when the file was written, 0 when cancelled or failed (with a message).
int SaveImageAs();
// The Batch command over every image of the file list.
void RunBatch();
// The Save side of the host's file dialog with its four types and the Save Options dialog
// after it: 1 when confirmed, with the path (its extension the chosen type's) in buffer and
// the type in *outputFormat.
int ShowSaveImageDialog(char *buffer, int bufferSize, int *outputFormat);
// The output name of a batch for an image path: the output folder (or the image's own
// folder), the file name without its extension, the suffix and the format's extension. 0,
// out empty, when the name would be longer than a path may be.
int MakeBatchOutputPath(const char *imagePath, char *out, size_t outSize);
