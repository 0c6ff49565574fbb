// One RGB pixel as the render tests compare and print it (8-bit or 16-bit samples as ints).
#pragma once
#include <ostream>

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel &o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Pixel &o) const { return !(*this == o); }
};
inline std::ostream &operator<<(std::ostream &os, const Pixel &p)
{
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}
