// What Radiora's renderer asks of the filter window, gathered in one interface so that the
// pixel code carries no window types and tests can run it on arrays in memory. The program
// implements it over the framework (framework_window_port.cpp); tests record the calls.
#pragma once

class LightingWindowPort {
public:
    virtual ~LightingWindowPort() {}

    // An event straight to the product's own handler (DispatchControlEvent); the internal
    // commands go with EV_USER. Returns the handler's result.
    virtual int Dispatch(int control, int event, int value) = 0;
    // Caption of a control (a check box's text, a label).
    virtual void SetText(int control, const char *text) = 0;
    virtual void Redraw(int control) = 0;
    virtual void RedrawPreview() = 0;

    // Progress of a render: 0 to go on, non-zero when the user cancelled; (0, 0) clears.
    virtual int ReportProgress(int done, int total) = 0;
    virtual void StartClock() = 0;
    virtual int ElapsedMs() = 0;
    // Whether the host hands over a selection mask that the renderer honours (one of the
    // hosts known to pass a usable mask), and its byte at an image position.
    virtual bool HostGivesMask() = 0;
    virtual int ReadMask(int x, int y) = 0;
    // Into how many parts the pixel passes and the blurs may be split (rows k, k + n, ...).
    virtual int PartCount() = 0;
};
