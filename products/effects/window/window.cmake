# The effects products' window code, shared through the product's profile: the event handler
# frame with its keys, timers, redraws and linked sliders, the entry points of the other
# concerns, start-up and the render hooks. Each product program links it with its profile.
set(effects_window_dir "${CMAKE_CURRENT_LIST_DIR}")
add_library(qv_effects_handler STATIC
  "${effects_window_dir}/effects_colour_slots.cpp"
  "${effects_window_dir}/effects_commands.cpp"
  "${effects_window_dir}/effects_handler.cpp"
  "${effects_window_dir}/effects_hover.cpp"
  "${effects_window_dir}/effects_keys.cpp"
  "${effects_window_dir}/effects_menus.cpp"
  "${effects_window_dir}/effects_mode_switch.cpp"
  "${effects_window_dir}/effects_neighbours_pending.cpp"
  "${effects_window_dir}/effects_ok_cancel.cpp"
  "${effects_window_dir}/effects_panel_commands.cpp"
  "${effects_window_dir}/effects_preset_commands.cpp"
  "${effects_window_dir}/effects_preset_controls.cpp"
  "${effects_window_dir}/effects_preset_dialogs.cpp"
  "${effects_window_dir}/effects_preset_lists.cpp"
  "${effects_window_dir}/effects_preset_menus.cpp"
  "${effects_window_dir}/effects_preset_panel.cpp"
  "${effects_window_dir}/effects_preview_tools.cpp"
  "${effects_window_dir}/effects_quick_panel.cpp"
  "${effects_window_dir}/effects_redraws.cpp"
  "${effects_window_dir}/effects_save_preset_dialog.cpp"
  "${effects_window_dir}/effects_start.cpp"
  "${effects_window_dir}/effects_tool_buttons.cpp"
  "${effects_window_dir}/effects_thumbnail_support.cpp"
  "${effects_window_dir}/effects_texts.cpp"
  "${effects_window_dir}/effects_thumbnails.cpp"
  "${effects_window_dir}/effects_type_combos.cpp"
  "${effects_window_dir}/effects_value_links.cpp"
  "${effects_window_dir}/effects_view_commands.cpp"
  "${effects_window_dir}/effects_window_state.cpp")
# The framework's and the host's services come from the program's host library.
target_link_libraries(qv_effects_handler PUBLIC qv_effects qv_effects_render)
