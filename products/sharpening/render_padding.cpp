// Keenwick's render padding for a final render.
#include "products/sharpening/render_padding.h"

#include <math.h>

namespace {

int Largest(int a, int b)
{
    return a > b ? a : b;
}

}   // namespace

int FinalRenderPadding(const PaddingInputs &in)
{
    int r = Largest(in.width, in.noiseSize);
    switch (in.method) {
    case 0:
        r = Largest(r, in.radius);
        break;
    case 1:
        r = Largest(Largest(r, in.radius), in.median ? in.surfaceRadius * 10 : in.surfaceRadius);
        break;
    case 2:
        r = Largest(Largest(r, in.resolution), Largest(in.minRadius, in.maxRadius));
        break;
    }
    double x = r;
    const int z = in.previewScale;
    if (z > 1 && !in.softproof)
        x = (2.0 * r + z) / (2.0 * z);
    x = x / 10;
    // Each step as written, in this order: the two square roots do not cancel exactly, and
    // their rounding decides the result (r = 25 gives 8 and r = 55 gives 14 at scale 1).
    const double s = fabs(x * 2 + 1) + 1;
    const double L = log(0.00392156862745098);
    const double sigma = sqrt(-(s * s / (L * 2)));
    const double h = ceil(sqrt(-(sigma * 2 * sigma * L)));
    return ((int)(h * 2) | 1) / 2;
}
