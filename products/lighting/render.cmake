# Radiora's pixel code (no window types): the tone tables, the luminance, colour and spot
# masks, the render passes, overlays and read-outs; with its tests and the render benchmark.
# The program adds RenderImage with the window port over the framework (PRODUCT_SOURCES) and
# links radiora_render (PRODUCT_LIBRARIES).
set(RD_DIR "${CMAKE_CURRENT_LIST_DIR}")
list(APPEND PRODUCT_SOURCES ${RD_DIR}/framework_window_port.cpp)

add_library(radiora_render STATIC
  ${RD_DIR}/render_state.cpp
  ${RD_DIR}/render_run.cpp
  ${RD_DIR}/tone_tables.cpp
  ${RD_DIR}/masks.cpp
  ${RD_DIR}/spot_mask.cpp
  ${RD_DIR}/render_passes.cpp
  ${RD_DIR}/render_overlays.cpp
  ${RD_DIR}/render_image.cpp)
target_link_libraries(radiora_render PUBLIC qv_core)
list(APPEND PRODUCT_LIBRARIES radiora_render)

qv_add_test(radiora_render_tests
  SOURCES ${RD_DIR}/tests/tone_tables_test.cpp
          ${RD_DIR}/tests/masks_test.cpp
          ${RD_DIR}/tests/spot_mask_test.cpp
          ${RD_DIR}/tests/render_passes_test.cpp
          ${RD_DIR}/tests/render_road_test.cpp
  LIBS radiora_render)

# The renderer built natively with AddressSanitizer and UBSan, over random pictures, hostile
# control, table and state values, previews and final renders on one part and three.
add_test(NAME radiora_render_native_sanitizers
  COMMAND bash "${CMAKE_SOURCE_DIR}/tools/native-check.sh" "${RD_DIR}/native"
          "${CMAKE_CURRENT_BINARY_DIR}/radiora_render_native" radiora_render_native_check)
set_tests_properties(radiora_render_native_sanitizers PROPERTIES TIMEOUT 600)

# Preview and final render times (a program, not a test).
add_executable(radiora_render_bench ${RD_DIR}/bench/radiora_render_bench.cpp)
target_link_libraries(radiora_render_bench PRIVATE radiora_render)
