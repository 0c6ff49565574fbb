#include <gtest/gtest.h>
#include "framework/exception_guard.h"
#include "imaging/threads.h"

#include <string.h>
#include <windows.h>

namespace {

volatile int gZero = 0;
int *volatile gNullPointer = nullptr;
volatile int gSink;

int DivideByZero(void *)
{
    gSink = 100 / gZero;
    return 7;
}

int WriteThroughNull(void *)
{
    *gNullPointer = 1;
    return 7;
}

int ReturnSeven(void *)
{
    return 7;
}

int RaiseInPageError(void *)
{
    RaiseException(0xC0000006, 0, 0, nullptr);
    return 7;
}

// An access violation inside a system library (the C runtime's memcpy).
int CopyFromNull(void *)
{
    void *(*volatile copy)(void *, const void *, size_t) = memcpy;
    char buffer[16];
    copy(buffer, gNullPointer, sizeof buffer);
    gSink = buffer[0];
    return 7;
}

// A system function that probes a bad pointer under its own handler: nothing to report.
int ProbeBadPointer(void *)
{
    return lstrlenA((const char *)gNullPointer + 16) == 0 ? 7 : 8;
}

TEST(ExceptionGuardTest, CatchesARealDivideByZeroAndAccessViolation)
{
    DWORD code = 1;
    EXPECT_EQ(RunGuarded(GUARD_PRODUCT_CALLBACK, DivideByZero, nullptr, &code), 0);
    EXPECT_EQ(code, 0xC0000094u);
    EXPECT_EQ(RunGuarded(GUARD_PRODUCT_CALLBACK, WriteThroughNull, nullptr, &code), 0);
    EXPECT_EQ(code, 0xC0000005u);
    // the thread goes on normally and can fault again
    EXPECT_EQ(RunGuarded(GUARD_PRODUCT_CALLBACK, ReturnSeven, nullptr, &code), 7);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(RunGuarded(GUARD_PRODUCT_CALLBACK, DivideByZero, nullptr, &code), 0);
    EXPECT_EQ(code, 0xC0000094u);
}

TEST(ExceptionGuardTest, FaultInsideSystemCodeIsCaughtAtLastChance)
{
    DWORD code = 0;
    EXPECT_EQ(RunGuarded(GUARD_PRODUCT_CALLBACK, CopyFromNull, nullptr, &code), 0);
    EXPECT_EQ(code, 0xC0000005u);
}

TEST(ExceptionGuardTest, SystemCodeKeepsItsOwnHandling)
{
    DWORD code = 1;
    EXPECT_EQ(RunGuarded(GUARD_PRODUCT_CALLBACK, ProbeBadPointer, nullptr, &code), 7);
    EXPECT_EQ(code, 0u);
}

struct Nested {
    DWORD innerCode = 1;
    int innerResult = -1;
};

int InnerProductGuardAroundInPageError(void *context)
{
    Nested *n = (Nested *)context;
    n->innerResult = RunGuarded(GUARD_PRODUCT_CALLBACK, RaiseInPageError, nullptr, &n->innerCode);
    return 5;   // not reached: the inner guard lets the code through
}

TEST(ExceptionGuardTest, CodesTheProductGuardDoesNotHandleReachTheOuterGuard)
{
    Nested n;
    DWORD outer = 0;
    EXPECT_EQ(RunGuarded(GUARD_HOST_RUN, InnerProductGuardAroundInPageError, &n, &outer), 0);
    EXPECT_EQ(outer, 0xC0000006u);
    EXPECT_EQ(n.innerResult, -1);
    // after the outer guard took it, guards work again on this thread
    DWORD code = 1;
    EXPECT_EQ(RunGuarded(GUARD_PRODUCT_CALLBACK, ReturnSeven, nullptr, &code), 7);
}

TEST(ExceptionGuardTest, ProductGuardVerdictsAndTexts)
{
    EXPECT_STREQ(GetExceptionText(0xC0000094), "Integer (zero-)divide error!");
    EXPECT_STREQ(GetExceptionText(0xC0000005), "Memory access violation!");
    EXPECT_STREQ(GetExceptionText(0xC00000FD), "Stack overflow!");
    EXPECT_EQ(GetExceptionText(0xC000013A), nullptr);
    EXPECT_EQ(ProductGuardHandles(0xC000013A), 1);   // handled without a message
    EXPECT_EQ(ProductGuardHandles(0xC0000006), 0);
    EXPECT_EQ(ProductGuardHandles(0xC0000090), 1);
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = 0xC0000006;
    EXCEPTION_POINTERS pointers = {&record, nullptr};
    EXPECT_EQ(ShowExceptionMessage(&pointers), 0);   // no text, no box, search on
}

void FaultingPart(int part, void *)
{
    if (part == 2)
        gSink = 100 / gZero;
    else if (part == 1)
        *gNullPointer = 1;
}

TEST(ExceptionGuardTest, WorkerPartFaultRaisesTheAbortFlagAndIsKeptOnce)
{
    InstallExceptionGuards();
    SetCpuCountOverride(4);
    gJobState.abortFlag = 0;
    ClearPendingPartFault();
    int ran = RunParts(4, FaultingPart, nullptr);
    ASSERT_EQ(ran, 4);
    EXPECT_EQ(gJobState.abortFlag.load(), 1);
    DWORD first = TakePendingPartFault();
    EXPECT_TRUE(first == 0xC0000094u || first == 0xC0000005u) << std::hex << first;
    EXPECT_EQ(TakePendingPartFault(), 0u);   // taken once
    // the worker threads survive and serve the next job
    gJobState.abortFlag = 0;
    EXPECT_EQ(RunParts(4, [](int, void *) {}, nullptr), 4);
    EXPECT_EQ(TakePendingPartFault(), 0u);
    StopWorkerThreads();
    SetCpuCountOverride(0);
}

} // namespace
