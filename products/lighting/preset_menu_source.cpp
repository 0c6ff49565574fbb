// Where Radiora's preset menu lists its presets from (FillPresetMenu): path table 13, preset
// items from id 6, "*.rdp" files of the data folder "Radiora" and of the install folder of the
// edition's registry key.
#include "framework/preset_menu.h"

extern const PresetMenuSource kRadioraPresetMenu;
const PresetMenuSource kRadioraPresetMenu = {
    13, 6, "*.rdp", "Radiora", "Software\\Quorvane\\RadioraST", "Software\\Quorvane\\RadioraLR",
};
