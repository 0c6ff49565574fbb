#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/events.h"
#include "framework/event_road.h"
#include "framework/filter_state.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/safe_text_writer.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "imaging/arrays.h"
#include "imaging/curves.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

int gPresetGroupFlags[EFFECT_GROUPS];

const char kDamagedPresetMessage[] =
    "Sorry, but the following preset file is damaged:\n%s\nOnly the settings before the damage were loaded.";

namespace {

int gLastLoadDamaged;

const EffectsPresetRules &Rules()
{
    static const EffectsPresetRules kNone = {-1, -1, 0, nullptr, -1, 0, -1, -1, 0, 0, -1, nullptr, nullptr};
    const EffectsPresetRules *rules = BoundEffectsProfile().presets;
    return rules ? *rules : kNone;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool InList(const int *list, int n)
{
    for (; list && *list >= 0; list++)
        if (*list == n)
            return true;
    return false;
}

bool IsCurveGroup(int group)
{
    const int first = Rules().firstCurveGroup;
    return first >= 0 && group >= first && group < first + EFFECTS_CURVES;
}

bool IsSelectionGroup(int group) { return group >= 7 && group <= 10; }

// ------------------------------------------------------------------ reading lines

// One line at a time with a bound: a longer line is consumed whole and cut; the line end
// (LF or CR LF) is dropped.
class LineReader {
public:
    explicit LineReader(FILE *file) : file_(file) {}

    // false at the end of the file.
    bool Line(char *out, size_t size)
    {
        size_t n = 0;
        int c = fgetc(file_);
        if (c == EOF)
            return false;
        while (c != EOF && c != '\n') {
            if (n + 1 < size)
                out[n++] = (char)c;
            c = fgetc(file_);
        }
        if (n > 0 && out[n - 1] == '\r')
            n--;
        out[n] = 0;
        return true;
    }

    // A line that holds one decimal number (blanks around it allowed); false at the end of
    // the file or when the line holds anything else. Numbers beyond int are held to it.
    bool Number(int &value)
    {
        char line[64];
        if (!Line(line, sizeof line))
            return false;
        return ParseNumber(line, value);
    }

    static bool ParseNumber(const char *text, int &value)
    {
        char *end = nullptr;
        errno = 0;
        long long v = strtoll(text, &end, 10);
        if (end == text)
            return false;
        while (*end == ' ' || *end == '\t')
            end++;
        if (*end != 0)
            return false;
        value = v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : (int)v;
        return true;
    }

private:
    FILE *file_;
};

// ------------------------------------------------------------------ applying values

// A value from a file for a saved control: sliders are held to their range. With
// ThumbnailMode only ControlValues changes; otherwise the control, its swatch colour and,
// for the groups that have them, its refresh.
void SetSavedControl(int group, int n, int value)
{
    if (n < 0 || n >= CONTROL_SLOTS)
        return;
    const int kind = GetControlKind(n);
    if (kind == CK_SLIDER) {
        int lo = GetControlRange(n, 0), hi = GetControlRange(n, 1);
        if (lo > hi) {
            int t = lo;
            lo = hi;
            hi = t;
        }
        value = Clamp(value, lo, hi);
    }
    if (gThumbnailMode) {
        gFilterState.controlValues[n] = value;
        return;
    }
    const int previous = SetControlValue(n, value);
    if (kind == CK_OWNERDRAW) {
        SetControlBackColor(n, (COLORREF)value);
        return;
    }
    const EffectsPresetRules &rules = Rules();
    if (group < rules.eventsFromGroup)
        return;
    if (InList(rules.refreshCommits, n))
        DispatchControlEvent(n, EV_COMMAND, previous);
    if (n == rules.valueTextControl)
        SetControlTextFormatted(n, "%d", value);
}

// The first of a record's values for the group's saved controls; the number used.
int ApplySavedControls(int group, const EffectGroupRow &row, const std::vector<int> &values)
{
    const int count = (int)values.size() < row.saved.count ? (int)values.size() : row.saved.count;
    for (int i = 0; i < count; i++)
        SetSavedControl(group, row.saved.ids[i], values[i]);
    return count;
}

// A curve just read: its points sorted by x, a point at the x of the one before dropped, so
// that the curve's table can be built (a single point is a flat curve). A curve without
// points becomes the neutral curve. false when points were dropped or the curve was replaced.
bool KeepCurveUsable(int curve)
{
    int count = gCurvePointCounts[curve];
    bool kept = true;
    if (count >= 2) {
        SortCurvePoints(STATE_ARRAY_CURVE_POINTS, curve, count);
        int distinct = 1;
        for (int p = 1; p < count; p++) {
            const int x = GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, curve);
            if (x == GetArrayCell(STATE_ARRAY_CURVE_POINTS, distinct - 1, 0, curve))
                continue;
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, distinct, 0, curve, x);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, distinct, 1, curve,
                         GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, curve));
            distinct++;
        }
        kept = distinct == count;
        count = distinct;
        gCurvePointCounts[curve] = count;
    }
    if (count < 1) {
        // (0, 0) to (159, 159), without the redraw of ResetCurves: thumbnails send no events
        for (int p = 0; p < 2; p++)
            for (int xy = 0; xy < 2; xy++)
                PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, xy, curve, p * EFFECTS_CURVE_RANGE);
        gCurvePointCounts[curve] = count = 2;
        kept = false;
    }
    if (gCurveGroup == curve && gSelectedCurvePoint >= count)
        gSelectedCurvePoint = -1;
    return kept;
}

