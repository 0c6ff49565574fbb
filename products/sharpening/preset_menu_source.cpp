// Where Keenwick's preset menu lists its presets from (FillPresetMenu): path table 15, preset
// items from id 6, "*.kwp" files of the data folder "Keenwick2" and of the install folder of the
// edition's registry key.
#include "framework/preset_menu.h"

extern const PresetMenuSource kKeenwickPresetMenu;
const PresetMenuSource kKeenwickPresetMenu = {
    15, 6, "*.kwp", "Keenwick2", "Software\\Quorvane\\Keenwick2ST", "Software\\Quorvane\\Keenwick2LR",
};
