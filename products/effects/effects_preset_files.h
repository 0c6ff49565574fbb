// The user's preset files of the effects products: text files of effect-group records (the
// product's extension, "gvp" or "hvp") in the preset folder, the same format as the logged
// settings of each image in the "logfiles" folder and as the Own Defaults preset; besides
// them the reader imports Photoshop curves files (".acv") and, where the product has one, its
// own older preset format (Grisella's ".grp").
//
// A preset file, one item a line, numbers written as "%d\n":
//   the product's tag ("Grisella2.0"), the number of records r, then r records in ascending
//   group order: the group's key ("gGenTone"; a reader also takes the group's number), the
//   number of values v, then v values:
//   curve groups      the saved controls' values, then the curve's points, x then y (0..159)
//   selection groups  9 slot values of the group's column of SelectionSlotTable, 9 Tolerance
//                     values, the 63 values of SelectionRangeTable slot by slot, then the
//                     values of controls 97 and 40 (v = 83; a reader also takes 81)
//   the centre group  the saved controls' values, then the x and y of its cross centre
//   any other group   the saved controls' values
//
// The reader never trusts the file: a key is read with a bound, a record whose key or number
// names no group is skipped by its value count, a curve keeps at most 16 points (the rest are
// dropped), coordinates and slider values are held to their ranges, and a file that ends
// early or holds a line that is no number stops there. What was read whole before the damage
// stays loaded, the state stays valid, and the user is told (unless the load is quiet).
// Writes go through a temporary file in the same folder (SafeTextWriter).
//
// The operations work on the profile bound with BindEffectsState, on the main thread.
#pragma once
#include <stddef.h>
#include <stdio.h>
#include "products/effects/effects_groups.h"

// How a product's preset files differ (the profile's presets entry).
struct EffectsPresetRules {
    int firstCurveGroup;         // groups first..first+6 carry curves 0..6 after their controls
    int centreGroup;             // its record ends with a cross centre (-1 none)
    int centrePair;              // ... pair of CrossCentres
    const int *refreshCommits;   // controls committed when a file sets them (-1 ends)
    int valueTextControl;        // shows its value as its text ("%d"), -1 none
    int eventsFromGroup;         // groups below this get no refresh events
    int maskGroup;               // after its record the mask method is committed
    int maskMethod;              // the mask method control
    int maskCommitInThumbnails;  // 1: also while thumbnails render
    int showLoadedGroup;         // 1: in Advanced+ Mode a file of one or two records shows the last one's group
    int curvesFileGroup;         // the group a curves file shows in Advanced+ Mode (-1 none)
    // The product's older preset format: the path's last four characters exactly, and its
    // reader (the file is open at its start; reset and caption are done around it). Null: none.
    const char *olderExtension;
    int (*LoadOlderPreset)(FILE *file);   // 1 when the file was whole
    // The built-in presets (effects_builtin_presets.h); null: none.
    const struct BuiltinPresets *builtin;
};

enum {
    PRESET_KEY_CHARS = 64,       // a key of 63 characters at most
    PRESET_TAG_CHARS = 255,      // the tag line, 254 characters
    PRESET_MAX_VALUES = 4096,    // a record claiming more is damage
    PRESET_SELECTION_VALUES = 83,
    PRESET_SELECTION_VALUES_SHORT = 81,
};

// 1 = the group goes into the next saved preset or logged settings file (PresetGroupFlags).
extern int gPresetGroupFlags[EFFECT_GROUPS];

// One line of an open preset file (cut to size, its line end dropped): 0 at the end of the
// file. One line holding a decimal number: 0 at the end or when it holds anything else.
int ReadPresetLine(FILE *file, char *out, size_t size);
int ReadPresetNumber(FILE *file, int *value);

// The group of a key: one of the profile's keys exactly, or a decimal number 0..26; -1 for
// anything else (an empty key, an unknown one, a number outside the groups).
int FindPresetGroup(const EffectsProfile &profile, const char *key);

// Writes the flagged groups as a preset file through a temporary file. 1 when the file now
// holds them; 0 when it could not be written (the old file is left as it was; the caller
// reports it).
int SavePresetFile(const char *path);
// The same for the flags given, reporting a failed write itself when report is set.
int WritePresetFile(const char *path, const int flags[EFFECT_GROUPS], int report);

// Reads a preset file by the path's last four characters (exactly ".acv": curves; the
// product's older extension: its older format; anything else: a preset file). Without
// combine (and outside ThumbnailMode) every setting is reset first. 1 when the file was
// read, also when it was damaged (what was whole is loaded and, unless quiet or in
// ThumbnailMode, a box says the file is damaged); 0 when it could not be opened (nothing
// changes). Outside ThumbnailMode the window title names the file.
int LoadPresetFile(const char *path, int combine);
int LoadPresetFileQuietly(const char *path, int combine, int quiet);
// Whether the last LoadPresetFile found its file damaged.
int LastPresetFileWasDamaged();
// The text of the damaged-file box ("%s" the path).
extern const char kDamagedPresetMessage[];

// The logged settings file of an image path: (log folder)(the text after the path's last
// backslash).(extension); an empty image path gives ".gvp" in the log folder. 1 when it fits.
int LoggedSettingsPath(const char *logFolder, const char *imagePath, char *out, size_t outSize);
// Writes the groups flagged (those in use, as the caller found them) as the logged settings
// of the current image in the product's log folder. Nothing when no group is flagged; a
// failed write is reported. 1 when written.
int SaveLoggedSettings(int lightroom, const int flags[EFFECT_GROUPS]);
