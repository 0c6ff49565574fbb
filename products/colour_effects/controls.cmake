# Huevara's filter window: the control table and BuildControls (a library the programs and
# the window tests link) with the effect groups, the group selection and the preview tools'
# targets, its own layout commands, the caption files written from the table, and the window
# tests (with the built-in presets' combos, page menus and Save Preset dialog)
# (products/effects/CMakeLists.txt).
qv_effects_window(Huevara WINDOW kColourEffectsWindow RESOURCES resources/huevara.rc LIBS qv_effects_handler qv_effects_render
                  SOURCES effect_groups.cpp group_selection.cpp builtin_presets.cpp preset_lists.cpp tool_targets.cpp
                          layout_commands.cpp
                  TESTS preset_menus_window_test.cpp)
# (the layout commands build on the shared handler's, which the programs link before the host)
target_link_libraries(qv_huevara_controls PUBLIC qv_effects_handler)
list(APPEND PRODUCT_LIBRARIES qv_effects_handler)