// false when the curve had more points than it can keep (the rest are dropped) or had to be
// mended.
bool ApplyCurveRecord(int group, const EffectGroupRow &row, const std::vector<int> &values)
{
    const int used = ApplySavedControls(group, row, values);
    if ((int)values.size() < row.saved.count)
        return true;   // the record ends before its points: the curve stays
    const int curve = group - Rules().firstCurveGroup;
    int points = ((int)values.size() - used) / 2;
    const bool fits = points <= EFFECTS_CURVE_MAX_POINTS;
    if (!fits)
        points = EFFECTS_CURVE_MAX_POINTS;
    for (int p = 0; p < points; p++) {
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, curve, Clamp(values[used + 2 * p], 0, EFFECTS_CURVE_RANGE));
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, curve, Clamp(values[used + 2 * p + 1], 0, EFFECTS_CURVE_RANGE));
    }
    gCurvePointCounts[curve] = points;
    return KeepCurveUsable(curve) && fits;
}

// Whether every slot with a hue range (0..7) has edges of some width: a slot's weight divides
// by the width of its rising and falling edges.
bool HueRangesUsable()
{
    for (int s = 0; s < SELECTION_DEFAULT_RANGES; s++)
        for (int edge = 0; edge < 4; edge += 2)
            if (GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, edge, 0) ==
                GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, edge + 1, 0))
                return false;
    return true;
}

// Selection groups: the slot column, the Tolerances, the hue ranges (the defaults again when
// they leave a slot an empty edge), then 97 and 40.
void ApplySelectionRecord(int group, const EffectGroupRow &row, const std::vector<int> &values)
{
    const int column = group - 7;
    const int v = (int)values.size();
    const int selectedSlot = GetControlValue(EC_SELECTED_SLOT);
    for (int s = 0; s < SELECTION_SLOTS && s < v; s++) {
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, column, 0, values[s]);
        if (gThumbnailMode)
            continue;
        // the slot sliders: Red to Magenta, then Gray (slot 8) where the group has one; the
        // group's last two saved controls are Intensity 97 and Tolerance 40
        const int sliders = row.saved.count - 2;
        if (s < 7 && s < sliders)
            SetControlValue(row.saved.ids[s], values[s]);
        else if (s == SELECTION_GRAY_SLOT && sliders > 7)
            SetControlValue(row.saved.ids[7], values[s]);
        if (s == selectedSlot)
            SetControlValue(EC_SELECTED_BRIGHTNESS + column, values[s]);
    }
    for (int s = 0; s < SELECTION_SLOTS && SELECTION_SLOTS + s < v; s++)
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, SELECTION_TOLERANCE_COLUMN, 0, values[SELECTION_SLOTS + s]);
    const int rangeStart = 2 * SELECTION_SLOTS;
    for (int i = 0; i < SELECTION_SLOTS * SELECTION_RANGE_COLUMNS && rangeStart + i < v; i++) {
        const int k = i % SELECTION_RANGE_COLUMNS;
        // the four hue edges lie on the hue circle 0..255
        const int value = k < 4 ? Clamp(values[rangeStart + i], 0, 255) : values[rangeStart + i];
        PutArrayCell(STATE_ARRAY_SELECTION_RANGES, i / SELECTION_RANGE_COLUMNS, k, 0, value);
    }
    if (!HueRangesUsable())
        ResetSelectiveTable();
    if (v >= PRESET_SELECTION_VALUES) {
        const int tail = PRESET_SELECTION_VALUES_SHORT;
        SetSavedControl(group, 97, values[tail]);
        SetSavedControl(group, 40, values[tail + 1]);
    }
}

