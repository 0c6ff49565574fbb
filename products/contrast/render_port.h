// What Depthon's renderer asks of the filter window and the host, gathered in one interface so
// that the pixel code carries no window types and tests can run it on arrays in memory. The
// program implements it over the framework; tests record the calls and choose the answers.
#pragma once

class DepthonRenderPort {
public:
    virtual ~DepthonRenderPort() {}

    // Progress of a render: 0 to go on, non-zero when the user cancelled (Esc, or No after
    // Pause); (0, 0) clears the display.
    virtual int ReportProgress(int done, int total) = 0;
    // Marks the run as cancelled by the user (the filter call's result).
    virtual void SetCancelResult() = 0;
    // Milliseconds on the render's clock.
    virtual int ElapsedMs() = 0;
};
