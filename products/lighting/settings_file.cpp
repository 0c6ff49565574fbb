/*
 * Moves a LightingSettings record to and from a text file with one value a line. Writing puts out
 * the tag, the control values, a tail chosen by the mode value and the Own Defaults path. Reading
 * walks the same order through one LineReader; the lines carry no names, so position alone tells
 * what a number means and each part depends on the one before it being complete. Pixel positions
 * are scaled by the shorter image side on the way, and flags in the record tell how far a read
 * got.
 */
#include "products/lighting/settings_file.h"
#include "products/lighting/control_ids.h"
#include "framework/safe_text_writer.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

bool IsSpotMode(int mode)
{
    return mode == RDM_VIRTUAL_STUDIO || mode == RDM_VIRTUAL_STUDIO_PRO;
}

bool IsColourMode(int mode)
{
    return mode == RDM_COLORS || mode == RDM_COLOR_REPLACE || mode == RDM_COLORS_PRO;
}

namespace {

// Image pixels to 1/10000 of the shorter image side, and back (value * 10 and value / 10
// without an image).
int PixelsToRelative(int v, int minSide)
{
    // The product needs 64 bits, since v * 10000 leaves the int range above 214748. The division
    // cuts the fraction, so a round trip can lose a pixel: 100 at minSide 3000 gives 333, which
    // comes back as 99.
    return minSide < 1 ? v * 10 : (int)((int64_t)v * 10000 / minSide);
}
int RelativeToPixels(int v, int minSide)
{
    return minSide < 1 ? v / 10 : (int)((int64_t)v * minSide / 10000);
}

// The lines of a text file, read one at a time: a number per line, the tag and the path
// line as text. A line that holds no number ends the numbers (a damaged or short file).
class LineReader {
public:
    explicit LineReader(FILE *f) : f_(f) {}
    // The next line without its line break, cut to size - 1 characters; false at the end.
    bool Text(char *out, size_t size)
    {
        if (!fgets(line_, sizeof line_, f_))
            return false;
        StripBreak(line_);
        snprintf(out, size, "%s", line_);
        return true;
    }
    bool Number(int *out)
    {
        // The line is used up even when it holds no number; *out then keeps its old value.
        if (!fgets(line_, sizeof line_, f_))
            return false;
        char *end;
        long v = strtol(line_, &end, 10);
        // strtol leaves end at the start if it finds no digits, as on an empty line. Text after a
        // number is ignored.
        if (end == line_)
            return false;
        if (v > INT32_MAX) v = INT32_MAX;
        if (v < INT32_MIN) v = INT32_MIN;
        *out = (int)v;
        return true;
    }
    static void StripBreak(char *s)
    {
        // The file is opened in binary mode, so a CR LF ending arrives as two characters and both
        // must go before the tag is compared.
        size_t n = strlen(s);
        while (n > 0 && (s[n - 1] == '\n' || s[n - 1] == '\r'))
            s[--n] = 0;
    }

private:
    FILE *f_;
    char line_[1024];
};

// Fills a local table and swaps it in only when every row was read, so a failure leaves out->spots
// as it was. A count of 0 is a failure too.
bool ReadSpots(LineReader &in, LightingSettings *out, int minSide)
{
    int n;
    if (!in.Number(&n) || n < 1 || n > SETTINGS_MAX_SPOTS)
        return false;
    std::vector<LightingSpot> spots((size_t)n);
    for (LightingSpot &spot : spots)
        for (int f = 0; f < SPOT_FIELDS; f++)
            if (!in.Number(&spot.field[f]))
                return false;
    for (LightingSpot &spot : spots) {
        if (out->oldFormat) {
            spot.field[SPOT_SIZE] = PixelsToRelative(spot.field[SPOT_SIZE], minSide);
        } else {
            spot.field[SPOT_X] = RelativeToPixels(spot.field[SPOT_X], minSide);
            spot.field[SPOT_Y] = RelativeToPixels(spot.field[SPOT_Y], minSide);
        }
    }
    out->spots.swap(spots);
    return true;
}

bool ReadColours(LineReader &in, LightingSettings *out)
{
    int cells[SETTINGS_COLOUR_CELLS];
    for (int &cell : cells)
        if (!in.Number(&cell))
            return false;
    memcpy(out->colours, cells, sizeof cells);
    return true;
}

}   // namespace

bool WriteLightingSettingsFile(const char *path, const LightingSettings &settings, int minSide)
{
    SafeTextWriter w(path);
    if (!w.IsOpen())
        return w.Commit();
    w.Line(RADIORA_SETTINGS_TAG);
    for (int v : settings.values)
        w.Number(v);
    // The tail follows the mode value just written, so a reader that goes by the file's own mode
    // takes the same branch.
    const int mode = settings.values[RC_MODE];
    if (IsSpotMode(mode)) {
        w.Number((int)settings.spots.size());
        for (const LightingSpot &spot : settings.spots)
            for (int f = 0; f < SPOT_FIELDS; f++)
                w.Number(f == SPOT_X || f == SPOT_Y ? PixelsToRelative(spot.field[f], minSide) : spot.field[f]);
    } else if (IsColourMode(mode)) {
        for (int cell : settings.colours)
            w.Number(cell);
    }
    char pathLine[SETTINGS_PATH_CHARS + 1];
    snprintf(pathLine, sizeof pathLine, "%s", settings.ownDefaultsPath.c_str());
    w.Line(pathLine);
    return w.Commit();
}

bool ReadLightingSettingsFile(const char *path, LightingSettings *out, int minSide, int tailMode,
                              bool readOwnDefaults)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    LineReader in(f);
    char tag[SETTINGS_TAG_CHARS + 1] = "";
    in.Text(tag, sizeof tag);
    // The match must be exact because the old tag is a prefix of the new one. Any other tag is
    // read as the new format.
    out->oldFormat = strcmp(tag, RADIORA_OLD_SETTINGS_TAG) == 0;
    out->valuesRead = 0;
    out->tailRead = false;
    out->ownDefaultsRead = false;
    // The id test comes first, so that after the last value the loop does not swallow the first
    // line of the tail.
    for (int id = 0; id < SETTINGS_VALUES && in.Number(&out->values[id]); id++)
        out->valuesRead = id + 1;
    if (out->oldFormat) {
        out->values[RC_FADE] = 100;
        out->values[RC_SPOT_SIZE] = PixelsToRelative(out->values[RC_SPOT_SIZE], minSide);
    }
    if (out->valuesRead == SETTINGS_VALUES) {
        // the file's own mode as the mode combo takes it (clamped to its rows)
        int mode = tailMode;
        // A stored mode of 12 becomes 10 and so reads a colour table; -3 becomes 0 and has no
        // tail.
        if (mode < 0)
            mode = out->values[RC_MODE] < 0 ? 0 : out->values[RC_MODE] > 10 ? 10 : out->values[RC_MODE];
        if (IsSpotMode(mode))
            out->tailRead = ReadSpots(in, out, minSide);
        else if (IsColourMode(mode))
            out->tailRead = ReadColours(in, out);
        else
            out->tailRead = true;
        // The path directly follows the tail, so after an incomplete tail the next line could be
        // anything.
        if (readOwnDefaults && out->tailRead) {
            char line[SETTINGS_PATH_CHARS + 1];
            if (in.Text(line, sizeof line)) {
                out->ownDefaultsPath = line;
                out->ownDefaultsRead = true;
            }
        }
    }
    fclose(f);
    return true;
}
