// Where Depthon's preset menu lists its presets from (FillPresetMenu): path table 13, preset
// items from id 4, "*.dpp" files of the data folder "Depthon" and of the install folder of the
// edition's registry key.
#include "framework/preset_menu.h"

extern const PresetMenuSource kDepthonPresetMenu;
const PresetMenuSource kDepthonPresetMenu = {
    13, 4, "*.dpp", "Depthon", "Software\\Quorvane\\DepthonST", "Software\\Quorvane\\DepthonLR",
};
