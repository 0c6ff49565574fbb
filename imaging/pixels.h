// Pixel access to the image being rendered: the twelve accessor entries for 8-bit and
// 16-bit samples, packed pixels, the selection-mask read, the bit-depth constants.
#pragma once
#include <stdint.h>
#include "framework/filter_state.h"

struct BitDepthConstants {
    int depth;
    int maxValue;
    int halfValue;
    int quarterValue;
    int depthScale;
};
extern BitDepthConstants gBitDepth;

int SetBitDepthConstants(int depth);
int GetBitDepth();

int ReadSourcePixel8(int x, int y, int c);
int ReadSourcePixel16(int x, int y, int c);
int ReadOutputPixel8(int x, int y, int c);
int ReadOutputPixel16(int x, int y, int c);
int WriteOutputPixel8(int x, int y, int c, int value);
int WriteOutputPixel16(int x, int y, int c, int value);
int ReadTile1Pixel8(int x, int y, int c);
int ReadTile2Pixel8(int x, int y, int c);
int ReadTile3Pixel8(int x, int y, int c);
int ReadTile4Pixel8(int x, int y, int c);
int ReadTile1Pixel16(int x, int y, int c);
int ReadTile2Pixel16(int x, int y, int c);
int ReadTile3Pixel16(int x, int y, int c);
int ReadTile4Pixel16(int x, int y, int c);
int WriteTile1Pixel8(int x, int y, int c, int value);
int WriteTile2Pixel8(int x, int y, int c, int value);
int WriteTile3Pixel8(int x, int y, int c, int value);
int WriteTile4Pixel8(int x, int y, int c, int value);
int WriteTile1Pixel16(int x, int y, int c, int value);
int WriteTile2Pixel16(int x, int y, int c, int value);
int WriteTile3Pixel16(int x, int y, int c, int value);
int WriteTile4Pixel16(int x, int y, int c, int value);
int ReadOutputPixelPolar(int angle, int radius, int c);
int ScaleByCos(int angle, int radius);
int ScaleBySin(int angle, int radius);
int ReadMaskPixel(int x, int y);

// Fills the accessor table of gFilterState for an image mode: the 16-bit set for
// modes 10 to 15, the 8-bit set otherwise.
void SelectPixelAccessors(int imageMode);

uint32_t PackRgb(int r, int g, int b);
uint32_t PackRgba(int r, int g, int b, int a);
int GetRed(uint32_t packed);
int GetGreen(uint32_t packed);
int GetBlue(uint32_t packed);
uint32_t ReadSourcePacked(int x, int y);
uint32_t ReadOutputPacked(int x, int y);
int WriteOutputPacked(int x, int y, uint32_t packed);

// Points the source at the whole open image (array 95) during a preview render, and back
// at the preview input (array 97).
int UseFullImageAccessors(int, int, int, int, int on);
int UsePreviewAccessors();
