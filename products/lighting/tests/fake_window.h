// A window port for tests: every call is recorded as a line of text; the render's clock,
// selection mask, part count and cancel are chosen by the test.
#pragma once
#include "products/lighting/window_port.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Stands in for the window while a render or command runs: outgoing calls to controls and the
// preview become text lines in calls, while mask, clock, part count and cancel are answered from
// fields the test sets beforehand. Called then looks for one whole line, so the spelling must
// match exactly, e.g. "Redraw 5".
class FakeLightingWindow : public LightingWindowPort {
public:
    std::vector<std::string> calls;
    std::map<int, std::string> texts;
    int cancelAfter = -1;   // ReportProgress answers non-zero from this call on
    int progressCalls = 0;
    int lastDone = 0, lastTotal = 0;
    bool hostMask = false;
    std::function<int(int, int)> mask;
    int parts = 1;
    int elapsed = 0;

    int Dispatch(int control, int event, int value) override
    {
        calls.push_back("Dispatch " + std::to_string(control) + " " + std::to_string(event) + " " +
                        std::to_string(value));
        return 0;
    }
    void SetText(int control, const char *text) override
    {
        // The map keeps only the last text per control, calls the full history; text must not be
        // null, as both build strings from it.
        texts[control] = text;
        calls.push_back("SetText " + std::to_string(control) + " " + text);
    }
    void Redraw(int control) override { calls.push_back("Redraw " + std::to_string(control)); }
    void RedrawPreview() override { calls.push_back("RedrawPreview"); }
    int ReportProgress(int done, int total) override
    {
        // A 0 of 0 report is logged but not counted, so it neither uses up cancelAfter nor
        // overwrites lastDone and lastTotal.
        if (done == 0 && total == 0) {
            calls.push_back("ReportProgress 0 0");
            return 0;
        }
        progressCalls++;
        lastDone = done, lastTotal = total;
        // With cancelAfter 2, calls 1 and 2 answer 0 and call 3 onward -128; 0 cancels at the
        // first, a negative value never.
        return cancelAfter >= 0 && progressCalls > cancelAfter ? -128 : 0;
    }
    void StartClock() override {}
    int ElapsedMs() override { return elapsed; }
    bool HostGivesMask() override { return hostMask; }
    int ReadMask(int x, int y) override { return mask ? mask(x, y) : 255; }
    int PartCount() override { return parts; }

    bool Called(const std::string &line) const
    {
        for (const std::string &c : calls)
            if (c == line)
                return true;
        return false;
    }
};
