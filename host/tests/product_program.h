// What the inverting test products built as programs of their own share (the render and the
// saving window tests start them): environment variables that steer them, the registry kept
// apart per test, and the list of actions run one after another once the program is quiet.
//   QV_TEST_REGISTRY=<key>  HKEY_CURRENT_USER is this key below the real one for the whole
//                           run, so that tests running side by side keep their settings apart;
//   QV_TEST_ACTIONS=<list>  comma-separated steps, one each time the program has been quiet
//                           for a moment after the last step or render; "exit" ends the
//                           program as Cancel does, every other step goes to the program's
//                           action handler.
// Both programs build the product's bottom row (OK and Cancel) and invert what they render.
#pragma once
#include <string>

struct FilterState;

namespace product_program {

// The value of an environment variable; empty when it is not set.
std::string Env(const char *name);

// Appends the line to the file; nothing when the path is empty.
void AppendLine(const std::string &path, const std::string &line);

// Runs one step of QV_TEST_ACTIONS (never "exit").
using ActionHandler = void (*)(const std::string &action);

// Sets the program up from its environment: the redirected registry and the actions, each
// run by handler once nothing has armed the quiet timer for quietMs milliseconds. Called
// from the program's static set-up, before WinMain.
void InstallScenario(ActionHandler handler, unsigned quietMs);

// Starts the quiet time again (the render hooks call this: the program is busy).
void ArmSettleTimer();

// The product's bottom row as the products build it: Cancel and OK (the host relabels them
// "Exit" and "Save As..." and places them beside its "Open..."). The programs' BuildControls.
int BuildBottomRow(FilterState *s);

// The inverting render: every pixel of the work area becomes maximum - value, through the
// pixel accessors (the maximum is 32768 for 16-bit images, else 255).
void InvertWorkArea(FilterState *s);

} // namespace product_program
