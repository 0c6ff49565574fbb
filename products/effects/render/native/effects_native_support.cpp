// What the effects products' renderers need of the Win32 services beyond the image services'
// native stand-ins (imaging/native/native_services.cpp), for their native checks: the jobs on
// all processors and on the worker pool with the thread barrier between passes, the host's
// selection mask, the cursor, the render clock and the preview overlays (the overlays draw
// into controls; the checks leave them out). shim/ holds the two Win32 framework headers'
// stand-ins that the render drivers include.
#include "framework/pointer.h"
#include "framework/utilities.h"
#include "host/filter_record.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"
#include "products/effects/render/effects_overlays.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

FilterRecord *gFilterRecord;

int ReadMaskPixel(int x, int y) { return (x * 37 + y * 11) % 256; }

int SetCursorShape(intptr_t) { return 1; }
intptr_t GetCursorShape() { return 0; }
int StartClock() { return 1; }
int GetElapsedMs() { return 0; }

void DrawRenderOverlays(FilterState &, const EffectsRenderArea &) {}

// ------------------------------------------------------------------ barrier
// As the Win32 barrier: each part's thread takes a slot on its first wait and records the
// highest step it reached; a wait for step s returns when every slot has reached s.

static std::mutex gBarrierLock;
static std::condition_variable gBarrierMoved;
static std::vector<std::thread::id> gBarrierOwners;
static std::vector<int> gBarrierSteps;

int InitThreadBarrier(int n)
{
    if (n < 2)
        return 0;
    std::lock_guard<std::mutex> hold(gBarrierLock);
    gBarrierOwners.assign(n, std::thread::id());
    gBarrierSteps.assign(n, -1);
    return 1;
}

int FreeThreadBarrier()
{
    std::lock_guard<std::mutex> hold(gBarrierLock);
    gBarrierOwners.clear();
    gBarrierSteps.clear();
    return 1;
}

int WaitThreadBarrier(int step, int)
{
    std::unique_lock<std::mutex> hold(gBarrierLock);
    const size_t n = gBarrierOwners.size();
    if (n < 2)
        return 0;
    size_t mine = n;
    for (size_t i = 0; i < n && mine == n; i++)
        if (gBarrierOwners[i] == std::this_thread::get_id() || gBarrierOwners[i] == std::thread::id())
            mine = i;
    if (mine == n)
        return 0;
    gBarrierOwners[mine] = std::this_thread::get_id();
    gBarrierSteps[mine] = step;
    gBarrierMoved.notify_all();
    gBarrierMoved.wait(hold, [&] {
        if (gJobState.abortFlag.load())
            return true;
        for (size_t i = 0; i < gBarrierSteps.size(); i++)
            if (gBarrierSteps[i] < step)
                return false;
        return true;
    });
    return gJobState.abortFlag.load() ? 0 : 1;
}

// ------------------------------------------------------------------ jobs

struct NativeJob {
    ThreadJob job;
    int useBarrier;
};

static void RunNativePart(int part, void *context) { ((NativeJob *)context)->job(part); }

static void DecideNativeParts(int count, void *context)
{
    gJobState.threadCount = count;
    if (((NativeJob *)context)->useBarrier && count > 1)
        InitThreadBarrier(count);
}

static void RunJob(ThreadJob job, int parts, int useBarrier)
{
    gJobState.threadCount = parts;
    if (parts < 2) {
        job(0);
        return;
    }
    NativeJob call = {job, useBarrier};
    RunParts(parts, RunNativePart, &call, DecideNativeParts);
    if (useBarrier)
        FreeThreadBarrier();
}

void RunOnAllCpus(ThreadJob job, int useAllCpus, int runParam1, int runParam2, int useBarrier)
{
    gJobState.runParam1 = runParam1;
    gJobState.runParam2 = runParam2;
    RunJob(job, useAllCpus ? GetCpuCount() : 1, useBarrier);
}

void RunOnWorkerPool(int useThreads, int useBarrier)
{
    RunJob(gJobState.poolJob, useThreads ? GetCpuCount() : 1, useBarrier);
}
