/*
 * Spreads numbered work over short-lived threads that are joined before the call returns.
 * RunOnCores gives each part its own thread, with no order between parts. MakeInOrder is a bounded
 * pipeline: workers claim items from a shared counter, and the caller consumes them in order. One
 * mutex guards its counters and item states, and one condition variable wakes both sides.
 */
#include "qvi_threads.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace qvi {

int CoreCount()
{
    // The standard lets this return 0 when the count is unknown; the clamp turns that into 1.
    unsigned n = std::thread::hardware_concurrency();
    return (int)std::clamp(n, 1u, 16u);
}

// fn must not throw: an exception leaving a thread's function ends the program.
void RunOnCores(int parts, const std::function<void(int part)> &fn)
{
    std::vector<std::thread> threads;
    std::vector<int> leftOver;
    for (int part = 1; part < parts; part++) {
        try {
            threads.emplace_back(fn, part);
        } catch (const std::system_error &) {
            leftOver.push_back(part);
        }
    }
    fn(0);
    for (int part : leftOver)
        fn(part);
    for (std::thread &t : threads)
        t.join();
}

namespace {

// Turns running out of memory into a failed item, since the exception must not leave a worker
// thread.
bool Guarded(const std::function<bool(int, int)> &make, int item, int worker)
{
    try {
        return make(item, worker);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace

bool MakeInOrder(int count, int ahead, const std::function<bool(int item, int worker)> &make,
                 const std::function<bool(int item)> &take)
{
    // The calling thread keeps one processor for take: 8 processors and 3 items give 3 workers, 20
    // items give 7.
    const int workers = ahead > 0 ? std::min(CoreCount() - 1, count) : 0;
    if (workers < 1) {
        for (int item = 0; item < count; item++)
            if (!Guarded(make, item, 0) || !take(item))
                return false;
        return true;
    }
    enum { WAITING, MADE, FAILED };
    std::vector<char> state(count, WAITING);
    std::mutex lock;
    std::condition_variable changed;
    int next = 0, taken = 0;
    bool stop = false;
    auto work = [&](int worker) {
        for (;;) {
            int item;
            {
                std::unique_lock<std::mutex> l(lock);
                // With ahead 4 and taken 2, items 2 to 5 may start but 6 waits, so callers can
                // reuse buffers by item % ahead.
                changed.wait(l, [&] { return stop || next >= count || next < taken + ahead; });
                if (stop || next >= count)
                    return;
                item = next++;
            }
            // Made outside the lock, so workers run in parallel.
            bool ok = Guarded(make, item, worker);
            std::lock_guard<std::mutex> l(lock);
            state[item] = ok ? MADE : FAILED;
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; w++) {
        try {
            threads.emplace_back(work, w);
        } catch (const std::system_error &) {
            break;
        }
    }
    bool ok = true;
    if (threads.empty()) {
        for (int item = 0; item < count && ok; item++)
            ok = Guarded(make, item, 0) && take(item);
        return ok;
    }
    for (int item = 0; item < count && ok; item++) {
        {
            std::unique_lock<std::mutex> l(lock);
            changed.wait(l, [&] { return state[item] != WAITING; });
            ok = state[item] == MADE;
        }
        ok = ok && take(item);
        std::lock_guard<std::mutex> l(lock);
        // Moved on only after take has returned, because a worker may then overwrite that item's
        // buffer.
        taken = item + 1;
        stop = !ok;
        changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> l(lock);
        stop = true;
        changed.notify_all();
    }
    for (std::thread &t : threads)
        t.join();
    return ok;
}

} // namespace qvi
