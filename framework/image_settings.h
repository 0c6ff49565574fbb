// Per-image settings of the 256-slot products. The host keeps one ImageSettingsRecord per
// open image (host/file_list.h: the own-settings flag, the values of controls 0..239 and
// eight ints of view state); this is how a product's controls go into a record and come back
// out of it, each product's differences given as data (ImageSettingsRules).
#pragma once
#include <stddef.h>

#include "framework/variant.h"

#if QV_CONTROL_SLOTS == 256
enum {
    IMAGE_RECORD_FLAG = 0,             // 1: the image has settings of its own
    IMAGE_RECORD_FIRST_VALUE = 1,      // control n at 1 + n
    IMAGE_RECORD_CONTROL_COUNT = 240,  // controls 0..239
    IMAGE_RECORD_VIEW = 241,           // 8 ints of the host's view state of the image
    IMAGE_RECORD_VIEW_INTS = 8,
    IMAGE_RECORD_SIZE = 249,
    IMAGE_SETTINGS_APPLIED = 200,      // controls 0..199 come back from a record; 200..239 never
    IMAGE_SETTINGS_SLOT_TAB = 230,     // the preview-slot tab's stored value comes back too
};

// A control whose command reaction runs between two applications of a record, so that the
// controls it shows or re-ranges receive their stored values as well.
struct ImageSettingsReaction {
    int control;
    int repaintTab;   // a tab repainted when the reaction's control changed, -1 none
};

struct ImageSettingsRules {
    // Controls of 0..199 that a record never sets (interface state of the window).
    const int *keptControls;
    size_t keptCount;
    // The owner-drawn control that is no colour box: its value is stored as it is and it gets
    // no background colour back; -1 when every owner-drawn control is a colour box.
    int plainOwnerDrawn;
    int zoomCombo;        // never set from a record
    int previewSlotTab;   // set to the stored value of control 230; -1 when the product has none
    const ImageSettingsReaction *reactions;
    size_t reactionCount;
};

// The product's rules (null: every owner-drawn control a colour box, nothing applied).
// A product sets them when its code is loaded (a static initialiser of its own).
extern const ImageSettingsRules *gImageSettingsRules;

// The controls as they are now into a record: the flag 1, controls 0..239 (an owner-drawn
// colour box as its background colour, which is the colour it shows and the value the
// product reads; the rules' plain owner-drawn control as its value), the view state 0.
void RecordImageSettings(const ImageSettingsRules *rules, int *record);
// One application of a record: every control n of 0..199 that is in use, not kept by the
// rules, not the zoom combo and not a tab gets the stored value; every owner-drawn control
// of 0..199 other than the plain one also gets it as its background colour, kept or not; the
// preview-slot tab gets the stored value of control 230. Raises no event.
void ApplyImageSettings(const ImageSettingsRules &rules, const int *record);
// The whole restore of an image's settings: the record applied, then for each reaction its
// control's command event with the value the control had before this restore (so that a
// reaction that compares the old and new value sees the change) and the record applied
// again; a reaction's tab is repainted when its control changed.
void RestoreImageSettingsByRules(const ImageSettingsRules &rules, const int *record);
#endif
