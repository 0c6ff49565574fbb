// What Tintora's renderer and colour-box code ask of the filter window, gathered in one
// interface so that the pixel code carries no window types and tests can run it on arrays in
// memory. The program implements it over the framework (framework_window_port.cpp); tests
// record the calls.
#pragma once

class TintoraWindowPort {
public:
    virtual ~TintoraWindowPort() {}

    // An event straight to the product's own handler (DispatchControlEvent); the internal
    // commands go with EV_USER. Returns the handler's result.
    virtual int Dispatch(int control, int event, int value) = 0;
    // SetControlValue: the value clamped to the control's range, kept in ControlValues.
    virtual void SetValue(int control, int value) = 0;
    virtual void SetRange(int control, int lo, int hi) = 0;
    virtual void SetPageStep(int control, int step) = 0;
    virtual void SetDefault(int control, int value) = 0;
    // Caption, or a slider's label.
    virtual void SetText(int control, const char *text) = 0;
    virtual void SetBackColour(int control, int colour) = 0;
    virtual void SetTextColour(int control, int colour) = 0;
    virtual int GetBackColour(int control) = 0;
    virtual void SetState(int control, int state) = 0;
    // The selected colour box's frame (WS_EX_DLGMODALFRAME) on or off.
    virtual void SetExStyle(int control, bool frame) = 0;
    virtual void Redraw(int control) = 0;
    virtual void RedrawPreview() = 0;
    virtual bool VisualStylesActive() = 0;

    // Progress of a render: 0 to go on, non-zero when the user cancelled; (0, 0) clears.
    virtual int ReportProgress(int done, int total) = 0;
    virtual void StartClock() = 0;
    virtual int ElapsedMs() = 0;
    // The seed of the render's dither, taken from the process clock in the program.
    virtual unsigned DitherSeed() = 0;
    // Whether the host hands over a selection mask, and its byte at an image position.
    virtual bool HostGivesMask() = 0;
    virtual int ReadMask(int x, int y) = 0;
    // Into how many parts the pixel passes are split (rows k, k + n, ...).
    virtual int PartCount() = 0;
};
