/*
 * Copies the controls into a flat int record and back. RecordImageSettings writes 240 slots, while
 * ApplyImageSettings brings back the first 200 and one extra tab. RestoreImageSettingsByRules
 * builds on the latter: it dispatches a command event for each listed control and applies the
 * record again after each, so stored values replace whatever a reaction changed.
 */
#include "framework/image_settings.h"

#if QV_CONTROL_SLOTS == 256
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "host/file_list.h"

#include <string.h>

static_assert(IMAGE_RECORD_SIZE == IMAGE_RECORD_INTS && IMAGE_RECORD_VIEW == IMAGE_RECORD_VIEW_STATE &&
                  IMAGE_RECORD_CONTROL_COUNT == IMAGE_RECORD_CONTROLS,
              "the host's ImageSettingsRecord and this layout agree");

const ImageSettingsRules *gImageSettingsRules;

namespace {

bool IsColourBox(const ImageSettingsRules *rules, int n)
{
    return GetControlKind(n) == CK_OWNERDRAW && !(rules && n == rules->plainOwnerDrawn);
}

bool IsKept(const ImageSettingsRules &rules, int n)
{
    if (n == rules.zoomCombo || GetControlKind(n) == CK_TAB)
        return true;
    for (size_t i = 0; i < rules.keptCount; i++)
        if (rules.keptControls[i] == n)
            return true;
    return false;
}

} // namespace

void RecordImageSettings(const ImageSettingsRules *rules, int *record)
{
    record[IMAGE_RECORD_FLAG] = 1;
    // Control n lands at index 1 + n: control 239 fills index 240, and the view state follows at
    // 241.
    for (int n = 0; n < IMAGE_RECORD_CONTROL_COUNT; n++)
        record[IMAGE_RECORD_FIRST_VALUE + n] = IsColourBox(rules, n) ? (int)GetControlBackColor(n) : GetControlValue(n);
    memset(&record[IMAGE_RECORD_VIEW], 0, IMAGE_RECORD_VIEW_INTS * sizeof(int));
}

void ApplyImageSettings(const ImageSettingsRules &rules, const int *record)
{
    for (int n = 0; n < IMAGE_SETTINGS_APPLIED; n++) {
        int stored = record[IMAGE_RECORD_FIRST_VALUE + n];
        if (!IsKept(rules, n))
            SetControlValue(n, stored);
        if (IsColourBox(&rules, n))
            SetControlBackColor(n, (COLORREF)stored);
    }
    // Slot 230 lies beyond the loop's 200 controls, so it needs this step of its own, reading
    // index 231.
    if (rules.previewSlotTab >= 0)
        SetControlValue(rules.previewSlotTab, record[IMAGE_RECORD_FIRST_VALUE + IMAGE_SETTINGS_SLOT_TAB]);
}

void RestoreImageSettingsByRules(const ImageSettingsRules &rules, const int *record)
{
    enum { MAX_REACTIONS = 8 };
    int before[MAX_REACTIONS];
    size_t count = rules.reactionCount < MAX_REACTIONS ? rules.reactionCount : MAX_REACTIONS;
    // The old values must be read first, because the application below overwrites them.
    for (size_t i = 0; i < count; i++)
        before[i] = GetControlValue(rules.reactions[i].control);
    ApplyImageSettings(rules, record);
    for (size_t i = 0; i < count; i++) {
        const ImageSettingsReaction &r = rules.reactions[i];
        DispatchControlEvent(r.control, EV_COMMAND, before[i]);
        // Applied inside the loop, so the next reaction already starts from the stored values.
        ApplyImageSettings(rules, record);
        if (r.repaintTab >= 0 && GetControlValue(r.control) != before[i])
            RedrawControl(r.repaintTab, 0);
    }
}
#endif
