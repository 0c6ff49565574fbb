/*
 * Runs small counting jobs through the thread dispatcher and checks that each part runs exactly
 * once, on the expected thread, and that barriers hold and release as they should. The jobs are
 * plain functions that receive little more than a part number, so they leave their results in
 * global atomic counters, which the test reads after the dispatch call returns. Processor count
 * and thread limit are set before a dispatch to force a given number of parts on any machine. The
 * fixture clears the counters before each test and puts the dispatcher's settings back afterwards.
 */
#include <gtest/gtest.h>
#include "imaging/threads.h"

#include <windows.h>
#include <atomic>
#include <set>
#include <vector>

namespace {

// 101 is not divisible by any of the part counts used above 1, so the parts get unequal shares and
// a mistake at the tail shows.
const int kRows = 101;
std::atomic<int> gRowHits[kRows];
std::atomic<int> gPartRuns[64];
std::atomic<DWORD> gPartThread[64];
std::atomic<int> gBarrierResults[64];

void ClearCounters()
{
    for (auto &r : gRowHits) r = 0;
    for (auto &p : gPartRuns) p = 0;
    for (auto &t : gPartThread) t = 0;
    // -1 means the part never got back from a wait, as the tests expect only 0 or 1 from one.
    for (auto &b : gBarrierResults) b = -1;
    gJobState.abortFlag = 0;
}

// Part k takes rows k, k + threadCount, k + 2 * threadCount and so on; with 4 parts, part 1 does
// 1, 5, ..., 97. Rows are covered once only if threadCount equals the number of parts that really
// run.
void RowJob(int part)
{
    gPartRuns[part]++;
    gPartThread[part] = GetCurrentThreadId();
    for (int y = part; y < kRows; y += gJobState.threadCount)
        gRowHits[y]++;
}

// A count of 0 points to a part that didn't run, 2 to parts that overlap. The assertion leaves
// only this helper, so the calling test goes on.
void ExpectEveryRowOnce()
{
    for (int y = 0; y < kRows; y++)
        ASSERT_EQ(gRowHits[y].load(), 1) << "row " << y;
}

struct ThreadsTest : ::testing::Test {
    void SetUp() override { ClearCounters(); }
    void TearDown() override
    {
        // Threads and settings outlive a test; without this, a limit of 2 or a forced processor
        // count would carry over into the next one.
        StopWorkerThreads();
        SetCpuCountOverride(0);
        SetWorkerThreadLimit(-1);
        gJobState.abortFlag = 0;
    }
};

TEST_F(ThreadsTest, OneProcessorRunsOnePartOnTheCaller)
{
    // The arguments after the job are the multi-processor switch, two values passed on in
    // gJobState, and the request for a barrier.
    SetCpuCountOverride(1);
    RunOnAllCpus(RowJob, 1, 7, 8, 1);
    EXPECT_EQ(gJobState.threadCount, 1);
    EXPECT_EQ(gJobState.runParam1, 7);
    EXPECT_EQ(gJobState.runParam2, 8);
    EXPECT_EQ(gPartRuns[0].load(), 1);
    EXPECT_EQ(gPartThread[0].load(), GetCurrentThreadId());
    EXPECT_EQ(WaitThreadBarrier(0, -1), 0);   // no barrier was made
    ExpectEveryRowOnce();
}

TEST_F(ThreadsTest, MultiCpuOffRunsOnePart)
{
    // Four processors are offered, so the single part below is due to the switch alone.
    SetCpuCountOverride(4);
    RunOnAllCpus(RowJob, 0, 0, 0, 0);
    EXPECT_EQ(gJobState.threadCount, 1);
    EXPECT_EQ(gPartRuns[1].load(), 0);
    ExpectEveryRowOnce();
}

TEST_F(ThreadsTest, EveryPartRunsOnceWithInterleavedRows)
{
    // The rising counts make each round need more threads than the one before left parked.
    for (int n : {2, 7, 16, 24}) {
        SCOPED_TRACE(n);
        ClearCounters();
        SetCpuCountOverride(n);
        RunOnAllCpus(RowJob, 1, 0, 0, 0);
        EXPECT_EQ(gJobState.threadCount, n);
        for (int k = 0; k < n; k++) EXPECT_EQ(gPartRuns[k].load(), 1) << "part " << k;
        // One past the last part: no extra part may be started.
        EXPECT_EQ(gPartRuns[n].load(), 0);
        EXPECT_EQ(gPartThread[0].load(), GetCurrentThreadId());
        std::set<DWORD> ids;
        for (int k = 0; k < n; k++) ids.insert(gPartThread[k]);
        // As many different ids as parts: no thread ran two of them.
        EXPECT_EQ((int)ids.size(), n);
        ExpectEveryRowOnce();
    }
}

TEST_F(ThreadsTest, ConsecutiveJobsReuseParkedThreads)
{
    SetCpuCountOverride(4);
    RunOnAllCpus(RowJob, 1, 0, 0, 0);
    DWORD first = gPartThread[3];
    ClearCounters();
    RunOnAllCpus(RowJob, 1, 0, 0, 0);
    // Part 3 lands on the same thread again, which shows that threads are kept and that the part
    // number decides which one is used.
    EXPECT_EQ(gPartThread[3].load(), first);
    ExpectEveryRowOnce();
}

void CountPart(int part, void *) { gPartRuns[part]++; }

// Short and long calls in turn: a thread that one call leaves out wakes late for it while the
// next call is being dispatched, and must still run its part of that next call exactly once.
TEST_F(ThreadsTest, ShortAndLongCallsInTurnRunEachPartOnce)
{
    for (int i = 0; i < 3000; i++) {
        // The calls go 16, 2, 3, 16, 2, 3, so 13 or more parts drop out and come back each round.
        const int n = i % 3 == 0 ? 16 : 1 + i % 3;
        for (auto &p : gPartRuns) p = 0;
        ASSERT_EQ(RunParts(n, CountPart, nullptr), n);
        // Index 16 is never a valid part, and indices from n up must stay 0, which catches a
        // thread that runs a part left over from the longer call.
        for (int k = 0; k < 17; k++)
            ASSERT_EQ(gPartRuns[k].load(), k < n ? 1 : 0) << "call " << i << " of " << n << " parts, part " << k;
    }
}

std::atomic<int> gArrived[2];
std::atomic<int> gEarlyPass;

// Each part counts itself in before it waits, so after the wait the count must equal threadCount;
// anything less means the barrier let it through early. Each step has its own counter, because a
// fast part may already arrive at step 1 while a slow one is still checking step 0.
void BarrierJob(int part)
{
    for (int step = 0; step < 2; step++) {
        // stagger the parts so that some wait long for the last one
        Sleep(part * 15);
        gArrived[step]++;
        int r = WaitThreadBarrier(step, -1);
        // The second step overwrites the first, so the tests see the result of the last wait.
        gBarrierResults[part] = r;
        if (gArrived[step].load() != gJobState.threadCount)
            gEarlyPass++;
    }
}

TEST_F(ThreadsTest, BarrierHoldsPartsUntilTheLastArrives)
{
    SetCpuCountOverride(4);
    gArrived[0] = gArrived[1] = 0;
    gEarlyPass = 0;
    RunOnAllCpus(BarrierJob, 1, 0, 0, 1);
    EXPECT_EQ(gEarlyPass.load(), 0);
    for (int k = 0; k < 4; k++) EXPECT_EQ(gBarrierResults[k].load(), 1);
    EXPECT_EQ(WaitThreadBarrier(0, -1), 0);   // freed after the job
}

// The pause gives the other parts time to be inside the wait when the flag goes up. They wait
// without a time limit, so only the flag can let them go.
void AbortJob(int part)
{
    if (part == 0) {
        Sleep(100);
        gJobState.abortFlag = 1;   // part 0 never reaches the barrier
        return;
    }
    gBarrierResults[part] = WaitThreadBarrier(0, -1);
}

TEST_F(ThreadsTest, AbortReleasesWaitingParts)
{
    SetCpuCountOverride(4);
    RunOnAllCpus(AbortJob, 1, 0, 0, 1);
    // 0 differs from the initial -1, so the wait did return. Part 0 is left out because it stores
    // nothing.
    for (int k = 1; k < 4; k++) EXPECT_EQ(gBarrierResults[k].load(), 0);
}

TEST_F(ThreadsTest, BarrierTimeoutAndMissingBarrier)
{
    EXPECT_EQ(WaitThreadBarrier(0, -1), 0);
    // A barrier for a single part is refused, as there is nobody to wait for.
    EXPECT_EQ(InitThreadBarrier(1), 0);
    ASSERT_EQ(InitThreadBarrier(2), 1);
    EXPECT_EQ(WaitThreadBarrier(0, 30), 0);   // the second part never comes
    // Made by hand and not by RunOnAllCpus, so it has to be freed by hand.
    FreeThreadBarrier();
}

TEST_F(ThreadsTest, FailedThreadCreationStillCoversEveryRow)
{
    // Parked threads from earlier would otherwise count as available and hide the limit.
    StopWorkerThreads();
    SetWorkerThreadLimit(2);
    SetCpuCountOverride(8);
    gArrived[0] = gArrived[1] = 0;
    gEarlyPass = 0;
    RunOnAllCpus(RowJob, 1, 0, 0, 0);
    // Two workers and the caller make 3 parts, not 8. The rows must be dealt out by 3 as well:
    // with a step of 8, rows 3 to 7 would be left undone.
    EXPECT_EQ(gJobState.threadCount, 3);
    ExpectEveryRowOnce();
    // a barrier job with too few threads does not wait for parts that never started
    RunOnAllCpus(BarrierJob, 1, 0, 0, 1);
    EXPECT_EQ(gEarlyPass.load(), 0);
    for (int k = 0; k < 3; k++) EXPECT_EQ(gBarrierResults[k].load(), 1);
}

void PoolJob(int part) { RowJob(part); }

TEST_F(ThreadsTest, WorkerPoolRunsEachPartOncePerRunOnTheSameThreads)
{
    SetCpuCountOverride(5);
    // Five processors need four extra threads, as the caller makes the fifth.
    EXPECT_EQ(CreateWorkerPool(), 4);
    // RunOnWorkerPool takes no function, so the job must be stored here before the first run.
    gJobState.poolJob = PoolJob;
    RunOnWorkerPool(1, 0);
    EXPECT_EQ(gJobState.threadCount, 5);
    std::vector<DWORD> first;
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(gPartRuns[k].load(), 1);
        first.push_back(gPartThread[k]);
    }
    ExpectEveryRowOnce();
    ClearCounters();
    RunOnWorkerPool(1, 0);
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(gPartRuns[k].load(), 1);
        // The thread is compared part by part, so two workers that swapped parts would fail too.
        EXPECT_EQ(gPartThread[k].load(), first[k]);
    }
    ExpectEveryRowOnce();
    // without threads the job runs once on the caller
    ClearCounters();
    RunOnWorkerPool(0, 0);
    EXPECT_EQ(gJobState.threadCount, 1);
    EXPECT_EQ(gPartRuns[0].load(), 1);
    ExpectEveryRowOnce();
}

// Shared by inner parts that may run at the same moment, hence the atomic.
struct Nested {
    std::atomic<int> inner{0};
};

void InnerPart(int, void *ctx) { ((Nested *)ctx)->inner++; }
// Dispatches from inside a part. If the inner call waited for threads that the outer parts hold,
// the test would hang.
void OuterPart(int, void *ctx) { RunParts(3, InnerPart, ctx); }

TEST_F(ThreadsTest, PartsMayDispatchNestedJobs)
{
    Nested n;
    EXPECT_EQ(RunParts(4, OuterPart, &n), 4);
    // 4 outer parts times 3 inner ones. The count is complete here only because RunParts returns
    // after all its parts are done, which also keeps the local n valid for them.
    EXPECT_EQ(n.inner.load(), 12);
}

} // namespace
