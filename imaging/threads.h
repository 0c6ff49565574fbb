// Data-parallel jobs: a job is a function of its part number; part k of N handles the
// rows k, k + N, k + 2N, ... Parts meet between passes at the thread barrier.
#pragma once
#include <atomic>

typedef void (*ThreadJob)(int part);

// Parameters of the running job, written by the dispatching thread before the parts start.
struct ThreadJobState {
    int threadCount;
    int runParam1, runParam2;
    int jobParam0, jobParam1, jobParam2, jobParam3, jobParam4;
    int jobParam5, jobParam6, jobParam7, jobParam8, jobParam9;
    ThreadJob poolJob;
    std::atomic<int> abortFlag;
};
extern ThreadJobState gJobState;

int GetCpuCount();
void RunOnAllCpus(ThreadJob job, int useAllCpus, int runParam1, int runParam2, int useBarrier);

int CreateWorkerPool();
void RunWorkerLoop(int index);
void RunOnWorkerPool(int useThreads, int useBarrier);

int InitThreadBarrier(int n);
int WaitThreadBarrier(int step, int timeoutMs);
int FreeThreadBarrier();

// Runs fn(part, context) for parts 0..parts-1: part 0 on the calling thread, the others on
// threads parked between calls. Returns the number of parts that ran; when threads cannot be
// created it is smaller than asked, and the caller's interleave must use that count.
// decide(count, context), when given, is called with the final count before any part starts.
typedef void (*PartFunction)(int part, void *context);
int RunParts(int parts, PartFunction fn, void *context, void (*decide)(int count, void *context) = nullptr);

// Every part running on a worker thread goes through this guard when one is installed
// (the window framework installs its structured-exception guard).
typedef void (*PartGuard)(PartFunction fn, int part, void *context);
extern PartGuard gWorkerPartGuard;

// Tuning for tests and the Multi-CPU option: a processor count to report instead of the
// system's (0 = the system's), and a cap on the worker threads that may be created
// (-1 = no cap; used to exercise a failing thread creation).
void SetCpuCountOverride(int count);
void SetWorkerThreadLimit(int limit);
// Ends every parked thread (at exit, and in tests before changing the limits).
void StopWorkerThreads();
