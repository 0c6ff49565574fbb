#include "imaging/vector_paths.h"

#include <atomic>

static std::atomic<int> gAvx2Allowed{1};

static bool ProcessorHasAvx2()
{
    // libgcc's check also asks the system whether it saves the 256-bit registers.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

bool Avx2PathsOn() { return gAvx2Allowed.load(std::memory_order_relaxed) && ProcessorHasAvx2(); }

void AllowAvx2Paths(bool allow) { gAvx2Allowed = allow ? 1 : 0; }
