/*
 * Carries control events to the product's handler and runs the product's callbacks under an
 * exception guard. FireControlEvent offers an event first to the host, then through
 * ProductCallback to the product, and runs the control's own action only when neither took it. The
 * event travels in gFilterState.currentEvent, so it must be filled before SEL_HANDLE_EVENT is
 * called. DispatchControlEvent is the direct way in: it calls the handler without the host, the
 * guard or the depth counters.
 */
#include "framework/event_road.h"
#include "framework/exception_guard.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/parameter_block.h"
#include "framework/product.h"
#include "framework/skins.h"
#include "host/filter_record.h"
#include "imaging/threads.h"

static int gEventDepth;      // FireControlEvent calls in progress
static int gCallbackDepth;   // ProductCallback calls in progress

int GetEventDepth()
{
    return gEventDepth;
}

static void SetCurrentEvent(int control, int event, int previousValue, int message, int extraValue,
                            int kind)
{
    gFilterState.currentEvent = {control, event, previousValue, message, extraValue, kind};
}

// Returns defaultResult unless the product's handler gives a nonzero value, which becomes 1 and
// suppresses the action. With defaultResult 0 and runAction 1, a handler returning 5 gives 1 and
// no action; one returning 0 gives 0 after the action has run.
int FireControlEvent(int control, int event, int previousValue, int message, int extraValue,
                     int runAction, int defaultResult, int force)
{
    if (control < 0 || control >= CONTROL_SLOTS)
        return 0;
    // An event raised while another is in progress is dropped unless forced, which keeps handlers
    // that change controls from recursing. The depth still counts while the action runs, so this
    // covers events caused by the action too.
    if (gEventDepth > 0 && !force)
        return 0;
    gEventDepth++;
    int result = defaultResult;
#if QV_HAS_SKINS
    // with a full skin, sliders, buttons, check boxes and combo boxes look hot while the
    // mouse is over them
    if ((event == EV_MOUSE_ENTER || event == EV_MOUSE_LEAVE) && gParameterBlock && gParameterBlock->skinActive &&
        gParameterBlock->skinScheme > 0) {
        int kind = GetControlKind(control);
        if (kind == CK_SLIDER || kind == CK_BUTTON || kind == CK_CHECKBOX || kind == CK_COMBOBOX)
            PaintSkinnedControl(control, event == EV_MOUSE_ENTER ? SKIN_HOT : SKIN_PAINT);
    }
#endif
    if (gHostServices.HandleHostControlEvent &&
        gHostServices.HandleHostControlEvent(control, event, previousValue, message, extraValue)) {
        gEventDepth--;
        return defaultResult;
    }
    SetCurrentEvent(control, event, previousValue, message, extraValue, GetControlKind(control));
    if (ProductCallback(SEL_HANDLE_EVENT, &gFilterState) != 0) {
        result = 1;
    } else if (runAction) {
        ControlEntry *c = GetUsedControl(control);
        DoControlAction(c ? c->action : ACT_NONE);
    }
    gEventDepth--;
    return result;
}

int DispatchControlEvent(int control, int event, int value)
{
    // A handler may dispatch further events, so the outer event is put back afterwards and the
    // outer handler still finds its own data in the state.
    CurrentEvent saved = gFilterState.currentEvent;
    // EV_USER may carry any number in control, so it skips the range check and gets kind 0 instead
    // of a lookup by index.
    if (event != EV_USER && (control < 0 || control >= CONTROL_SLOTS))
        return 0;
    SetCurrentEvent(control, event, value, event, 0, event == EV_USER ? 0 : GetControlKind(control));
    int result = HandleControlEvent(&gFilterState, control, event, value);
    gFilterState.currentEvent = saved;
    return result;
}

