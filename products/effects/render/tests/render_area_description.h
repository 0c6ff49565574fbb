// FilterState describing an in-memory source and output buffer as the render road does, for
// the effects products' render tests and benchmarks.
#pragma once
#include "framework/filter_state.h"
#include "imaging/pixels.h"

// The whole area (width x height at the zoom, RGB of 1 or 2 bytes) is rendered from source
// into output; the full image is imageWidth x imageHeight.
inline void DescribeRenderArea(void *source, void *output, int width, int height, bool wide, int preview, int zoom,
                               int imageWidth, int imageHeight)
{
    FilterState &s = gFilterState;
    s.imageMode = wide ? 11 : 3;
    SelectPixelAccessors(s.imageMode);
    s.previewFlag = preview;
    s.zoom = zoom;
    s.workRect = {0, width, 0, height};
    s.areaWidth = width;
    s.areaHeight = height;
    s.imageWidth = s.imageSizeWidth = imageWidth;
    s.imageHeight = s.imageSizeHeight = imageHeight;
    s.outputWidth = width;
    s.outputHeight = height;
    s.sourceChannels = s.outputChannels = 3;
    s.sourceRowBytes = s.outputRowBytes = width * 3 * (wide ? 2 : 1);
    s.sourceData = source;
    s.outputData = output;
}
