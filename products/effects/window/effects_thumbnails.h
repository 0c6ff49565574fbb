// The preset thumbnails of the preset list (effects_thumbnails.cpp).
#pragma once
#include <stdint.h>

enum { THUMBNAIL_TEST_PICTURES = 5 };

// The full build: the list's image list for the current source (ThumbnailSource, the list
// view index: 0 the open image, 1 the test pictures) at the cell size, every built-in row
// and user file rendered; ownOnly 1 renders only the user files when the built-in pictures
// of this source and size are there. The settings, the preview and the render state are
// back as they were afterwards.
void BuildPresetThumbnailsFor(int list, int cellWidth, int cellHeight, int sizeOption, int category, int ownOnly);
// The thumbnails rendered by the last build (0 when it reused its pictures).
int ThumbnailsRendered();
// Forgets the cached source pictures (a new image, a new skin): the next build is a full one.
void DropPresetThumbnails();
// Test picture which (0 grey 128, 1 checkerboard of 10-pixel squares, 2 grey ramp, 3 colour
// chart, 4 bar pattern) into W x H RGB bytes, rows without padding.
void DrawThumbnailTestPicture(int which, uint8_t *rgb, int W, int H);
