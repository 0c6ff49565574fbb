// The effects products' Lightroom editions as Lightroom starts them, through the write-back
// harness, on a 4 x 3 16-bit TIFF of chosen pixels.
#pragma once
#include <gtest/gtest.h>
#include "window_driver.h"
#include "writeback_harness.h"

#include <stdint.h>
#include <string>

namespace effects_lightroom {

// The chosen pixels: the primaries, white, black, mid grey and mixed colours.
inline const uint16_t kChosenPixels[12][3] = {
    {65535, 0, 0},       {0, 65535, 0},         {0, 0, 65535},         {65535, 65535, 65535},
    {0, 0, 0},           {32768, 32768, 32768}, {40000, 20000, 10000}, {1, 2, 3},
    {65534, 100, 30000}, {12345, 54321, 33333}, {500, 60000, 700},     {30000, 30000, 60000},
};

// Runs the Lightroom edition (its path in the build) on the chosen pixels as the TIFF fileName,
// with the settings file written beforehand, and presses OK. A run that goes wrong, a non-zero
// exit code and every box the program shows fail the test. The pixels written back, at 48 bits
// per pixel (empty when there are none).
inline writeback::Image RunOnChosenPixels(const std::string &buildPath, const std::string &settingsFile,
                                          const std::string &settingsText, const std::string &fileName)
{
    qvfix::Image image;
    image.w = 4;
    image.h = 3;
    image.sixteen = true;
    for (const auto &p : kChosenPixels)
        for (int c = 0; c < 3; c++)
            image.px.push_back(p[c]);
    writeback::Launch launch;
    launch.program = writeback::ProgramPath(buildPath);
    launch.settingsFile = settingsFile;
    launch.settingsText = settingsText;
    launch.images = {writeback::TiffFile(fileName, image, "", {})};
    writeback::Result r = writeback::RunWriteBack(launch);
    EXPECT_EQ(r.error, "");
    if (!r.error.empty())
        return writeback::Image();
    EXPECT_EQ(r.exitCode, 0);
    for (const testdriver::SeenBox &b : r.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    return r.Read(0, 48);
}

} // namespace effects_lightroom
