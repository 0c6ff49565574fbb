// One random grain value of a chosen distribution around a mean, drawn from the calling
// thread's generator (random.h): each render part seeds its own, so a render depends only
// on its seeds and its part count.
//
// With u = draw / 32767 (a draw of 0 counts as u = 1) and amount b:
//   GRAIN_GAUSSIAN   u2 = draw / 32767, r = sqrt(-2 ln u),
//                    g = a + sqrt(a) (b / 30) r cos(2 pi u2) + 20 r sin(2 pi u2)
//   GRAIN_POISSON    b = 0 (or less): a without drawing; else h = 2 / b, count the draws
//                    u := u * (next u) while u > e^(-a h); g = count / h
//   GRAIN_LAPLACIAN  u <= 0.5: g = a + b ln(2u) (a - top when u <= 0.00001);
//                    u > 0.5: g = a - b ln(2 (1 - u)) (a + top when 1 - u <= 0.000005);
//                    then g := a whenever g >= top
//   GRAIN_UNIFORM    (and any other distribution) g = a + (u - 0.5) 2b
// The result is g rounded ((int)(g + 0.5)) and clamped to 0..top.
#pragma once

enum {
    GRAIN_UNIFORM = 0,
    GRAIN_GAUSSIAN = 1,
    GRAIN_POISSON = 2,
    GRAIN_LAPLACIAN = 3,
};

// top is the scale's white: 255 for values on the 8-bit scale (the sharpening kernel draws
// there and multiplies by its depth scale), 32768 for the 16-bit scale. b / 30 is taken
// in floating point, so the Gaussian amount acts smoothly. The Poisson count stops once
// count / h passes top (the result would be top anyway), so a huge mean never loops long,
// and where e^(-a h) is too small for a double the product is compared as logarithms.
int RandomGrainValue(int mean, int distribution, int amount, int top);
