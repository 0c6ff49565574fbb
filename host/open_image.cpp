#include "host/open_image.h"

// TODO(open): reading an image file into array 95 through the image library (and RAW files
// through the RAW library), with the progress window, the recent files and the per-image
// settings. Until that code exists no file opens: the callers report the failure.

int OpenImageFile(const char *, int, int, int)
{
    return 0;
}

int OpenImages(const char *, int, int, int)
{
    return 0;
}
