// Work arrays for the passes of a render that need whole neighbourhoods: the tile being
// rendered, with a border around it, copied from the render's source buffer into a numbered
// array, and its grey values (Rec. 601 luma) in a one-channel array.
//
// A work array holds the tile in tile coordinates: cell (x - left, y - top) belongs to image
// pixel (x, y), WorkRect = left, right, top, bottom (right and bottom exclusive). With border
// b the array also holds the rows top - b .. bottom + b - 1 and the columns left - b ..
// right + b - 1. Every source position is clamped to the rendered image (edges replicated)
// and to WorkRect, the part of the image the source buffer holds.
//
// Samples of the source buffer are 16-bit (0..32768) for image modes 10 and above, else
// 8-bit; 1-byte cells take 8-bit values, 2-byte cells 16-bit values.
#pragma once

#include "framework/filter_state.h"

// The border that a product asks for around the tile; the host resets it to 0 before every
// render, before the product's BeforeRender, so that a border asked for there holds for the
// render.
inline int &RenderBorder() { return gFilterState.persistedB[0]; }
// The product's padding flag beside it: set when the product asked for the border, cleared
// with it.
inline int &RenderPaddingOn() { return gFilterState.renderPaddingOn; }

// Copies the tile and its border into array slot. A slot without data is first allocated
// with the tile's width and height, the image's channel count (samples per pixel), 1-byte
// cells for image modes up to 9 and 2-byte cells above, and RenderBorder(). Channels copied:
// the smaller of the array's and the image mode's colour channel count; only cells inside
// the array are written. 0 for a slot outside 0..99 or a failed allocation (reported by the
// array service), else 1.
int CopyTileToArray(int slot);

// Fills every cell of the one-channel destination, border included, with the grey of the
// source: (299 R + 587 G + 114 B) / 1000 (truncated) for image modes 3, 4, 11 and 13, else
// the first sample. sourceSlot -1 reads the render's source image; another slot reads a grey
// source array in image coordinates (cell (x, y) for pixel (x, y), clamped to the array),
// channels 0, 1, 2 being red, green and blue (a source of fewer than three channels gives
// its first channel unchanged). threadFlag > 0 splits the rows over min(processor count,
// 16) parts, the calling thread being part 0; the call returns when all have finished.
// 0 when the destination is outside 0..99, has no data or cells wider than 2 bytes; 1
// otherwise (also when a bad source array makes the parts write nothing).
// While it runs, jobParam0 and jobParam1 of gJobState hold the destination and source and
// threadCount the part count; the caller's values are back when it returns, so a part of a
// running job may call it.
int MakeGreyArray(int destSlot, int sourceSlot, int threadFlag);

// The part of MakeGreyArray: reads destination jobParam0, source jobParam1 and the row
// stride threadCount from gJobState and fills the destination rows top - b + part,
// top - b + part + n, ... A row-interleaved kernel calls it with its own part number.
// 0 without writing when the destination or a source array fails the tests above, else 1.
int ConvertRowsToGrey(int part);
