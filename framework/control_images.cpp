// Control images: bitmaps on buttons and bitmap statics, icons, metafiles, the picture
// control's name, and the framework's image lists.
#include "framework/controls_internal.h"
#include "framework/messages.h"
#include "framework/program.h"

#include <commctrl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

using namespace controls;

// Loads images into controls and keeps a fixed set of image lists. SetControlImage releases the
// old image, stores the new name, loads a bitmap, icon or metafile by the control's kind and hands
// it to the window by message. Names are looked up as program resources first and as files second.
// Metafile bytes from either source pass CheckMetafileBytes before Windows gets them. An image
// belongs to its control until it is taken out and deleted here, and an image list belongs to its
// slot until that is destroyed or created anew.
static HIMAGELIST gImageLists[IMAGE_LIST_SLOTS];

namespace {

enum {
    // Large enough for every fixed offset CheckMetafileBytes reads; the furthest is the enhanced
    // header's byte count, in bytes 48 to 51.
    METAFILE_MIN_BYTES = 100,
    PLACEABLE_HEADER_BYTES = 22,
    PLACEABLE_KEY = 0x9AC6CDD7u,
    EMF_SIGNATURE = 0x464D4520u,   // " EMF"
};

// Reads little-endian byte by byte, since fields such as the one at byte 6 are not aligned for a
// 32-bit load. The bytes D7 CD C6 9A give 0x9AC6CDD7.
uint32_t Word32(const unsigned char *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Takes the current image out of the control's window and deletes it.
void ReleaseImage(int n, ControlEntry &c)
{
    HWND main = MainWindow(n);
    switch (c.kind) {
    case CK_BUTTON:
        if (main) {
            // Setting a null image returns the previous handle, which the button does not free
            // itself. It is deleted only after the button has let go of it.
            HGDIOBJ old = (HGDIOBJ)SendMessageA(main, BM_SETIMAGE, IMAGE_BITMAP, 0);
            if (old)
                DeleteObject(old);
        }
        break;
    case CK_BITMAP:
        if (main) {
            HGDIOBJ old = (HGDIOBJ)SendMessageA(main, STM_SETIMAGE, IMAGE_BITMAP, 0);
            if (old)
                DeleteObject(old);
        }
        break;
    case CK_ICON:
        if (main) {
            // Icons are not GDI objects, so they need DestroyIcon instead of DeleteObject.
            HICON old = (HICON)SendMessageA(main, STM_SETIMAGE, IMAGE_ICON, 0);
            if (old)
                DestroyIcon(old);
        }
        break;
    case CK_METAFILE:
        if (main) {
            HENHMETAFILE old = (HENHMETAFILE)SendMessageA(main, STM_SETIMAGE, IMAGE_ENHMETAFILE, 0);
            if (old)
                DeleteEnhMetaFile(old);
        }
        break;
    case CK_IMAGE:
        // Pictures are drawn from device contexts kept in the entry, so there is no window image
        // to take out.
        ReleasePictureDrawing(c);
        break;
    }
    c.pictureFailed = 0;
}

HANDLE LoadNamedImage(const char *name, UINT type)
{
    // A resource wins over a file of the same name. Sizes of 0 without LR_DEFAULTSIZE keep the
    // image's own size. The caller owns the result.
    HANDLE image = LoadImageA(GetProgramInstance(), name, type, 0, 0, 0);
    if (!image)
        image = LoadImageA(nullptr, FindFileOnPath(name), type, 0, 0, LR_LOADFROMFILE);
    return image;
}

// An enhanced metafile from checked metafile bytes; null when none results. The messages of
// the source (resource or file) tell what was wrong.
HENHMETAFILE MetafileFromBytes(const unsigned char *data, size_t size, bool resource)
{
    size_t offset = 0, length = 0;
    unsigned long long needed = 0;
    switch (CheckMetafileBytes(data, size, &offset, &length, &needed)) {
    case METAFILE_ENHANCED:
        // Only the length stated in the header is passed on, so bytes after the metafile are
        // ignored.
        return SetEnhMetaFileBits((UINT)length, data);
    case METAFILE_WINDOWS:
        // The data starts behind a placeable header, if there is one, so the bounds in that header
        // are not used. With both last arguments null, Windows assumes the display as reference
        // device and picks the mapping and size itself.
        return SetWinMetaFileBits((UINT)length, data + offset, nullptr, nullptr);
    case METAFILE_TOO_SHORT:
        ShowErrorBox(resource ? "VXMETAFILE resource is too short (%d bytes)" : "Metafile is too short (%d bytes)",
                     (int)size);
        return nullptr;
    case METAFILE_TOO_SMALL:
        // The needed size can exceed an int, so it is capped to suit %d.
        ShowErrorBox(resource ? "VXMETAFILE resource is too small (%d instead of %d)"
                              : "Metafile is too small (%d instead of %d)",
                     (int)length, needed > 0x7FFFFFFF ? 0x7FFFFFFF : (int)needed);
        return nullptr;
    }
    return nullptr;
}

// The metafile of a "VXMETAFILE" resource; *found tells whether the resource exists.
HENHMETAFILE LoadMetafileResource(const char *name, bool *found)
{
    HINSTANCE instance = GetProgramInstance();
    HRSRC info = FindResourceA(instance, name, "VXMETAFILE");
    *found = info != nullptr;
    if (!info)
        return nullptr;
    DWORD size = SizeofResource(instance, info);
    // From here on *found is already true, so a damaged resource does not make SetControlImage try
    // a file instead.
    if (size < METAFILE_MIN_BYTES) {
        ShowErrorBox("VXMETAFILE resource is too short (%d bytes)", (int)size);
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(instance, info);
    if (!loaded) {
        ShowErrorBox("Could not load VXMETAFILE resource.");
        return nullptr;
    }
    const unsigned char *data = (const unsigned char *)LockResource(loaded);
    if (!data) {
        ShowErrorBox("Could not lock VXMETAFILE resource.");
        return nullptr;
    }
    return MetafileFromBytes(data, size, true);
}

// The metafile of a file; the file is closed on every path and its buffer freed.
HENHMETAFILE LoadMetafileFile(const char *path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    // No message here; SetControlImage reports the null result with the name.
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return nullptr;
    }
    // The extra byte keeps an empty file from asking for malloc(0), which may return null and
    // would be reported as an allocation failure. An empty file is thus reported as too short,
    // with 0 bytes.
    unsigned char *data = size.QuadPart <= 0x7FFFFFFF ? (unsigned char *)malloc((size_t)size.QuadPart + 1) : nullptr;
    if (!data) {
        CloseHandle(file);
        ShowErrorBox("Could not allocate %d bytes for metafile",
                     size.QuadPart > 0x7FFFFFFF ? 0x7FFFFFFF : (int)size.QuadPart);
        return nullptr;
    }
    DWORD read = 0;
    BOOL ok = ReadFile(file, data, (DWORD)size.QuadPart, &read, nullptr);
    CloseHandle(file);
    // A failed read counts as 0 bytes and takes the too-short path below.
    if (!ok)
        read = 0;
    HENHMETAFILE metafile = nullptr;
    if (read < METAFILE_MIN_BYTES)
        ShowErrorBox("Metafile is too short (%d bytes)", (int)read);
    else
        metafile = MetafileFromBytes(data, read, false);
    // The metafile holds its own copy of the bits, so the buffer can go.
    free(data);
    return metafile;
}

} // namespace

// Order matters: a bitmap cannot be deleted while selected into a device context, so the old
// objects go back first, then the contexts are deleted, then the bitmaps. Clearing the fields
// makes a second call harmless.
void controls::ReleasePictureDrawing(ControlEntry &c)
{
    if (c.pictureDC) {
        SelectObject(c.pictureDC, c.pictureOldObject);
        DeleteDC(c.pictureDC);
    }
    if (c.maskDC) {
        SelectObject(c.maskDC, c.maskOldObject);
        DeleteDC(c.maskDC);
    }
    if (c.pictureBitmap)
        DeleteObject(c.pictureBitmap);
    if (c.maskBitmap)
        DeleteObject(c.maskBitmap);
    c.pictureDC = c.maskDC = nullptr;
    c.pictureBitmap = c.maskBitmap = nullptr;
    c.pictureOldObject = c.maskOldObject = nullptr;
}

// Sorts the bytes into enhanced or Windows metafile, or too short or too small. *offset and
// *length describe the part to convert, and *needed is the size the header claims.
MetafileCheck CheckMetafileBytes(const unsigned char *data, size_t size, size_t *offset, size_t *length,
                                 unsigned long long *needed)
{
    *offset = 0;
    *length = size;
    *needed = 0;
    if (!data || size < METAFILE_MIN_BYTES)
        return METAFILE_TOO_SHORT;
    if (Word32(data) == 1 && Word32(data + 40) == EMF_SIGNATURE) {
        // the header's byte count (at byte 48) must lie within the data, so that no record
        // is read past its end
        unsigned long long bytes = Word32(data + 48);
        *needed = bytes;
        // More data than claimed is fine: 5000 bytes with a header count of 4800 give a length of
        // 4800.
        if (bytes > size)
            return METAFILE_TOO_SMALL;
        *length = (size_t)bytes;
        return METAFILE_ENHANCED;
    }
    // With a placeable header, 1022 bytes leave 1000 available. A size field of 500 words wants
    // 1000 bytes and fits; 600 words want 1200 and are too small.
    size_t start = Word32(data) == PLACEABLE_KEY ? PLACEABLE_HEADER_BYTES : 0;
    size_t available = size - start;
    // a Windows metafile's header has a size field (32 bits at byte 6) that counts 16-bit
    // words
    unsigned long long want = 2ull * Word32(data + start + 6);
    *offset = start;
    *needed = want;
    if (want > available) {
        *length = available;
        // *length now holds the available bytes, so the message reads, for instance, 1000 instead
        // of 1200.
        return METAFILE_TOO_SMALL;
    }
    *length = (size_t)want;
    return METAFILE_WINDOWS;
}

int SetControlImage(int n, const char *name, int option)
{
    ControlEntry *cp = GetUsedControl(n);
    if (!cp)
        return 0;
    ControlEntry &c = *cp;
    // Must run before the new name is stored, because a stored name is the sign that there may be
    // an image to release.
    if (c.imageName[0])
        ReleaseImage(n, c);
    c.imageName[0] = 0;
    CopyText(c.imageName, sizeof c.imageName, name);
    c.imageOption = option;
    c.pictureFailed = 0;
    HWND main = MainWindow(n);
    if (c.imageName[0]) {
        switch (c.kind) {
        case CK_BUTTON:
        case CK_BITMAP: {
            HBITMAP bitmap = (HBITMAP)LoadNamedImage(c.imageName, IMAGE_BITMAP);
            if (!bitmap) {
                // On failure the control stays without an image but keeps the new name. The icon
                // and metafile cases do the same.
                ShowErrorBox("Could not load bitmap %s", c.imageName);
                return 0;
            }
            HGDIOBJ old = (HGDIOBJ)SendMessageA(main, c.kind == CK_BUTTON ? BM_SETIMAGE : STM_SETIMAGE,
                                                IMAGE_BITMAP, (LPARAM)bitmap);
            // The control hands back what it showed before, and nobody else would free it.
            if (old && old != bitmap)
                DeleteObject(old);
            // Without a window nothing took the bitmap over, so it is freed here.
            if (!main)
                DeleteObject(bitmap);
            break;
        }
        case CK_ICON: {
            HICON icon = (HICON)LoadNamedImage(c.imageName, IMAGE_ICON);
            if (!icon) {
                ShowErrorBox("Could not load icon %s", c.imageName);
                return 0;
            }
            HICON old = (HICON)SendMessageA(main, STM_SETIMAGE, IMAGE_ICON, (LPARAM)icon);
            if (old && old != icon)
                DestroyIcon(old);
            if (!main)
                DestroyIcon(icon);
            break;
        }
        case CK_METAFILE: {
            bool found = false;
            HENHMETAFILE metafile = LoadMetafileResource(c.imageName, &found);
            // A file is tried only when no resource has this name.
            if (!found)
                metafile = LoadMetafileFile(FindFileOnPath(c.imageName));
            if (!metafile) {
                ShowErrorBox("Could not load metafile %s", c.imageName);
                return 0;
            }
            HENHMETAFILE old = (HENHMETAFILE)SendMessageA(main, STM_SETIMAGE, IMAGE_ENHMETAFILE, (LPARAM)metafile);
            if (old && old != metafile)
                DeleteEnhMetaFile(old);
            if (!main)
                DeleteEnhMetaFile(metafile);
            break;
        }
        default:
            break;   // picture controls load their picture when drawn; others keep the name
        }
    }
    // Moving by one unit and back, say 406 to 407 to 406, applies the stored rectangle to the
    // window again. A static control may have resized itself to the new image.
    SetControlPosition(n, c.x + 1, -1, -1, -1);
    SetControlPosition(n, c.x - 1, -1, -1, -1);
    if (!main)
        return 0;
    InvalidateRect(main, nullptr, TRUE);
    return UpdateWindow(main) ? 1 : 0;
}

// Replaces whatever list the slot held, so handles fetched earlier become invalid. A bad slot or
// initial count is refused before the old list is touched, but if the creation itself fails the
// slot ends up empty.
HIMAGELIST CreateImageListSlot(int slot, int cx, int cy, int initial, int grow, int masked)
{
    if (slot < 0 || slot >= IMAGE_LIST_SLOTS || initial <= 0)
        return nullptr;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    DestroyImageListSlot(slot);
    gImageLists[slot] = ImageList_Create(cx, cy, ILC_COLOR24 | (masked == 1 ? ILC_MASK : 0), initial, grow);
    return gImageLists[slot];
}

int DestroyImageListSlot(int slot)
{
    if (slot < 0 || slot >= IMAGE_LIST_SLOTS || !gImageLists[slot])
        return 0;
    ImageList_Destroy(gImageLists[slot]);
    gImageLists[slot] = nullptr;
    return 1;
}

// An index within the list replaces that image and returns nonzero on success. Any other index,
// such as -1, appends and returns the new index, or -1 on failure. With 3 images, index 7 adds
// image 3. The list copies the bitmaps, so the caller still owns them.
int PutImageListImage(int slot, int index, HBITMAP bitmap, HBITMAP mask)
{
    if (slot < 0 || slot >= IMAGE_LIST_SLOTS || !gImageLists[slot])
        return 0;
    HIMAGELIST list = gImageLists[slot];
    if (index >= 0 && index < ImageList_GetImageCount(list))
        return ImageList_Replace(list, index, bitmap, mask);
    return ImageList_Add(list, bitmap, mask);
}

// The slot keeps ownership, so callers must not destroy the returned list.
HIMAGELIST GetImageListSlot(int slot)
{
    return slot >= 0 && slot < IMAGE_LIST_SLOTS ? gImageLists[slot] : nullptr;
}
