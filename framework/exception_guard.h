// The structured-exception guard. GCC for MinGW has no __try/__except, so a guard is a
// per-thread context (a stack of guard frames kept in thread-local storage) plus two
// process-wide handlers that look at it:
//   - a vectored handler catches a fault first, unless system code between the fault and
//     this program's code has a handler of its own (system code that probes memory under
//     its own handler keeps its handling);
//   - the unhandled-exception filter catches what such a handler left, as the last chance.
// The innermost guard of the faulting thread that accepts the code gets it: the fault's
// context is redirected to a resume point that jumps back into RunGuarded, which returns
// with the code. Nothing is unwound: the guarded code is plain C-style code.
//
// Render parts on worker threads run under a part guard (installed as gWorkerPartGuard):
// a fault there raises the job's abort flag, ends the part and is kept as the pending part
// fault, which the product callback that started the job reports once.
#pragma once
#include <windows.h>

enum GuardKind {
    // The product callback: the fourteen fault codes of the table and the console-exit code.
    GUARD_PRODUCT_CALLBACK,
    // The whole run (WinMain): every system error code (severity error, not customer-defined).
    GUARD_HOST_RUN,
    // A render part on a worker thread: every system error code.
    GUARD_RENDER_PART,
};

typedef int (*GuardedFunction)(void *context);

// Installs the two handlers and the worker part guard once per process.
void InstallExceptionGuards();

// Runs fn(context) under a guard of the given kind. Without a fault: fn's result and
// *faultCode = 0. After a fault the guard accepted: 0 and *faultCode = the exception code.
int RunGuarded(int kind, GuardedFunction fn, void *context, DWORD *faultCode);

// Whether the product callback's guard handles a code (1) or lets the search go on (0).
int ProductGuardHandles(DWORD code);
// The text shown for a code, or null (no text: handled silently or not handled).
const char *GetExceptionText(DWORD code);
// Shows the code's text in the "Error Message" box ("%s\n\n") and returns the verdict:
// 1 handle, 0 search on. Codes without text show nothing.
int ShowExceptionMessage(EXCEPTION_POINTERS *exception);
// The exception filter of the product callback: ShowExceptionMessage's verdict.
int FilterCallbackException(EXCEPTION_POINTERS *exception);

// The first fault caught in a render part on a worker thread since the last take, or 0.
DWORD TakePendingPartFault();
void ClearPendingPartFault();