// false when a value had to be dropped.
bool ApplyRecord(int group, const std::vector<int> &values)
{
    const EffectGroupRow *row = GetEffectGroup(BoundEffectsProfile(), group);
    if (!row)
        return false;
    const EffectsPresetRules &rules = Rules();
    bool whole = true;
    if (IsCurveGroup(group)) {
        whole = ApplyCurveRecord(group, *row, values);
    } else if (IsSelectionGroup(group)) {
        ApplySelectionRecord(group, *row, values);
    } else {
        const int used = ApplySavedControls(group, *row, values);
        if (group == rules.centreGroup && used == row->saved.count && (int)values.size() >= used + 2) {
            gCrossCentres[rules.centrePair][0] = values[used];
            gCrossCentres[rules.centrePair][1] = values[used + 1];
        }
    }
    if (group == rules.maskGroup && rules.maskMethod >= 0 && (!gThumbnailMode || rules.maskCommitInThumbnails))
        DispatchControlEvent(rules.maskMethod, EV_COMMAND, GetControlValue(rules.maskMethod));
    return whole;
}

// ------------------------------------------------------------------ the formats

// A preset file: records applied as they are read whole. false when the file was damaged.
bool ReadPresetRecords(FILE *file, int &recordsRead, int &lastGroup)
{
    LineReader in(file);
    char tag[PRESET_TAG_CHARS];
    int records = 0;
    if (!in.Line(tag, sizeof tag) || !in.Number(records) || records < 0)
        return false;
    bool whole = true;
    std::vector<int> values;
    for (int r = 0; r < records; r++) {
        char key[PRESET_KEY_CHARS + 1];
        int v = 0;
        if (!in.Line(key, sizeof key) || !in.Number(v) || v < 0 || v > PRESET_MAX_VALUES)
            return false;
        values.resize(v);
        for (int i = 0; i < v; i++)
            if (!in.Number(values[i]))
                return false;
        // the key is one word: blanks around it do not count; a key of more than 63
        // characters is no key of a group
        char *word = key;
        while (*word == ' ' || *word == '\t')
            word++;
        size_t length = strlen(word);
        while (length > 0 && (word[length - 1] == ' ' || word[length - 1] == '\t'))
            word[--length] = 0;
        const int group = length < PRESET_KEY_CHARS ? FindPresetGroup(BoundEffectsProfile(), word) : -1;
        if (group < 0) {
            whole = false;   // skipped by its value count
            continue;
        }
        if (!ApplyRecord(group, values))
            whole = false;
        recordsRead++;
        lastGroup = group;
    }
    return whole;
}

