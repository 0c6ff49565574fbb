// The black-and-white conversion of the first render pass: the colour pixel becomes a grey
// value. In order: Polarizer (Sky, Foliage, Skin) and Color Contrast reshape the luminance
// from colour; one of the conversion types computes the grey; Lightness lifts it; the Tonal
// Look remaps it through its lookup table; the Select slots change brightness and contrast
// of chosen hue ranges (or bring their source colour back) and the Select intensity scales
// the whole Select effect.
//
// Pixel values run 0..maxValue (255, or 32768 for 16-bit images); all arithmetic is integer
// with truncating division. Weights, hues and the Select weights are on the 8-bit scale at
// every depth. Neutral settings (Polarizer, Color Contrast, Lightness, Tonal Look and every
// Select slot at 0) leave a grey pixel (R = G = B) at its value in every conversion type.
// No Win32 types: the stage also builds natively for the sanitizer run.
#pragma once
#include <stdint.h>

enum ConversionType {
    CONVERSION_COLOR_FILTER = 0,
    CONVERSION_STANDARD = 2,
    CONVERSION_DESATURATION = 3,
    CONVERSION_AVERAGE = 4,
    CONVERSION_INFRARED = 6,
    CONVERSION_SPLIT = 7,   // also the separator rows 1 and 5 and any other value
};

enum {
    SELECT_SLOTS = 9,
    SELECT_GRAY_SLOT = 8,   // the grey slot: its weight comes from the pixel's colourfulness
    SELECT_SLOT_COLUMNS = 5,    // brightness, contrast, colorkey, (unused here), tolerance
    SELECT_RANGE_COLUMNS = 7,   // rising start, end, falling start, end, red, green, blue weights
};

struct SelectSlotInputs {
    int brightness, contrast, colorkey;   // -100..100, -100..100, 0..255
    int tolerance;                        // the slot's tolerance plus the page's, 0..90
    int riseStart, riseEnd, fallStart, fallEnd;   // hue edges on 0..255
    int weightRed, weightGreen, weightBlue;       // -100..100
    bool active;                          // brightness, contrast or colorkey non-zero
};

struct ConversionInputs {
    int step;       // 1 for 8-bit images, 128 for 16-bit images
    int maxValue;   // 255 or 32768

    // Polarizer and Color Contrast
    int sky, foliage, skin;   // -100..100, 0 = off
    int polarizerCount;       // how many of the three are on
    int colorContrast;        // -100..100, 0 = off

    // conversion
    int type;                 // ConversionType
    int filterHue;            // 0..255
    int wr, wg, wb, wsum;     // colour-filter weights (hue of the filter)
    int hr, hg, hb, hsum;     // highlight weights of Split B&W
    int saturation;           // -128..128
    int k16, k8, k1, ki;      // mixing factors of Standard, Average, Desaturation, Infra-Red
    int splitLo, splitHi;     // Split B&W: threshold -/+ transition, on the pixel scale
    int lightness;            // -128..128, 0 = off

    // Tonal Look: table of maxValue + 1 entries (cells of tableCellBytes), used when the
    // intensity is non-zero
    int tonalIntensity;       // 0..100
    const void *tonalTable;
    int tableCellBytes;       // 1 or 2

    // Select: per-slot curves are rows of maxValue + 1 entries of tableCellBytes cells
    bool selectOn;            // some slot has a non-zero brightness, contrast, colorkey or column 3
    bool hueSlotsActive;      // some slot 0..7 is active (the pixel's hue is needed)
    SelectSlotInputs slots[SELECT_SLOTS];
    int selectIntensity;      // -100..100
    const void *slotCurves;   // row per slot; may be null when no slot has brightness or contrast
};

// Reads the conversion's settings. controls: ControlValues by control number; slotTable:
// 9 x 5 ints (slot-major); rangeTable: 9 x 7 ints (slot-major). The table pointers and their
// cell width are left null and are set by the caller.
void ReadConversionInputs(const int *controls, const int *slotTable, const int *rangeTable, int sixteenBit,
                          ConversionInputs *in);

// Polarizer, Color Contrast, conversion, Lightness and Tonal Look of one pixel: returns the
// grey value 0..maxValue; (R, G, B) is the working pixel (the Polarizer rebuilds it), (R0, G0,
// B0) the source pixel.
int ConvertToGrey(const ConversionInputs &in, int &R, int &G, int &B, int R0, int G0, int B0);

// The Select slots on a grey value: (R, G, B) becomes (grey, grey, grey) changed by every
// active slot whose hue range holds the source pixel, scaled by the Select intensity and
// limited to 0..maxValue.
void ApplySelectSlots(const ConversionInputs &in, int grey, int R0, int G0, int B0, int &R, int &G, int &B);

// Both steps: the working pixel leaves as the converted (and Select-coloured) pixel.
void ConvertPixel(const ConversionInputs &in, int &R, int &G, int &B, int R0, int G0, int B0);

// The weight of one slot 0..7 for a hue h (0..255) before the channel weighting: the rising
// edge ramps 0..255, inside the range 255, the falling edge ramps 255..0; -1 when h lies
// outside the slot's range. An edge of zero width is a step (never divides).
int SelectHueWeight(const SelectSlotInputs &slot, int h);
