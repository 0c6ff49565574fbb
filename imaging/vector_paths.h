// Which vector instructions the pixel loops use. Every x86-64 processor has SSE2; the loops
// that have an AVX2 path take it when the processor and the system support AVX2 and it has
// not been switched off. Both paths give the same results bit for bit, so the switch only
// matters for speed (and for tests, which run the exact-value checks on both).
#pragma once

// true when the AVX2 paths run
bool Avx2PathsOn();
// false keeps every loop on its SSE2 path (until called with true)
void AllowAvx2Paths(bool allow);
