// What Keenwick's renderer and its lookup tables ask of the filter window and the host,
// gathered in one interface so that the pixel code carries no window types and tests can run
// it on arrays in memory. The program implements it over the framework
// (framework_window_port.cpp); tests record the calls.
#pragma once

class KeenwickWindowPort {
public:
    virtual ~KeenwickWindowPort() {}

    // An event straight to the product's own handler (DispatchControlEvent); the internal
    // commands go with EV_USER. Returns the handler's result.
    virtual int Dispatch(int control, int event, int value) = 0;
    // SetControlValue: the value clamped to the control's range, kept in ControlValues.
    virtual void SetValue(int control, int value) = 0;
    virtual void SetText(int control, const char *text) = 0;
    virtual void SetBackColour(int control, int colour) = 0;
    // The colour a control shows (a colour box's colour), -1 for a slot not in use.
    virtual int GetBackColour(int control) = 0;
    virtual int GetKind(int control) = 0;
    virtual void Redraw(int control) = 0;
    virtual bool VisualStylesActive() = 0;

    // Progress of a render: 0 to go on, non-zero when the user cancelled; (0, 0) clears.
    virtual int ReportProgress(int done, int total) = 0;
    virtual void StartClock() = 0;
    virtual int ElapsedMs() = 0;
    // min(processor count, 16): the parts of the kernel unless Multi-CPU Off is on.
    virtual int PartCount() = 0;
    // The host's selection-mask byte at an image position (255 without a mask).
    virtual int ReadMask(int x, int y) = 0;

    // The Info sheet: the image description into a text control, the sharpening summary.
    virtual void ShowImageInfo(int control) = 0;
    virtual void UpdateSharpeningInfo() = 0;
    // The Auto derivations that follow the measured sharpness.
    virtual void DeriveEdgeSharpen() = 0;
    virtual void DeriveSurfaceSharpen() = 0;
    // The navigator's thumbnail into the array when it is missing, and the navigator drawn.
    virtual void UpdateNavigator(int control, int array) = 0;
};
