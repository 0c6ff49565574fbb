// The list of open images: their paths in the order they were added, the current one and
// (with the file-list code) the per-image tables that let each image keep its settings.
#pragma once

enum {
    FILE_PATH_SLOT = 261,   // a path of at most 260 characters and its terminator
};

struct FileList {
    char (*paths)[FILE_PATH_SLOT];   // count slots, or null
    int count;
    int current;                     // the image shown in array 95; 0 for an empty list
};
extern FileList gFileList;

// Empties the list (no table, count 0, current 0).
void ResetFileList();
// Appends a path (cut to 260 characters); a null path does nothing.
void AddFileToList(const char *path);
// Removes one image from the list; with fewer than two images it clears the list and the
// open image's arrays.
void CloseImage(int image, int reopen);
// Lists the file names in the host's list box.
void RefreshFileList();
// Copies the current image's path into out (261 bytes); with an empty list nothing. 1.
int GetCurrentFileName(char *out);
int GetImageCount();
int GetCurrentImageIndex();
