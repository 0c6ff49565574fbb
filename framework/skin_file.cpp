// The skin file: three lines in the user's application-data folder that remember the skin
// selector and the preview-background swatch between runs.
//   "Skin1.1"
//   the selector's value ("%d")
//   the swatch's colour ("%d", a COLORREF in decimal)
// Files of the older format "Skin1.0" counted one entry fewer before "Elements Light".
#include "framework/skins.h"

#if QV_HAS_SKINS
#include "framework/controls_internal.h"
#include "framework/utilities.h"
#include "imaging/user_files.h"

#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

using namespace controls;

namespace {

bool gLightroomFile;
bool gPathOverridden;
char gPathOverride[MAX_PATH];

// Reads one line of a number: false when the line is missing or holds no number.
bool ReadNumberLine(FILE *f, long long *value)
{
    char line[256];
    if (!fgets(line, sizeof line, f))
        return false;
    char *end = nullptr;
    long long v = strtoll(line, &end, 10);
    if (end == line)
        return false;
    *value = v;
    return true;
}

// The selector value and colour of the file, checked: false when there is no file or it
// does not hold a skin that exists and a colour.
bool ReadSkinValues(int *skinValue, COLORREF *colour)
{
    char path[MAX_PATH];
    if (!GetSkinFilePath(path, sizeof path))
        return false;
    FILE *f = fopen(path, "r");
    if (!f)
        return false;
    char header[256] = "";
    bool ok = fgets(header, 255, f) != nullptr;
    header[strcspn(header, "\r\n")] = 0;
    long long value = 0, rgb = 0;
    ok = ok && ReadNumberLine(f, &value);
    if (ok && strcmp(header, "Skin1.0") == 0 && value >= 6)
        value += 1;
    ok = ok && ReadNumberLine(f, &rgb);
    fclose(f);
    // a value that names no skin, or a colour that is none, makes the file unusable
    if (!ok || value < 0 || value > SKIN_SELECTOR_MAX || rgb < 0 || rgb > 0xFFFFFF)
        return false;
    *skinValue = (int)value;
    *colour = (COLORREF)rgb;
    return true;
}

} // namespace

void SetSkinFileLightroom(int on)
{
    gLightroomFile = on != 0;
}

// Tests only: the skin file's full path (null: the usual one again).
void SetSkinFilePathForTests(const char *path)
{
    gPathOverridden = path != nullptr;
    snprintf(gPathOverride, sizeof gPathOverride, "%s", path ? path : "");
}

int GetSkinFilePath(char *out, size_t outSize)
{
    if (!out || outSize == 0)
        return 0;
    out[0] = 0;
    if (gPathOverridden) {
        snprintf(out, outSize, "%s", gPathOverride);
        return out[0] != 0;
    }
    char folder[MAX_PATH] = "";
    if (GetSpecialFolderPath(CSIDL_APPDATA, folder, sizeof folder) != 1 || !folder[0])
        return 0;
    int n = snprintf(out, outSize, gLightroomFile ? "%s\\Quorvane\\skinLR.ini" : "%s\\Quorvane\\skinST.ini", folder);
    if (n < 0 || (size_t)n >= outSize) {
        out[0] = 0;
        return 0;
    }
    return 1;
}

COLORREF ReadSkinFile(int skinControl, int colourControl)
{
    int value;
    COLORREF colour;
    if (!ReadSkinValues(&value, &colour))
        return 0;
    SetControlValue(skinControl, value);
    SetControlValue(colourControl, (int)colour);
    SetControlBackColor(colourControl, colour);
    return colour;
}

int WriteSkinFile(int skinControl, int colourControl)
{
    char path[MAX_PATH];
    if (!GetSkinFilePath(path, sizeof path))
        return 0;
    // written beside the file under another name, which then replaces it: a failed write
    // leaves the old file as it was, and a read-only file is not replaced
    char temp[userfile::kMaxPathChars + 1];
    FILE *f = userfile::CreateTemp(path, "w", temp, sizeof temp);
    if (!f)
        return 0;
    bool ok = fprintf(f, "Skin1.1\n%d\n%d\n", GetControlValue(skinControl), GetControlValue(colourControl)) > 0;
    return userfile::Replace(f, temp, path, ok) ? 1 : 0;
}

void RestoreSkinFromFile(int skinControl, int colourControl)
{
    int value;
    COLORREF colour;
    if (!ReadSkinValues(&value, &colour))
        return;
    SetControlValue(skinControl, value);
    SetControlValue(colourControl, (int)colour);
    SetControlBackColor(colourControl, colour);
    if (value < 1)
        SetControlBackColor(HC_PREVIEW, colour);
    else
        ApplySkin(value);
}

#endif
