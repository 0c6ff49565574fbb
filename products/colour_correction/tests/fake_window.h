// A window port for tests: control values live in gFilterState's ControlValues (clamped to
// ranges the test or the code set), every call is recorded as a line of text, and the
// render's clock, seed, mask and part count are chosen by the test.
#pragma once
#include "products/colour_correction/window_port.h"
#include "framework/filter_state.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Stands in for the real window while a render runs: setters write to maps or to gFilterState and
// append a line to calls, while getters answer from public fields that a test sets beforehand.
// Tests then read the maps, the counters or the recorded lines. Assigning a fresh FakeWindow
// clears the records and answers but not the control values, which live outside the object and
// have to be cleared separately.
class FakeWindow : public TintoraWindowPort {
public:
    std::vector<std::string> calls;
    std::map<int, std::pair<int, int>> ranges;
    std::map<int, int> backColours;
    std::map<int, std::string> texts;
    std::map<int, int> textColours;
    // the answer to each internal command (EV_USER) and to other events
    std::function<int(int control, int event, int value)> onDispatch;
    int cancelAfter = -1;   // ReportProgress answers non-zero from this call on
    int progressCalls = 0;
    bool visualStyles = false;
    bool hostMask = false;
    std::function<int(int, int)> mask;
    unsigned seed = 12345;
    int parts = 1;
    int elapsed = 0;

    int Dispatch(int control, int event, int value) override
    {
        // Recorded before the handler runs, so this line precedes any that the handler itself
        // causes.
        Log("Dispatch", control, event, value);
        return onDispatch ? onDispatch(control, event, value) : 0;
    }
    void SetValue(int control, int value) override
    {
        // A control without a range takes the value unchanged. The log line shows the clamped
        // value, not the one asked for.
        auto r = ranges.find(control);
        if (r != ranges.end())
            value = value < r->second.first ? r->second.first : value > r->second.second ? r->second.second : value;
        gFilterState.controlValues[control] = value;
        Log("SetValue", control, value);
    }
    void SetRange(int control, int lo, int hi) override
    {
        ranges[control] = {lo, hi};
        Log("SetRange", control, lo, hi);
        // Pushes the current value through the new range, so one call leaves two lines: with
        // control 7 at 50, a range of 0 to 20 records "SetRange 7 0 20" and then "SetValue 7 20".
        SetValue(control, gFilterState.controlValues[control]);
    }
    void SetPageStep(int control, int step) override { Log("SetPageStep", control, step); }
    void SetDefault(int control, int value) override { Log("SetDefault", control, value); }
    void SetText(int control, const char *text) override
    {
        texts[control] = text;
        calls.push_back("SetText " + std::to_string(control) + " " + text);
    }
    void SetBackColour(int control, int colour) override
    {
        backColours[control] = colour;
        Log("SetBackColour", control, colour);
    }
    void SetTextColour(int control, int colour) override
    {
        textColours[control] = colour;
        Log("SetTextColour", control, colour);
    }
    int GetBackColour(int control) override
    {
        auto c = backColours.find(control);
        // -1 means no colour was ever set; find, unlike [], adds no entry for the control.
        return c == backColours.end() ? -1 : c->second;
    }
    void SetState(int control, int state) override { Log("SetState", control, state); }
    void SetExStyle(int control, bool frame) override { Log("SetExStyle", control, frame ? 1 : 0); }
    void Redraw(int control) override { Log("Redraw", control); }
    void RedrawPreview() override { calls.push_back("RedrawPreview"); }
    bool VisualStylesActive() override { return visualStyles; }
    int ReportProgress(int done, int total) override
    {
        progressCalls++;
        // Only the 0, 0 call leaves a line, but progressCalls counts every call, this one
        // included.
        if (done == 0 && total == 0)
            calls.push_back("ReportProgress 0 0");
        // The counter has already been raised: with cancelAfter 2, calls 1 and 2 return 0 and the
        // third returns -128. A negative cancelAfter never cancels.
        return cancelAfter >= 0 && progressCalls > cancelAfter ? -128 : 0;
    }
    void StartClock() override {}
    int ElapsedMs() override { return elapsed; }
    unsigned DitherSeed() override { return seed; }
    bool HostGivesMask() override { return hostMask; }
    int ReadMask(int x, int y) override { return mask ? mask(x, y) : 255; }
    int PartCount() override { return parts; }

    // Matches a whole line exactly, numbers included, and says nothing about order or repeats.
    bool Called(const std::string &line) const
    {
        for (const std::string &c : calls)
            if (c == line)
                return true;
        return false;
    }

private:
    template <typename... A>
    void Log(const char *name, A... args)
    {
        std::string s = name;
        // The braced list needs at least one argument, and all of one type, so calls without
        // arguments push their line directly.
        for (int a : {args...})
            s += " " + std::to_string(a);
        calls.push_back(s);
    }
};
