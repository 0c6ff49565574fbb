// A window port for the render tests and the benchmark: control values live in
// gFilterState's ControlValues, colour boxes show their values as colours, and the calls the
// renderer makes are counted or kept as lines of text. The clock, the part count, the mask
// and a cancel are the test's to choose.
#pragma once
#include "products/sharpening/control_ids.h"
#include "products/sharpening/window_port.h"
#include "framework/filter_state.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class RecordingPort : public KeenwickWindowPort {
public:
    std::vector<std::string> calls;
    std::map<int, int> backColours;   // colours shown; a colour box without one shows its value
    std::map<int, std::string> texts;
    bool visualStyles = false;
    int parts = 1;
    int elapsed = 0;
    int cancelAt = -1;                // ReportProgress answers a cancel from this call on
    int progressCalls = 0;
    int (*mask)(int x, int y) = nullptr;
    bool record = true;               // the benchmark keeps no lines
    std::function<void()> onDeriveEdge, onDeriveSurface;   // what the Auto derivations change

    static bool IsColourBox(int control)
    {
        return control == KW_GLOW_COLOUR || control == KW_PROTECT_COLOUR_1 || control == KW_PROTECT_COLOUR_2 ||
               control == KW_PROTECT_COLOUR_3;
    }

    int Dispatch(int control, int event, int value) override { return Log("Dispatch", {control, event, value}), 0; }
    void SetValue(int control, int value) override
    {
        gFilterState.controlValues[control] = value;
        Log("SetValue", {control, value});
    }
    void SetText(int control, const char *text) override
    {
        texts[control] = text;
        if (record) calls.push_back("SetText " + std::to_string(control) + " " + text);
    }
    void SetBackColour(int control, int colour) override
    {
        backColours[control] = colour;
        Log("SetBackColour", {control, colour});
    }
    int GetBackColour(int control) override
    {
        auto c = backColours.find(control);
        if (c != backColours.end())
            return c->second;
        return IsColourBox(control) ? gFilterState.controlValues[control] : -1;
    }
    int GetKind(int control) override { return IsColourBox(control) || control == KW_PICKED_COLOUR ? 10 : 1; }
    void Redraw(int control) override { Log("Redraw", {control}); }
    bool VisualStylesActive() override { return visualStyles; }
    int ReportProgress(int done, int total) override
    {
        progressCalls++;
        if (done == 0 && total == 0) Log("ReportProgress", {0, 0});
        return cancelAt >= 0 && progressCalls > cancelAt ? -128 : 0;
    }
    void StartClock() override {}
    int ElapsedMs() override { return elapsed; }
    int PartCount() override { return parts; }
    int ReadMask(int x, int y) override { return mask ? mask(x, y) : 255; }
    void ShowImageInfo(int control) override { Log("ShowImageInfo", {control}); }
    void UpdateSharpeningInfo() override { Log("UpdateSharpeningInfo"); }
    void DeriveEdgeSharpen() override
    {
        Log("DeriveEdgeSharpen");
        if (onDeriveEdge) onDeriveEdge();
    }
    void DeriveSurfaceSharpen() override
    {
        Log("DeriveSurfaceSharpen");
        if (onDeriveSurface) onDeriveSurface();
    }
    void UpdateNavigator(int control, int array) override { Log("UpdateNavigator", {control, array}); }

    bool Called(const std::string &line) const
    {
        for (const std::string &c : calls)
            if (c == line) return true;
        return false;
    }
    int Count(const std::string &prefix) const
    {
        int n = 0;
        for (const std::string &c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) n++;
        return n;
    }

private:
    void Log(const char *name, std::initializer_list<int> args = {})
    {
        if (!record) return;
        std::string s = name;
        for (int a : args) s += " " + std::to_string(a);
        calls.push_back(s);
    }
};
