# The render pieces that both effects products' renderers share: the render area with its
# pixel input and output and split view, the product state between renders, the textures and
# curves built before the kernels, the per-pixel weights and finishing stages, and the
# overlays drawn after them. Pixel code uses no Win32 user-interface types.
set(effects_render_dir "${CMAKE_CURRENT_LIST_DIR}")
add_library(qv_effects_render STATIC
  "${effects_render_dir}/effects_render_state.cpp"
  "${effects_render_dir}/effects_render_area.cpp"
  "${effects_render_dir}/effects_textures.cpp"
  "${effects_render_dir}/effects_tables.cpp"
  "${effects_render_dir}/effects_neighbourhood.cpp"
  "${effects_render_dir}/effects_weights.cpp"
  "${effects_render_dir}/effects_finishing.cpp"
  "${effects_render_dir}/effects_overlays.cpp")
# The framework's and the host's services (control texts, histogram panel, filter record) come
# from the program's host library.
target_compile_definitions(qv_effects_render PUBLIC QV_CONTROL_SLOTS=400)
target_link_libraries(qv_effects_render PUBLIC qv_core)
