#include "imaging/threads.h"
#include "imaging/random.h"

#include <windows.h>
#include <stdlib.h>
#include <deque>
#include <vector>

ThreadJobState gJobState;
PartGuard gWorkerPartGuard;

static int gCpuOverride;
static int gThreadLimit = -1;
static std::atomic<int> gThreadsCreated{0};

int GetCpuCount()
{
    if (gCpuOverride > 0)
        return gCpuOverride;
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    return si.dwNumberOfProcessors > 0 ? (int)si.dwNumberOfProcessors : 1;
}

void SetCpuCountOverride(int count) { gCpuOverride = count; }
void SetWorkerThreadLimit(int limit) { gThreadLimit = limit; }

// ------------------------------------------------------------------ parked threads
// A crew is a set of threads kept between calls. After a part, a thread spins briefly on
// the crew's call counter (jobs of one render follow each other closely), then parks on
// its own start event. A dispatch thus costs no kernel call while the threads are warm
// and one event signal per parked thread otherwise. Threads are created on first need.
// A crew serves one call at a time; a call made while it is busy (a part dispatching a
// nested job) gets a crew of its own for that call.

#include <intrin.h>

// Polling before parking: a short busy spin, then rounds that give the processor away
// (with every processor polling, a pure spin starves the threads the job waits for).
static const int kBusySpins = 256;
static const int kSpinRounds = 4000;

static inline void PollPause(int round)
{
    if (round < kBusySpins)
        _mm_pause();
    else
        SwitchToThread();
}

struct CrewThread {
    HANDLE thread = nullptr;
    HANDLE start = nullptr;
    std::atomic<int> parked{0};
    int part = 0;
};

struct Crew {
    std::deque<CrewThread> threads;    // threads[k - 1] serves part k; slots never move
    std::atomic<int> busy{0};
    // The dispatch word: the call counter in the high half (a change starts the parts) and
    // the number of parts of that call in the low half. One word, so that a thread waking
    // late never pairs one call's number with another call's part count: read apart, a
    // thread not wanted by a short call could see the next call's count and then run its
    // part a second time when it noticed that next call.
    std::atomic<uint64_t> dispatch{0};
    std::atomic<int> remaining{0};     // parts of the current call still running
    std::atomic<int> callerWaiting{0};
    HANDLE finished = nullptr;         // signalled by the last part when the caller parked
    PartFunction fn = nullptr;
    void *context = nullptr;
    std::atomic<bool> quit{false};
};

static inline uint32_t CallOf(uint64_t dispatch) { return (uint32_t)(dispatch >> 32); }
static inline int PartsOf(uint64_t dispatch) { return (int)(uint32_t)dispatch; }

struct CrewStart {
    Crew *crew;
    CrewThread *slot;
    uint32_t seen;   // the call counter when the thread was made: the next call is its first
};

static DWORD WINAPI CrewThreadMain(LPVOID arg)
{
    CrewStart cs = *(CrewStart *)arg;
    free(arg);
    Crew &crew = *cs.crew;
    CrewThread &me = *cs.slot;
    uint32_t seen = cs.seen;
    for (;;) {
        int spins = 0;
        while (CallOf(crew.dispatch.load()) == seen && !crew.quit.load()) {
            if (spins < kSpinRounds) {
                PollPause(spins++);
                continue;
            }
            me.parked = 1;
            if (CallOf(crew.dispatch.load()) == seen && !crew.quit.load())
                WaitForSingleObject(me.start, INFINITE);
            me.parked = 0;
        }
        if (crew.quit.load())
            break;
        const uint64_t d = crew.dispatch.load();
        seen = CallOf(d);
        if (me.part < PartsOf(d)) {
            if (gWorkerPartGuard)
                gWorkerPartGuard(crew.fn, me.part, crew.context);
            else
                crew.fn(me.part, crew.context);
            if (crew.remaining.fetch_sub(1) == 1 && crew.callerWaiting.load())
                SetEvent(crew.finished);
        }
    }
    return 0;
}

// Makes sure threads for parts 1..parts-1 exist; returns how many parts can run.
static int ReserveCrew(Crew &crew, int parts)
{
    if (!crew.finished && !(crew.finished = CreateEventA(nullptr, FALSE, FALSE, nullptr)))
        return 1;
    while ((int)crew.threads.size() < parts - 1) {
        if (gThreadLimit >= 0 && gThreadsCreated.load() >= gThreadLimit)
            break;
        HANDLE start = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        CrewStart *cs = (CrewStart *)malloc(sizeof(CrewStart));
        if (start && cs) {
            crew.threads.emplace_back();
            CrewThread &t = crew.threads.back();
            t.part = (int)crew.threads.size();
            t.start = start;
            *cs = {&crew, &t, CallOf(crew.dispatch.load())};
            t.thread = CreateThread(nullptr, 0, CrewThreadMain, cs, 0, nullptr);
            if (t.thread) {
                gThreadsCreated++;
                continue;
            }
            crew.threads.pop_back();
        }
        free(cs);
        if (start) CloseHandle(start);
        break;
    }
    int n = (int)crew.threads.size() + 1;
    return n < parts ? n : parts;
}

