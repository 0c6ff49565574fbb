// The last stage of every Depthon render: for each pixel of the render rectangle the new
// luminance (the MixedLuminance through Equalize, Stretch and the contrast curve) is recombined
// with the chroma of the source pixel in a YCbCr-like space; then Polarize, colour, highlight
// and shadow protection, saturation and its mask, Fade and the host's selection mask pull the
// result back towards the source where asked, and R, G and B are written to the output (other
// channels are left alone). Values run 0..255 at 8 bits, 0..32768 at 16 bits; the output's top
// is 255 or 32768 (32767 for the host with the signature PSP9).
//
// In a preview the split views give the effect to one side of the line only (Right, Left,
// Bottom, Top View, the line offset by splitOffsetX or Y / preview scale); with Multi on both
// halves show the same section around the focus point (splitOffsetX or Y): the other half gets
// the source of that section unprocessed. The final render processes the whole rectangle.
//
// Threads: part k of n takes the rows top + k, top + k + n, ...; part 0 reports
// progress.done + (y - top) before each of its rows; a cancel stops every part and marks the
// run cancelled after they have ended.
#pragma once
#include "products/contrast/render_run.h"

// luminance: array 0 (image cells); toneTable: array 2 (read when Equalize or Stretch is on);
// curve: array 17 (read when S- or H-Contrast is not 0); colour1 and colour2: the packed
// 0x00BBGGRR colours of the boxes 52 and 55; hostMask: apply the host's selection mask.
// 1, also after a cancel; 0 without rendering when the luminance is empty, outside 0..99, has
// cells wider than 2 bytes or is not of the rectangle's size.
int RunRenderThreads(DepthonRun &run, int luminance, int toneTable, int curve, int colour1, int colour2,
                     int hostMask, int threaded);
