// A product used only by tests: the six callbacks and the About text, each recorded and
// forwarded to a hook that a test may set. Without hooks it builds no controls, handles no
// event and renders nothing.
#pragma once
#include <windows.h>
#include <vector>

#include "framework/filter_state.h"

#define TEST_PRODUCT_TITLE "Test Product 1.00"

struct TestProductHooks {
    int (*buildControls)(FilterState *state);
    int (*handleEvent)(FilterState *state, int control, int event, int previousValue);
    int (*init)(FilterState *state);
    int (*beforeRender)(FilterState *state);
    int (*render)(FilterState *state);
    int (*afterRender)(FilterState *state);
};
extern TestProductHooks gTestHooks;

// One call of a product callback as the product saw it.
struct TestProductCall {
    int selector;            // SEL_ value
    int control, event, previousValue;
    CurrentEvent current;    // FilterState's CurrentEvent during the call
    int previewFlag;
    DWORD tick;              // GetTickCount at the call
};

// A copy of the calls so far (any thread), and a reset of calls and hooks.
std::vector<TestProductCall> TestProductCalls();
void ResetTestProduct();
// Index of the first recorded call matching (selector, event, control), -1 when none;
// event and control -1 match anything.
int FindTestProductCall(int selector, int event = -1, int control = -1);
