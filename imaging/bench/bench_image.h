// The 16-bit RGB pictures of the product render benchmarks: a synthetic picture rendered
// whole, with FilterState describing its source and output as the host's buffer set-up does.
#pragma once
#include "framework/filter_state.h"
#include "imaging/pixels.h"

#include <stdint.h>
#include <string.h>
#include <vector>

struct BenchImage {
    int width, height;
    std::vector<uint16_t> source, output;

    // The output back to the source, as the host leaves it before every render.
    void Restore() { memcpy(output.data(), source.data(), source.size() * 2); }
};

// width x height pixels, each set by pixel(x, y, noise, rgb): noise is a byte hashed from the
// position, rgb the pixel's three 16-bit samples.
template <typename F>
BenchImage MakeBenchImage(int width, int height, F pixel)
{
    BenchImage im{width, height, {}, {}};
    im.source.resize((size_t)width * height * 3);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            int noise = (int)((unsigned)(x * 2654435761u ^ y * 40503u) >> 24);
            pixel(x, y, noise, &im.source[((size_t)y * width + x) * 3]);
        }
    im.output = im.source;
    return im;
}

// FilterState for a 16-bit render of the whole picture at the preview scale zoom (1: the final
// render); the full image's size is the product's to set.
inline void DescribeBenchRender(BenchImage &im, bool preview, int zoom)
{
    FilterState &fs = gFilterState;
    fs.sourceData = im.source.data();
    fs.outputData = im.output.data();
    fs.sourceRowBytes = fs.outputRowBytes = im.width * 3 * 2;
    fs.sourceChannels = fs.outputChannels = 3;
    fs.workRect = {0, im.width, 0, im.height};
    fs.areaWidth = im.width, fs.areaHeight = im.height;
    fs.imageMode = 11;
    fs.previewFlag = preview ? 1 : 0;
    fs.zoom = zoom;
    SelectPixelAccessors(fs.imageMode);
}
