// The text of a Tintora settings file for tests: the current tag, the method, the two boxes,
// the 120 control values (the values BuildControls gives, changed where the test says) and
// the Own Defaults line. Written beforehand, it spares a started program its first-run
// question and fixes every value the test relies on.
#pragma once
#include <map>
#include <string>

namespace tintora_test {

// The values of controls 0..119 as BuildControls leaves them (controls that do not exist: 0).
inline std::map<int, int> DefaultControlValues()
{
    return {{5, 128}, {6, 128}, {7, 128}, {9, 2},    {11, 0},       {20, 3},  {21, 1},      {23, 1},
            {28, 1},  {30, 8421504}, {31, 5}, {32, 8421504}, {40, 20}, {56, 1}, {59, 1},  {60, 2}};
}

struct SettingsText {
    std::string tag = "Tintora2.03";
    int method = 5;
    int source[3] = {128, 128, 128}, target[3] = {128, 128, 128};
    std::map<int, int> values = DefaultControlValues();
    std::string ownDefaults;
    bool withValues = true;

    SettingsText &Set(int control, int value)
    {
        values[control] = value;
        return *this;
    }
    std::string Text() const
    {
        std::string t = tag + "\r\n" + std::to_string(method) + "\r\n";
        for (int v : source)
            t += std::to_string(v) + "\r\n";
        for (int v : target)
            t += std::to_string(v) + "\r\n";
        t += "1\r\n";
        if (!withValues)
            return t;
        for (int n = 0; n < 120; n++) {
            auto it = values.find(n);
            t += std::to_string(it == values.end() ? 0 : it->second) + "\r\n";
        }
        return t + ownDefaults + "\r\n";
    }
};

} // namespace tintora_test
