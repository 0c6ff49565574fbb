// Where Tintora's preset menu lists its presets from (FillPresetMenu): path table 13, preset
// items from id 6, "*.tnp" files of the data folder "Tintora2" and of the install folder of the
// edition's registry key.
#include "framework/preset_menu.h"

extern const PresetMenuSource kTintoraPresetMenu;
const PresetMenuSource kTintoraPresetMenu = {
    13, 6, "*.tnp", "Tintora2", "Software\\Quorvane\\Tintora2ST", "Software\\Quorvane\\Tintora2LR",
};