// A Photoshop curves file: version and count, then per curve a point count and (output,
// input) pairs of big-endian 16-bit numbers on 0..255. The first four curves go to Tone, Red,
// Green and Blue, scaled to 0..159; a curve is taken only when it was read whole.
bool ReadCurvesFile(FILE *file)
{
    auto word = [file](int &out) {
        int hi = fgetc(file), lo = fgetc(file);
        if (hi == EOF || lo == EOF)
            return false;
        out = (hi << 8) | lo;
        return true;
    };
    int skipped;
    if (!word(skipped) || !word(skipped))
        return false;
    static const int kTargets[4] = {0, 3, 4, 5};
    bool whole = true;
    for (int target : kTargets) {
        int count;
        if (!word(count))
            return false;
        int points[EFFECTS_CURVE_MAX_POINTS][2];
        for (int p = 0; p < count; p++) {
            int output, input;
            if (!word(output) || !word(input))
                return false;
            if (p >= EFFECTS_CURVE_MAX_POINTS)
                continue;   // a curve keeps 16 points
            points[p][0] = (input > 255 ? 255 : input) * EFFECTS_CURVE_RANGE / 255;
            points[p][1] = (output > 255 ? 255 : output) * EFFECTS_CURVE_RANGE / 255;
        }
        if (count > EFFECTS_CURVE_MAX_POINTS)
            whole = false;
        const int kept = count < EFFECTS_CURVE_MAX_POINTS ? count : EFFECTS_CURVE_MAX_POINTS;
        for (int p = 0; p < kept; p++) {
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, target, points[p][0]);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, target, points[p][1]);
        }
        gCurvePointCounts[target] = kept;
        if (!KeepCurveUsable(target))
            whole = false;
    }
    return whole;
}

} // namespace

int ReadPresetLine(FILE *file, char *out, size_t size) { return LineReader(file).Line(out, size) ? 1 : 0; }

int ReadPresetNumber(FILE *file, int *value) { return LineReader(file).Number(*value) ? 1 : 0; }

int FindPresetGroup(const EffectsProfile &profile, const char *key)
{
    if (!key || !*key)
        return -1;
    if (key[0] == 'g') {
        for (int g = 0; g < EFFECT_GROUPS; g++) {
            const EffectGroupRow *row = GetEffectGroup(profile, g);
            if (row && row->key[0] && strcmp(row->key, key) == 0)
                return g;
        }
        return -1;
    }
    int group;
    if (!LineReader::ParseNumber(key, group) || !GetEffectGroup(profile, group))
        return -1;
    return group;
}

// ------------------------------------------------------------------ writing

int WritePresetFile(const char *path, const int flags[EFFECT_GROUPS], int report)
{
    const EffectsProfile &profile = BoundEffectsProfile();
    const EffectsPresetRules &rules = Rules();
    SafeTextWriter out(path);
    if (!out.IsOpen())
        return out.Commit(report != 0) ? 1 : 0;
    // groups without saved controls (and without a key or name) are never written
    auto written = [&](int g) {
        const EffectGroupRow *row = GetEffectGroup(profile, g);
        return flags[g] && row && row->key[0] && row->saved.count > 0 ? row : nullptr;
    };
    int count = 0;
    for (int g = 0; g < EFFECT_GROUPS; g++)
        count += written(g) ? 1 : 0;
    out.Line(profile.fileHeader);
    out.Number(count);
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        const EffectGroupRow *row = written(g);
        if (!row)
            continue;
        out.Line(row->key);
        const int k = row->saved.count;
        if (IsSelectionGroup(g)) {
            out.Number(PRESET_SELECTION_VALUES);
            for (int s = 0; s < SELECTION_SLOTS; s++)
                out.Number(GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, g - 7, 0));
            for (int s = 0; s < SELECTION_SLOTS; s++)
                out.Number(GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, SELECTION_TOLERANCE_COLUMN, 0));
            for (int s = 0; s < SELECTION_SLOTS; s++)
                for (int c = 0; c < SELECTION_RANGE_COLUMNS; c++)
                    out.Number(GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, c, 0));
            out.Number(GetControlValue(97));
            out.Number(GetControlValue(40));
            continue;
        }
        const bool curve = IsCurveGroup(g);
        const int c = g - rules.firstCurveGroup;
        const int points = curve ? Clamp(gCurvePointCounts[c], 0, EFFECTS_CURVE_MAX_POINTS) : 0;
        const bool centre = g == rules.centreGroup;
        out.Number(k + 2 * points + (centre ? 2 : 0));
        for (int i = 0; i < k; i++)
            out.Number(GetControlValue(row->saved.ids[i]));
        for (int p = 0; p < points; p++) {
            out.Number(GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, c));
            out.Number(GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, c));
        }
        if (centre) {
            out.Number(gCrossCentres[rules.centrePair][0]);
            out.Number(gCrossCentres[rules.centrePair][1]);
        }
    }
    return out.Commit(report != 0) ? 1 : 0;
}