// Part 0 runs on the dispatching thread under the same guard as the other parts, so a fault
// in it ends that part and leaves the crew's bookkeeping intact for the next call.
static void RunPartHere(PartFunction fn, void *context)
{
    if (gWorkerPartGuard)
        gWorkerPartGuard(fn, 0, context);
    else
        fn(0, context);
}

static void RunCrew(Crew &crew, int parts, PartFunction fn, void *context)
{
    crew.fn = fn;
    crew.context = context;
    crew.remaining = parts - 1;
    crew.callerWaiting = 0;
    crew.dispatch = ((uint64_t)(CallOf(crew.dispatch.load()) + 1) << 32) | (uint32_t)parts;
    for (int k = 1; k < parts; k++)
        if (crew.threads[k - 1].parked.load())
            SetEvent(crew.threads[k - 1].start);
    RunPartHere(fn, context);
    for (int spins = 0; crew.remaining.load() != 0; spins++) {
        if (spins < kSpinRounds) {
            PollPause(spins);
            continue;
        }
        crew.callerWaiting = 1;
        while (crew.remaining.load() != 0)
            WaitForSingleObject(crew.finished, 50);
    }
}

static void StopCrew(Crew &crew)
{
    crew.quit = true;
    for (CrewThread &t : crew.threads) {
        SetEvent(t.start);
        WaitForSingleObject(t.thread, INFINITE);
        CloseHandle(t.thread);
        CloseHandle(t.start);
        gThreadsCreated--;
    }
    crew.threads.clear();
    crew.quit = false;
}
static Crew *NewCrew() { return new Crew; }

static Crew *gMainCrew;   // RunOnAllCpus and RunParts
static Crew *gPoolCrew;   // the worker pool

// Crews for calls made while the shared crew is busy (a part of a running job that runs a
// blur or the equalisation on threads of its own). They are parked between such calls, so a
// nested call costs no thread creation after the first; a few are kept, the rest stopped.
static const size_t kMaxSpareCrews = 4;
static std::atomic<int> gSpareLock{0};
static std::vector<Crew *> gSpareCrews;

static void LockSpares()
{
    while (gSpareLock.exchange(1)) SwitchToThread();
}

static void DeleteCrew(Crew *crew)
{
    StopCrew(*crew);
    if (crew->finished) CloseHandle(crew->finished);
    delete crew;
}

static Crew *TakeSpareCrew()
{
    LockSpares();
    Crew *crew = nullptr;
    if (!gSpareCrews.empty()) {
        crew = gSpareCrews.back();
        gSpareCrews.pop_back();
    }
    gSpareLock = 0;
    return crew ? crew : NewCrew();
}

static void ReturnSpareCrew(Crew *crew)
{
    LockSpares();
    bool kept = gSpareCrews.size() < kMaxSpareCrews;
    if (kept) gSpareCrews.push_back(crew);
    gSpareLock = 0;
    if (!kept) DeleteCrew(crew);
}

static int RunOnCrew(Crew *&shared, int parts, PartFunction fn, void *context,
                     void (*decide)(int, void *))
{
    if (parts > 1024) parts = 1024;
    if (!shared) shared = NewCrew();
    Crew *crew = shared;
    bool own = false;
    if (crew->busy.exchange(1)) {
        crew = TakeSpareCrew();
        crew->busy = 1;
        own = true;
    }
    int n = parts > 1 ? ReserveCrew(*crew, parts) : 1;
    if (decide) decide(n, context);
    if (n > 1)
        RunCrew(*crew, n, fn, context);
    else
        RunPartHere(fn, context);
    crew->busy = 0;
    if (own) ReturnSpareCrew(crew);
    return n;
}

int RunParts(int parts, PartFunction fn, void *context, void (*decide)(int, void *))
{
    return RunOnCrew(gMainCrew, parts, fn, context, decide);
}

void StopWorkerThreads()
{
    if (gMainCrew) StopCrew(*gMainCrew);
    if (gPoolCrew) StopCrew(*gPoolCrew);
    LockSpares();
    std::vector<Crew *> spares;
    spares.swap(gSpareCrews);
    gSpareLock = 0;
    for (Crew *crew : spares) DeleteCrew(crew);
}

// ------------------------------------------------------------------ RunOnAllCpus

struct JobCall {
    ThreadJob job;
    int useBarrier;
};

// Parts 1..N-1 run on threads kept from earlier calls; each starts with the random state of
// a new thread, as a thread created for the call would.
static void RunJobPart(int part, void *context)
{
    if (part != 0)
        SeedRandom(1);
    ((JobCall *)context)->job(part);
}

