// The random generator: one 32-bit state per thread, 1 in every new thread. A draw sets
// state := state * 214013 + 2531011 (mod 2^32) and returns (state >> 16) & 0x7FFF.
// Parts of a job seed their own generator, so every part draws its own sequence.
#pragma once

void SeedRandom(unsigned seed);
// Next value 0..32767 of the calling thread's generator.
int DrawRandom();

// lo + draw mod (hi - lo + 1), a and b in either order.
int GetRandomInRange(int a, int b);
// s = n + draw (unsigned); the generator is seeded with s; returns s.
unsigned ReseedRandom(unsigned n);
// Normally distributed around range / 2 (Box-Muller with a fixed-width second term),
// limited to 0..range.
int GetGaussianRandom(int range);

// The same on an explicit state, for inner loops that keep the state at hand.
int DrawRandomFrom(unsigned &state);
int GetGaussianRandomFrom(unsigned &state, int range);
// The calling thread's state.
unsigned &RandomState();
