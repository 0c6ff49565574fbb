// What Depthon's renderer asks of the filter window and the host, gathered in one interface so
// that the pixel code carries no window types and tests can run it on arrays in memory. The
// program implements it over the framework (framework_render_port.cpp); tests record the calls
// and choose the answers.
#pragma once

class DepthonRenderPort {
public:
    virtual ~DepthonRenderPort() {}

    // Progress of a render: 0 to go on, non-zero when the user cancelled (Esc, or No after
    // Pause); (0, 0) clears the display.
    virtual int ReportProgress(int done, int total) = 0;
    // Marks the run as cancelled by the user (the filter call's result).
    virtual void SetCancelResult() = 0;
    // The render's clock: started at the beginning of a render, read in milliseconds.
    virtual void StartClock() = 0;
    virtual int ElapsedMs() = 0;

    // An event straight to the product's own handler (DispatchControlEvent); the internal
    // commands go with EV_USER. Returns the handler's result.
    virtual int Dispatch(int control, int event, int value) = 0;
    // SetControlValue: the value held in the control's range and kept in ControlValues.
    virtual void SetValue(int control, int value) = 0;
    virtual void SetText(int control, const char *text) = 0;
    // The colour a colour box shows (packed 0x00BBGGRR).
    virtual int GetBackColour(int control) = 0;
    virtual void Redraw(int control) = 0;
    // Repaints the preview without rendering.
    virtual void RedrawPreview() = 0;
    // Short text n of the interface language ("Not Available" when missing).
    virtual const char *ShortText(int n) = 0;
    // The image description ("%d x %d pixel, ...") into a text control.
    virtual void ShowImageInfo(int control) = 0;
    // The host's selection-mask byte at an image position (255 without a mask).
    virtual int ReadMask(int x, int y) = 0;
};
