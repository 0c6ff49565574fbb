// What the portable stages need of the image services outside their own files: the bit-depth
// constants (the colour conversions read them).
#include "imaging/pixels.h"

BitDepthConstants gBitDepth = {8, 255, 128, 64, 1};
