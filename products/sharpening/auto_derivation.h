// Keenwick's Auto derivation: the answers of the Auto sheet (workflow, sharpness, surface,
// details, source, output device with its resolution and paper), the measured sharpness and
// the calibration choices turned into the Manual controls (edge and surface sharpening, the
// radii, Method and Median); the creative pass's Effect choices turned into settings; the
// print-size label, the sharpening read-out and the Softproof zoom. No window types: the
// functions work on the controls through AutoControls, so tests run them on plain values.
#pragma once

// The controls as the derivations see them.
class AutoControls {
public:
    virtual ~AutoControls() {}
    virtual int Get(int control) = 0;
    // SetControlValue: the value held in the control's range.
    virtual void Set(int control, int value) = 0;
    // DispatchControlEvent: the product's own reaction to the event.
    virtual void Dispatch(int control, int event, int value) = 0;
    virtual void SetBackColour(int control, int colour) = 0;
    virtual void SetText(int control, const char *text) = 0;
    virtual void Redraw(int control) = 0;
    // Row n of the short-text table ("" while it is not loaded).
    virtual const char *ShortText(int row) = 0;
};

// What the derivations read besides the controls.
struct AutoImage {
    int width, height;        // pixels of the image
    double resolution;        // ppi, 0 when the file gives none
    int measuredSharpness;    // of the last edge-map build (0: not measured)
    bool preview;             // the preview flag
};

// cal(v, item): v raised or lowered by the calibration choice's percentage (+100, +50, +25, 0,
// -25, -33, -50 for the items 0..6), the division truncating toward zero.
int Calibrated(int v, int item);

int DeriveEdgeSharpen(AutoControls &c, const AutoImage &image);
int DeriveSurfaceSharpen(AutoControls &c, const AutoImage &image);
int GetSourceDetailRadius(AutoControls &c);
int GetOutputDetailRadius(AutoControls &c, const AutoImage &image);
int DeriveRadii(AutoControls &c, const AutoImage &image);
int ApplyEffectChoices(AutoControls &c);
int UpdatePrintSizeLabel(AutoControls &c, const AutoImage &image);
int UpdateSharpeningInfo(AutoControls &c, const AutoImage &image);
int GetSoftproofZoom(AutoControls &c, const AutoImage &image);
