#include "host/file_list.h"
#include "framework/filter_window.h"
#include "imaging/arrays.h"

#include <stdlib.h>
#include <string.h>

FileList gFileList;

void ResetFileList()
{
    free(gFileList.paths);
    gFileList = FileList();
}

static void CopyPath(char *slot, const char *path)
{
    strncpy(slot, path, FILE_PATH_SLOT - 1);
    slot[FILE_PATH_SLOT - 1] = 0;
}

void AddFileToList(const char *path)
{
    if (!path)
        return;
    char(*grown)[FILE_PATH_SLOT] =
        (char(*)[FILE_PATH_SLOT])realloc(gFileList.paths, (size_t)(gFileList.count + 1) * FILE_PATH_SLOT);
    if (!grown)
        return;
    gFileList.paths = grown;
    CopyPath(gFileList.paths[gFileList.count], path);
    gFileList.count++;
    // TODO(files): the per-image tables (ImageSettingsRecord, product-array copy, preview
    // centre, per-image product array) grow with the paths.
}

void CloseImage(int image, int reopen)
{
    FileList &f = gFileList;
    if (f.count < 2) {
        ResetFileList();
        // TODO(files): free every per-image table and release the kept per-image product
        // arrays (never the block that array 90 holds).
        FreeArray(98);
        FreeArray(97);
        FreeArray(95);
        if (gFilterWindow.window)
            RedrawWindow(gFilterWindow.window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        return;
    }
    if (image < 0 || image >= f.count)
        return;
    bool wasLast = image == f.count - 1;
    memmove(f.paths[image], f.paths[image + 1], (size_t)(f.count - image - 1) * FILE_PATH_SLOT);
    f.count--;
    if (wasLast)
        f.current = f.count - 1;
    else if (f.current >= f.count)
        f.current = f.count - 1;
    // TODO(files): the per-image tables shrink with the paths and the removed image's
    // per-image product array is released.
    RefreshFileList();
    // TODO(files): with reopen set, select the current index in the list and
    // OpenImages (its path, 1, 0, 1).
    (void)reopen;
}

void RefreshFileList()
{
    // TODO(files): ShowFileListPanel, then one line per image (the text after the last
    // backslash) in the host's list box 393.
}

int GetCurrentFileName(char *out)
{
    const FileList &f = gFileList;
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
