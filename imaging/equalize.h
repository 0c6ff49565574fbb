// Tiled adaptive histogram equalisation of a luminance plane (in the manner of Zuiderveld's
// contrast-limited equalisation): each tile's histogram becomes a mapping, and every pixel
// is mapped by bilinear interpolation between the mappings of the four nearest tile
// centres. Byte planes hold 0..255; 16-bit planes hold 0..32768 and are binned as v / 128.
#pragma once

enum { EQUALIZE_MAX_TILES = 65536 };

// When the slot is empty, first builds the plane of the WorkRect from the source buffer
// ((299 R + 587 G + 114 B) / 1000, cells of cellBytes); then equalises the slot's plane in
// place. Parameters: detail, strength s (255 = full), clip ten-fold c, percentile p in
// hundredths of a percent, equalisation share e in percent, dark and light gamma gd and gl
// in percent; progress goes to ReportProgress when progressTotal is above 0.
// 1 when done, 0 when the plane could not be had.
int EqualizeAdaptive(int slot, int cellBytes, int detail, int s, int c, int p, int e, int gd, int gl,
                     int unused, int progressOffset, int progressTotal);
// Equalises w x h cells in place. Returns 0.
int EqualizeTiles(void *cells, int cellBytes, int w, int h, int detail, int s, int c, int p, int e, int gd,
                  int gl, int progressOffset, int progressTotal);
// Clips a 256-bin histogram at limit and spreads the excess over the bins.
void ClipHistogram(int *bins, int limit);

// The tile layout for a w x h plane and a detail: side, tiles across and down, tile size
// (the last column and row take the remainders).
struct EqualizeTileLayout {
    int side, nx, ny, tileWidth, tileHeight;
};
EqualizeTileLayout GetEqualizeTileLayout(int w, int h, int detail);