int DoControlAction(int action)
{
    FilterWindowState &w = gFilterWindow;
    switch (action) {
    case ACT_CANCEL:
        // Set before the message goes out, because SendMessageA returns only after the window has
        // processed it.
        w.cancelByAction = 1;
        if (w.window)
            SendMessageA(w.window, WM_COMMAND, IDCANCEL, (LPARAM)-1);
        break;
    case ACT_OK:
        w.okByAction = 1;
        if (w.window)
            SendMessageA(w.window, WM_COMMAND, IDOK, (LPARAM)-1);
        break;
    case ACT_UPDATE_PREVIEW:
        if (!w.panning && w.callState && w.callState->result == 0) {
            if (gHostServices.RenderPreview)
                gHostServices.RenderPreview(w.callState);
            InvalidatePreview(w.window, 0);
        }
        break;
    case ACT_ABOUT:
        ShowAboutDialog(w.callState, 1);
        break;
    case ACT_RELAYOUT:
        // The product hears EV_SIZE before the preview rectangle is read, so that controls it
        // moves are taken into account, and EV_LAYOUT_CHANGED once the proxy matches the new
        // rectangle. Calling ProductCallback directly avoids the nesting check in
        // FireControlEvent, which would drop both events when this action comes from an event.
        SetCurrentEvent(0, EV_SIZE, 0, WM_SIZE, 0, GetControlKind(0));
        ProductCallback(SEL_HANDLE_EVENT, &gFilterState);
        if (w.window && w.callState) {
            GetPreviewRect(w.window, &w.callState->previewTop);
            if (gHostServices.SetupPreviewProxy)
                gHostServices.SetupPreviewProxy(w.callState, &w.zoomDivisor, w.zoomDivisor,
                                                w.scrollOrigin);
        }
        SetCurrentEvent(0, EV_LAYOUT_CHANGED, 0, WM_EXITSIZEMOVE, 0, GetControlKind(0));
        ProductCallback(SEL_HANDLE_EVENT, &gFilterState);
        break;
    }
    return 1;
}

namespace {

// Packs both arguments into the single context pointer that RunGuarded hands on.
struct SelectorCall {
    int selector;
    FilterState *state;
};

int CallProductFunction(void *context)
{
    SelectorCall *call = (SelectorCall *)context;
    FilterState *s = call->state;
    switch (call->selector) {
    case SEL_BUILD_CONTROLS:
        return BuildControls(s);
    case SEL_HANDLE_EVENT:
        // Only three fields go as arguments; the message, extra value and control kind reach the
        // handler through the state.
        return HandleControlEvent(s, s->currentEvent.controlIndex, s->currentEvent.eventCode,
                                  s->currentEvent.previousValue);
    case SEL_INIT:
        return ProductInit(s);
    case SEL_BEFORE_RENDER:
        return BeforeRender(s);
    case SEL_RENDER:
        return RenderImage(s);
    case SEL_AFTER_RENDER:
        return AfterRender(s);
    }
    return 1;
}

} // namespace

int ProductCallback(int selector, FilterState *state)
{
    if (selector < SEL_BUILD_CONTROLS || selector > SEL_AFTER_RENDER)
        return 1;
    // Only the outermost call discards an old worker fault; a nested call must not lose one that
    // belongs to the callback around it.
    if (gCallbackDepth == 0)
        ClearPendingPartFault();
    gCallbackDepth++;
    SelectorCall call = {selector, state};
    DWORD code = 0;
    int result = RunGuarded(GUARD_PRODUCT_CALLBACK, CallProductFunction, &call, &code);
    gCallbackDepth--;
    if (code) {
        // A fault of the main thread may leave parts of a job running: let them stop, and
        // report this fault alone.
        gJobState.abortFlag = 1;
        ClearPendingPartFault();
    } else {
        code = TakePendingPartFault();   // a render part on a worker thread faulted
        if (code && !ProductGuardHandles(code))
            RaiseException(code, 0, 0, nullptr);   // not the callback's kind: the search goes on
    }
    if (!code)
        return result;
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = code;
    EXCEPTION_POINTERS pointers = {&record, nullptr};
    FilterCallbackException(&pointers);
    // Outside a preview the fault also ends the whole filter call as cancelled; in a preview only
    // the return value tells the caller.
    if (state->previewFlag == 0)
        gFilterCallState.result = ERR_USER_CANCEL;
    return ERR_USER_CANCEL;
}

int RedrawPreview()
{
    if (gFilterState.previewFlag == 0)
        return 0;
    FilterWindowState &w = gFilterWindow;
    if (w.window) {
        InvalidatePreview(w.window, 0);
        UpdateWindow(w.window);   // WM_PAINT paints the current preview without rendering
    }
    return 1;
}