int SavePresetFile(const char *path) { return WritePresetFile(path, gPresetGroupFlags, 0); }

// ------------------------------------------------------------------ reading

int LoadPresetFileQuietly(const char *path, int combine, int quiet)
{
    if (!path)
        return 0;
    const EffectsProfile &profile = BoundEffectsProfile();
    const EffectsPresetRules &rules = Rules();
    const size_t length = strlen(path);
    const char *ending = length >= 4 ? path + length - 4 : "";
    const bool curves = strcmp(ending, ".acv") == 0;
    const bool older = !curves && rules.olderExtension && rules.LoadOlderPreset && strcmp(ending, rules.olderExtension) == 0;
    FILE *file = fopen(path, "rb");
    if (!file)
        return 0;
    if (!gThumbnailMode && !combine)
        ResetControlsToDefaults(0);

    bool whole = true;
    int recordsRead = 0, lastGroup = -1, showGroup = -1;
    if (curves) {
        whole = ReadCurvesFile(file);
        showGroup = rules.curvesFileGroup;
    } else if (older) {
        whole = rules.LoadOlderPreset(file) != 0;
    } else {
        whole = ReadPresetRecords(file, recordsRead, lastGroup);
        if (rules.showLoadedGroup && (recordsRead == 1 || recordsRead == 2))
            showGroup = lastGroup;
    }
    fclose(file);
    gLastLoadDamaged = !whole;

    if (!gThumbnailMode && showGroup >= 0 && GetControlValue(EC_MODE) == MODE_ADVANCED_PLUS && profile.groups &&
        profile.groups->SelectGroup)
        profile.groups->SelectGroup(showGroup, 0);
    if (!gThumbnailMode) {
        char title[260];
        GetFileTitleOfPath(path, title, sizeof title);
        SetFilterWindowTitleFormatted("%s - Last Preset: %s", profile.title, title);
        if (!whole && !quiet)
            ShowErrorBox(kDamagedPresetMessage, path);
    }
    return 1;
}

int LoadPresetFile(const char *path, int combine) { return LoadPresetFileQuietly(path, combine, 0); }

int LastPresetFileWasDamaged() { return gLastLoadDamaged; }

// ------------------------------------------------------------------ logged settings

int LoggedSettingsPath(const char *logFolder, const char *imagePath, char *out, size_t outSize)
{
    const char *name = imagePath ? strrchr(imagePath, '\\') : nullptr;
    name = name ? name + 1 : imagePath ? imagePath : "";
    const int n = snprintf(out, outSize, "%s%s.%s", logFolder ? logFolder : "", name,
                           BoundEffectsProfile().presetExtension);
    if (n < 0 || (size_t)n >= outSize) {
        if (outSize)
            out[0] = 0;
        return 0;
    }
    return 1;
}

int SaveLoggedSettings(int lightroom, const int flags[EFFECT_GROUPS])
{
    bool any = false;
    for (int g = 0; g < EFFECT_GROUPS; g++)
        any = any || flags[g];
    if (!any)
        return 0;
    const EffectsProfile &profile = BoundEffectsProfile();
    char folder[DATA_FILE_PATH_CHARS];
    GetLogFolder(folder, sizeof folder, profile.dataFolder, EffectsRegistryKey(profile, lightroom));
    char image[FILE_PATH_SLOT] = "";
    GetCurrentFileName(image);
    char path[DATA_FILE_PATH_CHARS];
    if (!LoggedSettingsPath(folder, image, path, sizeof path))
        return 0;
    return WritePresetFile(path, flags, 1);
}
