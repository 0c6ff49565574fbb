/*
 * Stands in for a real product: each of the six callbacks appends a record of its arguments and of
 * the state at that moment to one list, then hands over to the hook a test has set, or gives a
 * fixed answer if there is none. Tests read the list through a copy or search it for the first
 * match. A mutex guards the list, so callbacks and test may run on different threads.
 * ResetTestProduct clears both hooks and records between tests.
 */
#include "test_product.h"
#include "framework/events.h"
#include "framework/product.h"

#include <mutex>
#include <string.h>

TestProductHooks gTestHooks;

static std::mutex gCallsLock;
static std::vector<TestProductCall> gCalls;

std::vector<TestProductCall> TestProductCalls()
{
    std::lock_guard<std::mutex> hold(gCallsLock);
    return gCalls;
}

void ResetTestProduct()
{
    gTestHooks = TestProductHooks();
    std::lock_guard<std::mutex> hold(gCallsLock);
    gCalls.clear();
}

int FindTestProductCall(int selector, int event, int control)
{
    // The search runs on a copy, so the lock isn't held during it; the index is stale after a
    // reset.
    const std::vector<TestProductCall> calls = TestProductCalls();
    for (size_t i = 0; i < calls.size(); i++) {
        const TestProductCall &c = calls[i];
        if (c.selector == selector && (event == -1 || c.event == event) && (control == -1 || c.control == control))
            return (int)i;
    }
    return -1;
}

static void Record(FilterState *s, int selector, int control = 0, int event = 0, int previousValue = 0)
{
    std::lock_guard<std::mutex> hold(gCallsLock);
    gCalls.push_back({selector, control, event, previousValue, s->currentEvent, s->previewFlag, GetTickCount()});
}

int BuildControls(FilterState *s)
{
    // The title is set before the hook runs, so a hook can still replace it.
    strcpy(s->infoStrings[2], TEST_PRODUCT_TITLE);
    Record(s, SEL_BUILD_CONTROLS);
    return gTestHooks.buildControls ? gTestHooks.buildControls(s) : 1;
}

int HandleControlEvent(FilterState *s, int control, int event, int previousValue)
{
    Record(s, SEL_HANDLE_EVENT, control, event, previousValue);
    // Without a hook the answer is 0, event not handled, where the other callbacks answer 1.
    return gTestHooks.handleEvent ? gTestHooks.handleEvent(s, control, event, previousValue) : 0;
}

int ProductInit(FilterState *s)
{
    Record(s, SEL_INIT);
    return gTestHooks.init ? gTestHooks.init(s) : 1;
}

int BeforeRender(FilterState *s)
{
    Record(s, SEL_BEFORE_RENDER);
    return gTestHooks.beforeRender ? gTestHooks.beforeRender(s) : 1;
}

int RenderImage(FilterState *s)
{
    Record(s, SEL_RENDER);
    return gTestHooks.render ? gTestHooks.render(s) : 1;
}

int AfterRender(FilterState *s)
{
    Record(s, SEL_AFTER_RENDER);
    return gTestHooks.afterRender ? gTestHooks.afterRender(s) : 1;
}

const char *GetAboutText()
{
    return "Quorvane\n" TEST_PRODUCT_TITLE "\nTest Filter\nhttps://www.quorvane.example";
}