static void DecideJobParts(int count, void *context)
{
    gJobState.threadCount = count;
    if (((JobCall *)context)->useBarrier && count > 1)
        InitThreadBarrier(count);
}

void RunOnAllCpus(ThreadJob job, int useAllCpus, int runParam1, int runParam2, int useBarrier)
{
    int n = useAllCpus ? GetCpuCount() : 1;
    gJobState.threadCount = n;
    gJobState.runParam1 = runParam1;
    gJobState.runParam2 = runParam2;
    if (n < 2) {
        job(0);
        return;
    }
    JobCall call = {job, useBarrier};
    int ran = RunParts(n, RunJobPart, &call, DecideJobParts);
    if (useBarrier && ran > 1)
        FreeThreadBarrier();
}

// ------------------------------------------------------------------ worker pool

static int gPoolSize;
static std::atomic<int> *gPoolDone;
static int gPoolWorkers;   // worker threads ready (pool size - 1 when all were created)

int CreateWorkerPool()
{
    int n = GetCpuCount();
    gPoolSize = n;
    if (!gPoolDone) {
        gPoolDone = new (std::nothrow) std::atomic<int>[n > 1024 ? 1024 : n];
        if (!gPoolDone)
            return 0;
        for (int i = 0; i < n && i < 1024; i++) gPoolDone[i] = 0;
    }
    if (n < 2)
        return n;
    if (!gPoolCrew) gPoolCrew = NewCrew();
    gPoolWorkers = ReserveCrew(*gPoolCrew, n) - 1;
    return gPoolWorkers;
}

void RunWorkerLoop(int index)
{
    gJobState.poolJob(index);
    if (gPoolDone)
        gPoolDone[index] = 1;
}

static void RunPoolPart(int part, void *) { RunWorkerLoop(part); }

static void DecidePoolParts(int count, void *context)
{
    gJobState.threadCount = count;
    for (int i = 0; i < count; i++) gPoolDone[i] = 0;
    if (*(int *)context && count > 1)
        InitThreadBarrier(count);
}

void RunOnWorkerPool(int useThreads, int useBarrier)
{
    gJobState.threadCount = gPoolSize;
    if (gPoolSize >= 2 && useThreads && gPoolDone && gPoolCrew && gPoolWorkers > 0) {
        int ran = RunOnCrew(gPoolCrew, gPoolWorkers + 1, RunPoolPart, &useBarrier, DecidePoolParts);
        if (useBarrier && ran > 1)
            FreeThreadBarrier();
        return;
    }
    gJobState.threadCount = 1;
    if (gPoolDone)
        gPoolDone[0] = 0;
    RunWorkerLoop(0);
}

// ------------------------------------------------------------------ barrier

struct BarrierSlot {
    std::atomic<DWORD> owner;
    std::atomic<int> step;
};

static BarrierSlot *gBarrierSlots;
static int gBarrierCount;

int InitThreadBarrier(int n)
{
    if (n < 2)
        return 0;
    FreeThreadBarrier();
    BarrierSlot *slots = new (std::nothrow) BarrierSlot[n];
    if (!slots)
        return 0;
    for (int i = 0; i < n; i++) {
        slots[i].owner = 0;
        slots[i].step = -1;
    }
    gBarrierSlots = slots;
    gBarrierCount = n;
    return 1;
}

int FreeThreadBarrier()
{
    delete[] gBarrierSlots;
    gBarrierSlots = nullptr;
    gBarrierCount = 0;
    return 1;
}

// How often a part waiting at the barrier yields before it sleeps between looks.
static const int kBarrierYieldRounds = 2000;

int WaitThreadBarrier(int step, int timeoutMs)
{
    DWORD me = GetCurrentThreadId();
    DWORD startTime = GetTickCount();
    if (gBarrierCount < 2 || !gBarrierSlots)
        return 0;
    BarrierSlot *mine = nullptr;
    for (int i = 0; i < gBarrierCount && !mine; i++) {
        DWORD expected = 0;
        if (gBarrierSlots[i].owner.compare_exchange_strong(expected, me) || expected == me)
            mine = &gBarrierSlots[i];
    }
    if (!mine)
        return 0;
    mine->step = step;
    // Parts usually meet within a moment, and yielding keeps that moment short. A long wait
    // (the other parts waiting while part 0 runs a blur on threads of its own) sleeps, so
    // that the waiting parts leave the processors to the threads doing the work.
    int rounds = 0;
    for (int j = 0; j < gBarrierCount; j++) {
        BarrierSlot &s = gBarrierSlots[j];
        while (s.owner.load() == 0 || s.step.load() < step) {
            if ((timeoutMs != -1 && (int)(GetTickCount() - startTime) >= timeoutMs) || gJobState.abortFlag.load())
                return 0;
            Sleep(rounds++ < kBarrierYieldRounds ? 0 : 1);
        }
    }
    return 1;
}
