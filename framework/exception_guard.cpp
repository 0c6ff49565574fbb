#include "framework/exception_guard.h"
#include "framework/messages.h"
#include "imaging/threads.h"

#include <float.h>
#include <string.h>

namespace {

struct GuardFrame {
    void *jump[5];          // __builtin_setjmp buffer
    int kind;
    GuardFrame *previous;   // the enclosing guard of the same thread
    DWORD code;             // the caught exception's code
};

DWORD gGuardTls = TLS_OUT_OF_INDEXES;
uintptr_t gModuleStart, gModuleEnd;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter;
volatile LONG gPendingPartFault;

struct ExceptionName {
    DWORD code;
    const char *text;
};

const ExceptionName kExceptionNames[] = {
    {0xC0000005, "Memory access violation!"},
    {0xC000001D, "Illegal instruction!"},
    {0xC000008C, "Array bounds exceeded!"},
    {0xC000008D, "Floating-point denormal operand!"},
    {0xC000008E, "Floating-point divide by zero!"},
    {0xC000008F, "Floating-point inexact result!"},
    {0xC0000090, "Floating-point invalid operation!"},
    {0xC0000091, "Floating-point overflow!"},
    {0xC0000092, "Floating-point stack overflow!"},
    {0xC0000093, "Floating-point underflow!"},
    {0xC0000094, "Integer (zero-)divide error!"},
    {0xC0000095, "Integer overflow!"},
    {0xC0000096, "Privileged instruction!"},
    {0xC00000FD, "Stack overflow!"},
};
const DWORD kControlCExit = 0xC000013A;   // handled without a message

bool IsSystemErrorCode(DWORD code)
{
    return (code & 0xF0000000) == 0xC0000000;
}

bool IsFloatingPointCode(DWORD code)
{
    return code >= 0xC000008D && code <= 0xC0000093;
}

bool Accepts(int kind, DWORD code)
{
    if (kind == GUARD_PRODUCT_CALLBACK)
        return ProductGuardHandles(code) != 0;
    return IsSystemErrorCode(code);
}

GuardFrame *CurrentGuard()
{
    return gGuardTls == TLS_OUT_OF_INDEXES ? nullptr : (GuardFrame *)TlsGetValue(gGuardTls);
}

GuardFrame *AcceptingGuard(DWORD code)
{
    GuardFrame *guard = CurrentGuard();
    while (guard && !Accepts(guard->kind, code))
        guard = guard->previous;
    return guard;
}

// Entered in place of the faulting instruction, on the faulting thread's stack below the
// fault; jumps back into the guard's RunGuarded.
__attribute__((noinline, noreturn, used)) void ResumeAtGuard(GuardFrame *guard)
{
    __builtin_longjmp(guard->jump, 1);
}

LONG CatchInGuard(EXCEPTION_POINTERS *e)
{
    DWORD code = e->ExceptionRecord->ExceptionCode;
    GuardFrame *guard = AcceptingGuard(code);
    if (!guard)
        return EXCEPTION_CONTINUE_SEARCH;
    guard->code = code;
    if (e->ExceptionRecord->ExceptionFlags & EXCEPTION_NONCONTINUABLE)
        ResumeAtGuard(guard);   // cannot continue into the resume point: leave the dispatcher
    CONTEXT *c = e->ContextRecord;
    // A call frame just below the faulting stack pointer, 16-byte aligned as after a call.
    c->Rsp = (c->Rsp & ~(DWORD64)15) - 8;
    c->Rcx = (DWORD64)guard;
    c->Rip = (DWORD64)(void *)&ResumeAtGuard;
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Whether system code around the fault has a handler of its own that may take the
// exception (it then gets it first, as it would with __try/__except). The frames from the
// fault up to the first frame of this program's own code are looked at: functions whose
// unwind data names an exception handler, and frames registered on the thread's exception
// list within that part of the stack.
bool SystemHandlerMayTakeIt(EXCEPTION_POINTERS *e, GuardFrame *guard)
{
    const uintptr_t faultStack = (uintptr_t)e->ContextRecord->Rsp;
    uintptr_t limit = (uintptr_t)guard;
    CONTEXT c = *e->ContextRecord;
    for (int depth = 0; depth < 128; depth++) {
        DWORD64 pc = c.Rip;
        if (!pc || c.Rsp >= limit || c.Rsp < faultStack)
            break;
        if (pc >= gModuleStart && pc < gModuleEnd) {
            limit = (uintptr_t)c.Rsp;   // this program's code: system code ends below here
            break;
        }
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(pc, &imageBase, nullptr);
        if (!function) {
            c.Rip = *(DWORD64 *)c.Rsp;   // a leaf function: the return address is on top
            c.Rsp += 8;
            continue;
        }
        PVOID handlerData = nullptr;
        DWORD64 establisher = 0;
        if (RtlVirtualUnwind(UNW_FLAG_EHANDLER, imageBase, pc, function, &c, &handlerData, &establisher,
                             nullptr))
            return true;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"   // the TEB is read through the gs segment
    NT_TIB *tib = (NT_TIB *)NtCurrentTeb();
#pragma GCC diagnostic pop
    int count = 0;
    for (EXCEPTION_REGISTRATION_RECORD *r = tib->ExceptionList;
         r && r != (EXCEPTION_REGISTRATION_RECORD *)-1 && count < 256; r = r->Next, count++) {
        uintptr_t at = (uintptr_t)r;
        if (at >= faultStack && at < limit)
            return true;
    }
    return false;
}

LONG CALLBACK FirstChanceHandler(EXCEPTION_POINTERS *e)
{
    GuardFrame *guard = AcceptingGuard(e->ExceptionRecord->ExceptionCode);
    if (!guard || SystemHandlerMayTakeIt(e, guard))
        return EXCEPTION_CONTINUE_SEARCH;   // the last-chance filter takes it when nobody does
    return CatchInGuard(e);
}

LONG WINAPI LastChanceFilter(EXCEPTION_POINTERS *e)
{
    if (CurrentGuard() && CatchInGuard(e) == EXCEPTION_CONTINUE_EXECUTION)
        return EXCEPTION_CONTINUE_EXECUTION;
    return gPreviousFilter ? gPreviousFilter(e) : EXCEPTION_CONTINUE_SEARCH;
}

struct PartCall {
    PartFunction fn;
    int part;
    void *context;
};

int CallPart(void *context)
{
    PartCall *call = (PartCall *)context;
    call->fn(call->part, call->context);
    return 0;
}

void GuardWorkerPart(PartFunction fn, int part, void *context)
{
    PartCall call = {fn, part, context};
    DWORD code = 0;
    RunGuarded(GUARD_RENDER_PART, CallPart, &call, &code);
    if (code) {
        InterlockedCompareExchange(&gPendingPartFault, (LONG)code, 0);
        gJobState.abortFlag = 1;
    }
}

BOOL CALLBACK InstallOnce(PINIT_ONCE, PVOID, PVOID *)
{
    gGuardTls = TlsAlloc();
    HMODULE module = GetModuleHandleA(nullptr);
    IMAGE_DOS_HEADER *dos = (IMAGE_DOS_HEADER *)module;
    IMAGE_NT_HEADERS *nt = (IMAGE_NT_HEADERS *)((char *)module + dos->e_lfanew);
    gModuleStart = (uintptr_t)module;
    gModuleEnd = gModuleStart + nt->OptionalHeader.SizeOfImage;
    AddVectoredExceptionHandler(1, FirstChanceHandler);
    gPreviousFilter = SetUnhandledExceptionFilter(LastChanceFilter);
    gWorkerPartGuard = GuardWorkerPart;
    return TRUE;
}

} // namespace

void InstallExceptionGuards()
{
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    InitOnceExecuteOnce(&once, InstallOnce, nullptr, nullptr);
}

__attribute__((noinline)) int RunGuarded(int kind, GuardedFunction fn, void *context, DWORD *faultCode)
{
    InstallExceptionGuards();
    GuardFrame frame;
    frame.kind = kind;
    frame.previous = CurrentGuard();
    frame.code = 0;
    GuardFrame *volatile self = &frame;
    DWORD *volatile codeOut = faultCode;
    if (__builtin_setjmp(frame.jump)) {
        GuardFrame *g = self;
        TlsSetValue(gGuardTls, g->previous);   // guards inside this one are gone
        if (IsFloatingPointCode(g->code)) {
            _clearfp();
            _fpreset();
        }
        if (codeOut)
            *codeOut = g->code;
        return 0;
    }
    TlsSetValue(gGuardTls, &frame);
    int result = fn(context);
    TlsSetValue(gGuardTls, frame.previous);
    if (faultCode)
        *faultCode = 0;
    return result;
}

int ProductGuardHandles(DWORD code)
{
    return code == kControlCExit || GetExceptionText(code) != nullptr;
}

const char *GetExceptionText(DWORD code)
{
    for (const ExceptionName &n : kExceptionNames)
        if (n.code == code)
            return n.text;
    return nullptr;
}

int ShowExceptionMessage(EXCEPTION_POINTERS *exception)
{
    DWORD code = exception->ExceptionRecord->ExceptionCode;
    const char *text = GetExceptionText(code);
    if (text)
        ShowMessageBox(MB_ICONERROR | MB_OK, "Error Message", "%s\n\n", text);
    return ProductGuardHandles(code);
}

int FilterCallbackException(EXCEPTION_POINTERS *exception)
{
    return ShowExceptionMessage(exception);
}

DWORD TakePendingPartFault()
{
    return (DWORD)InterlockedExchange(&gPendingPartFault, 0);
}

void ClearPendingPartFault()
{
    InterlockedExchange(&gPendingPartFault, 0);
}
