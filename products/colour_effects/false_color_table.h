// FalseColorTable: the hue-indexed changes of Colorshift's false-colour types, 6 rows of 256
// (hue 0..255: red 0, green 85, blue 170). Rows 0 to 2 serve TechniColor, rows 3 to 5 Infra
// Red: + 0 a hue offset (hue + offset stays within 0..255, remapping the hue circle), + 1 a
// saturation change (-119..127), + 2 a lightness change (-52..65).
#pragma once

enum { FALSE_COLOR_ROWS = 6, FALSE_COLOR_HUES = 256 };

// The table, made from its anchor rows at the first call (call it once on the main thread
// before the kernel's parts read it).
const int (*FalseColorTable())[FALSE_COLOR_HUES];
