/*
 * Creates the one parameter block of the process, finds controls in it by index or window id, and
 * copies its persisted area to and from gFilterState. The block has to be allocated first: until
 * then the slot lookup gives null and both copies do nothing. Current control values are read from
 * gFilterState, not from the block.
 */
#include "framework/parameter_block.h"
#include "framework/events.h"
#include "host/filter_record.h"

#include <stdlib.h>
#include <string.h>

ParameterBlock *gParameterBlock;

static void InitFixedTemplateSlot(ControlEntry &c)
{
    // Marks the slot as used, without which GetUsedControl would return null for it.
    c.inUse = 1;
    c.x = c.y = c.w = c.h = -1;
    c.state = CS_VISIBLE | CS_ENABLED;
}

void AllocateParameterBlock()
{
    if (gParameterBlock)
        return;
    // Zero-filled, so slots start unused and just the defaults that differ from zero need setting.
    ParameterBlock *b = (ParameterBlock *)calloc(1, sizeof(ParameterBlock));
    if (!b) {
        gFilterCallState.result = ERR_OUT_OF_MEMORY;
        return;
    }
    b->flags = PB_INITIAL_FLAGS;
    b->windowShown = 1;
    // Slots not yet in use get their defaults too, so whoever takes one later need not set these
    // fields.
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry &c = b->controls[n];
        c.valueBoxWidth = 24;
        c.valueBoxHeight = 10;
        c.defaultValue = -1;
        c.min = 0;
        c.max = 255;
        c.lineStep = 1;
        c.pageStep = 10;
        c.divisor = 1;
        c.gamma = 100;
        c.state = CS_VISIBLE | CS_ENABLED;
        c.themeMode = TM_FOLLOW_DIALOG;
        // -1 stands for none in these links, since 0 is a valid control index.
        c.sheetOwner = c.sheetIndex = -1;
        c.linkedControl = -1;
        c.hotItem = -1;
    }
    ControlEntry &preview = b->controls[HC_PREVIEW];
    InitFixedTemplateSlot(preview);
    preview.properties = CP_HOVER_EVENTS | CP_MOVE_EVENTS | CP_DRAG_EVENTS;   // 0x3200
    preview.backColor = COLOR_NONE;
    InitFixedTemplateSlot(b->controls[HC_PREVIEW_FRAME]);
    ControlEntry &progress = b->controls[HC_PROGRESS];
    InitFixedTemplateSlot(progress);
    progress.kind = CK_PROGRESS;
    progress.style = progress.exStyle = 0;
    InitFixedTemplateSlot(b->controls[HC_ZOOM]);

    b->skinActive = 0;
    b->windowRegion = nullptr;
    b->windowColor = GetSysColor(COLOR_BTNFACE);
    b->windowColor2 = (int32_t)GetSysColor(COLOR_BTNFACE);
    b->windowColorMode = 0;
    b->dragMode = 0;
    strcpy(b->title, "!t");
    b->themeFlag = 0;
    b->anchoringOff = 0;
    b->persisted.wordsB[1] = 100;
    for (int i = 0; i < PERSISTED_INFO_STRINGS; i++)
        b->persisted.infoStrings[i][0] = 0;
    b->persisted.auxText[0] = 0;

    // Published once the defaults are in place. The view keeps pointers into the block, so the
    // block must stay at this address.
    gParameterBlock = b;
    gParameterBlockView.controls = b->controls;
    gParameterBlockView.slotCount = CONTROL_SLOTS;
    gParameterBlockView.auxText = b->persisted.auxText;
    gProgressControl = HC_PROGRESS;
}

void LoadPersistedState()
{
    if (!gParameterBlock)
        return;
    const PersistedArea &p = gParameterBlock->persisted;
    FilterState &s = gFilterState;
    // The sizes come from the persisted side: the arrays in gFilterState must be at least as
    // large, and info strings beyond the persisted ones stay untouched. SavePersistedState has to
    // mirror this list field by field.
    memcpy(s.persistedA, p.wordsA, sizeof p.wordsA);
    memcpy(s.persistedB, p.wordsB, sizeof p.wordsB);
    memcpy(s.productArea, p.productArea, sizeof p.productArea);
    memcpy(s.infoStrings, p.infoStrings, sizeof p.infoStrings);
    memcpy(s.persistedTail64, p.tail64, sizeof p.tail64);
    s.persistedTail32[0] = p.tail32;
    s.persistedTail32[1] = p.tail8;
}

void SavePersistedState()
{
    if (!gParameterBlock)
        return;
    PersistedArea &p = gParameterBlock->persisted;
    const FilterState &s = gFilterState;
    memcpy(p.wordsA, s.persistedA, sizeof p.wordsA);
    memcpy(p.wordsB, s.persistedB, sizeof p.wordsB);
    memcpy(p.productArea, s.productArea, sizeof p.productArea);
    memcpy(p.infoStrings, s.infoStrings, sizeof p.infoStrings);
    memcpy(p.tail64, s.persistedTail64, sizeof p.tail64);
    p.tail32 = s.persistedTail32[0];
    // Kept in one byte, so values from 0 to 255 come back unchanged.
    p.tail8 = (uint8_t)s.persistedTail32[1];
}

ControlEntry *GetUsedControl(int n)
{
    // The index and the block are tested before the slot is read; the order matters.
    if (n < 0 || n >= CONTROL_SLOTS || !gParameterBlock || !gParameterBlock->controls[n].inUse)
        return nullptr;
    return &gParameterBlock->controls[n];
}

int GetControlKind(int n)
{
    if (n == HC_PREVIEW)
        return CK_PREVIEW;
    if (n == HC_PROGRESS)
        return CK_PROGRESS;
    if (n == HC_ZOOM)
        return CK_ZOOM;
    ControlEntry *c = GetUsedControl(n);
    return c ? c->kind : 0;
}

int GetControlValue(int n)
{
    if (n < 0 || n >= CONTROL_SLOTS)
        return 0;
    return gFilterState.controlValues[n];
}

int ControlFromWindowId(int id, int *part)
{
    static const int bases[3] = {CONTROL_WINDOW_ID, VALUE_BOX_WINDOW_ID, LABEL_WINDOW_ID};
    for (int p = 0; p < 3; p++) {
        // The bases are tried in turn, so their ranges must not overlap: 5000 and 6000 leave room
        // for 1,000 slots.
        int n = id - bases[p];
        if (n >= 0 && n < CONTROL_SLOTS) {
            if (part)
                *part = p;
            return n;
        }
    }
    // *part is left as it was, so callers that test it set it beforehand.
    return -1;
}
