# Grisella's filter window: the control table and BuildControls (a library the programs and
# the window tests link) with the effect groups and the group panel, the caption files written
# from the table, and the window tests (products/effects/CMakeLists.txt).
qv_effects_window(Grisella WINDOW kBlackWhiteWindow RESOURCES resources/grisella.rc
                  SOURCES effect_groups.cpp group_panel.cpp older_presets.cpp builtin_presets.cpp
                          preset_lists.cpp
                          tool_targets.cpp)
