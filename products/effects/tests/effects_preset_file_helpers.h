// Helpers of the effects products' preset file tests: a file's bytes read and written whole,
// lines and big-endian words as the files hold them, a curve point of the state, and the
// groups a preset is saved with.
#pragma once
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_state.h"
#include "imaging/arrays.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace effects_test {

inline std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Lines joined with "\n" (the reader takes LF and CR LF alike).
inline std::string Lines(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string &l : lines)
        out += l + "\n";
    return out;
}

// Big-endian 16-bit words, as a curves file holds them.
inline std::string Words(std::initializer_list<int> words)
{
    std::string out;
    for (int w : words) {
        out += (char)((w >> 8) & 0xFF);
        out += (char)(w & 0xFF);
    }
    return out;
}

// Coordinate xy (0 x, 1 y) of point p of curve in the state's curve points.
inline int Point(int curve, int p, int xy) { return GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, xy, curve); }

// Flags exactly the given groups for the next saved preset.
inline void FlagOnly(std::initializer_list<int> groups)
{
    for (int &f : gPresetGroupFlags)
        f = 0;
    for (int g : groups)
        gPresetGroupFlags[g] = 1;
}

} // namespace effects_test
