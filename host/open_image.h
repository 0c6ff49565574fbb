// Opening images into array 95 through the image and RAW libraries.
#pragma once

// Makes path the current path and reads it into array 95: 1 when it opened, else 0.
int OpenImageFile(const char *path, int progressMode, int withProgress, int askRaw);
// Opens a path (or, without one, asks with the Open dialog): 1 when an image was opened or
// files were added, 0 when nothing opened.
int OpenImages(const char *path, int keepList, int storeCurrent, int restoreSettings);
