/*
 * Turns fractal gradient noise at a pixel's position into an aging value and lays it on the
 * pixel's three channels. ApplyAging drives the path: FractalNoise sums octaves of
 * GradientNoise2D, AgingValue shapes the sum for the chosen type, and each channel is overlaid,
 * tinted where the value is coloured, blended by intensity and limited. The tables are shared, so
 * InitGradientNoise has to run before parallel rendering begins; the build on first use takes no
 * lock.
 */
#include "products/black_white/aging_noise.h"
#include "products/black_white/stage_maths.h"
#include "imaging/random.h"

#include <math.h>

namespace {

enum { NOISE_CELLS = 256, NOISE_ENTRIES = 2 * NOISE_CELLS + 2 };

// Written on the main thread before the render parts start; the parts only read them.
struct GradientNoiseTables {
    double gradient[NOISE_ENTRIES][2];
    int permutation[NOISE_ENTRIES];
    bool missing = true;
};

GradientNoiseTables gNoise;

inline double Lerp(double t, double p, double q) { return p + t * (q - p); }
inline double SCurve(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double NormalizeVector2(double v[2])
{
    const double length = sqrt(v[0] * v[0] + v[1] * v[1]);
    if (length == 0)
        return 0;
    v[0] /= length;
    v[1] /= length;
    return length;
}

void InitGradientNoise()
{
    gNoise.missing = false;
    // Each cell takes two draws and the shuffle 255 more, in this order; adding or reordering
    // draws changes the texture a seed gives.
    for (int i = 0; i < NOISE_CELLS; i++) {
        gNoise.permutation[i] = i;
        gNoise.gradient[i][0] = (double)(DrawRandom() % 512 - 256) / 256;
        gNoise.gradient[i][1] = (double)(DrawRandom() % 512 - 256) / 256;
        NormalizeVector2(gNoise.gradient[i]);
    }
    for (int i = NOISE_CELLS - 1; i > 0; i--) {
        const int j = DrawRandom() % NOISE_CELLS;
        const int t = gNoise.permutation[i];
        gNoise.permutation[i] = gNoise.permutation[j];
        gNoise.permutation[j] = t;
    }
    for (int i = 0; i < NOISE_CELLS + 2; i++) {
        gNoise.permutation[NOISE_CELLS + i] = gNoise.permutation[i];
        gNoise.gradient[NOISE_CELLS + i][0] = gNoise.gradient[i][0];
        gNoise.gradient[NOISE_CELLS + i][1] = gNoise.gradient[i][1];
    }
}

double GradientNoise2D(double x, double y)
{
    if (gNoise.missing)
        InitGradientNoise();
    // The offset makes coordinates above -4096 positive, so the cast rounds down; as a multiple of
    // 256 it leaves the lattice cell unchanged. x = -0.25 gives 4095.75: cells 255 and 0, rx0 =
    // 0.75.
    const double tx = x + 4096, ty = y + 4096;
    const int ix = (int)tx, iy = (int)ty;
    const int bx0 = ix & 255, bx1 = (ix + 1) & 255, by0 = iy & 255, by1 = (iy + 1) & 255;
    const double rx0 = tx - ix, rx1 = rx0 - 1, ry0 = ty - iy, ry1 = ry0 - 1;
    const int *perm = gNoise.permutation;
    const int i = perm[bx0], j = perm[bx1];
    const double(*g)[2] = gNoise.gradient;
    const int b00 = perm[i + by0], b10 = perm[j + by0], b01 = perm[i + by1], b11 = perm[j + by1];
    const double sx = SCurve(rx0), sy = SCurve(ry0);
    const double a = Lerp(sx, rx0 * g[b00][0] + ry0 * g[b00][1], rx1 * g[b10][0] + ry0 * g[b10][1]);
    const double b = Lerp(sx, rx0 * g[b01][0] + ry1 * g[b01][1], rx1 * g[b11][0] + ry1 * g[b11][1]);
    return Lerp(sy, a, b);
}

double FractalNoise(double x, double y, double p, double f, int octaves)
{
    double sum = 0, scale = 1, divisor = 1;
    for (int i = 0; i < octaves; i++) {
        sum += GradientNoise2D(x * scale, y * scale) / divisor;
        scale *= f;
        divisor *= p;
    }
    return sum;
}

// The aging value of a noise value n (before the blend).
static int AgingValue(AgingPixelState &s, double n)
{
    const int M = s.max, m = s.mid, st = s.step, r = s.reduction;
    int v;
    s.coloured = 0;
    switch (s.type) {
    case 0:   // Dust
    case 1:   // Vapor
        v = (int)(0.7 * M * (s.type == 1 ? fabs(n) : n) + m);
        if (s.invert)
            v = M - v;
        // Applied after the inversion, so a positive reduction lifts the dark end either way: with
        // r = 100 in 8 bits, 0 becomes 50 and 255 stays 255.
        v = r > 0 ? (255 - r / 2) * v / 255 + st * r / 2 : (255 + r / 2) * v / 255;
        return v;
    case 2: {   // Spots
        // Spots begin where q passes M, so a negative reduction demands stronger noise: r = -100
        // in 8 bits needs n above about 0.28.
        const int q = (int)(M + st * r / 2 + 0.7 * M * n);
        if (q > M) {
            v = q - m;
            s.coloured = 1;
        } else {
            v = m;
        }
        break;
    }
    case 3: {   // Stains
        const int q = (int)(M + st * r / 2 + 0.7 * M * n);
        // In 8 bits the value climbs from 128 at q = 251 to a rim of 192 at 255, then sinks inside
        // the stain: q = 290 gives 174.
        if (q > M) {
            v = LimitTo(m + (m + M - q) / 2, M);
            s.coloured = 1;
        } else if (q >= 251 * st) {
            v = m + (q - 251 * st) * m / (8 * st);
            s.coloured = 1;
        } else {
            v = m;
        }
        break;
    }
    default: {   // Drops
        // Noise and reduction both weigh eight times as much as for stains, so drops begin at the
        // same noise level but with steeper edges: in 8 bits 64 at the rim, rising to 191 inside.
        const int q = (int)(M + 4 * st * r + 5.6 * M * n);
        if (q > M) {
            const int d = m + M - q;
            v = LimitTo(M - (d > -m ? d : -m) / 2 - m, M);
            s.coloured = 1;
        } else if (q >= 247 * st) {
            v = m - (q - 247 * st) * m / (16 * st);
            s.coloured = 1;
        } else {
            v = m;
        }
        break;
    }
    }
    return s.invert ? M - v : v;
}

void ApplyAging(AgingPixelState &s)
{
    const double n = FractalNoise(s.x * s.frequency, s.y * s.frequency, s.persistence, 2, s.octaves);
    s.noise = n;
    const int v = AgingValue(s, n);
    s.value = v;
    const int M = s.max, m = s.mid;
    const int base[3] = {s.baseRed, s.baseGreen, s.baseBlue};
    const int colour[3] = {s.colourRed, s.colourGreen, s.colourBlue};
    int out[3];
    for (int k = 0; k < 3; k++) {
        const int e = base[k];
        // overlay of the value onto the pixel; hard light chooses by the value instead
        const bool low = s.hard ? v < m : e < m;
        int o = OverlayOnto(low, v, e, M);
        if (s.coloured)
            o = OverlayOnto(o < m, colour[k], o, M);
        // At intensity 70 an overlaid 200 on a base of 100 gives (14000 + 3000) / 100 = 170.
        if (s.intensity != 100)
            o = (o * s.intensity + (100 - s.intensity) * e) / 100;
        out[k] = LimitTo(o, M);
    }
    s.outRed = out[0];
    s.outGreen = out[1];
    s.outBlue = out[2];
}
