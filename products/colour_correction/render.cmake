# Tintora's pixel code (no window types): colour temperature and colour models, the render
# state and tables, and the render passes; with the settings file's format and the slider
# tints, its tests and the render benchmark. The
# program adds RenderImage with the window port over the framework (PRODUCT_SOURCES, see
# CMakeLists.txt) and links tintora_render.
set(TN_DIR "${CMAKE_CURRENT_LIST_DIR}")
list(APPEND PRODUCT_SOURCES ${TN_DIR}/framework_window_port.cpp)

add_library(tintora_render STATIC
  ${TN_DIR}/cie_observer.cpp
  ${TN_DIR}/colour_temperature.cpp
  ${TN_DIR}/colour_models.cpp
  ${TN_DIR}/colour_boxes.cpp
  ${TN_DIR}/cast_analysis.cpp
  ${TN_DIR}/render_tables.cpp
  ${TN_DIR}/render_image.cpp
  ${TN_DIR}/cast_pass.cpp
  ${TN_DIR}/levels_pass.cpp
  ${TN_DIR}/exposure_fix.cpp
  ${TN_DIR}/tone_pass.cpp
  ${TN_DIR}/split_views.cpp
  ${TN_DIR}/overlays.cpp
  ${TN_DIR}/settings_file.cpp
  ${TN_DIR}/slider_tints.cpp)
target_link_libraries(tintora_render PUBLIC qv_core)

qv_add_test(tintora_render_tests
  SOURCES ${TN_DIR}/tests/colour_models_test.cpp
          ${TN_DIR}/tests/render_tables_test.cpp
          ${TN_DIR}/tests/cast_pass_test.cpp
          ${TN_DIR}/tests/levels_tone_test.cpp
          ${TN_DIR}/tests/render_road_test.cpp
          ${TN_DIR}/tests/cast_analysis_test.cpp
          ${TN_DIR}/tests/overlays_test.cpp
          ${TN_DIR}/tests/split_patterns_test.cpp
  LIBS tintora_render)

# The renderer built natively with AddressSanitizer and UBSan, over random pictures, hostile
# control and state values, previews and final renders on one part and three.
add_test(NAME tintora_render_native_sanitizers
  COMMAND bash "${CMAKE_SOURCE_DIR}/tools/native-check.sh" "${TN_DIR}/native"
          "${CMAKE_CURRENT_BINARY_DIR}/tintora_render_native" tintora_render_native_check)
set_tests_properties(tintora_render_native_sanitizers PROPERTIES TIMEOUT 600)

# Preview and final render times (a program, not a test).
add_executable(tintora_render_bench ${TN_DIR}/bench/tintora_render_bench.cpp)
target_link_libraries(tintora_render_bench PRIVATE tintora_render)
