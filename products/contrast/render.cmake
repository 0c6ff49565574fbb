# Depthon's pixel code (no window types): the render state and layer keys, the envelope
# filters, the contrast layers, the mix, the global tables, the compose kernel and the render
# driver; with its tests and the render benchmark. The program adds the render callbacks over
# the framework with the render-cache hook (PRODUCT_SOURCES) and links depthon_render.
set(DP_DIR "${CMAKE_CURRENT_LIST_DIR}")
list(APPEND PRODUCT_SOURCES ${DP_DIR}/framework_render_port.cpp)

add_library(depthon_render STATIC
  ${DP_DIR}/render_state.cpp
  ${DP_DIR}/render_run.cpp
  ${DP_DIR}/envelope.cpp
  ${DP_DIR}/layers.cpp
  ${DP_DIR}/mix.cpp
  ${DP_DIR}/global_tables.cpp
  ${DP_DIR}/compose.cpp
  ${DP_DIR}/render_image.cpp
  ${DP_DIR}/settings_file.cpp)
target_link_libraries(depthon_render PUBLIC qv_core)
list(APPEND PRODUCT_LIBRARIES depthon_render)

qv_add_test(depthon_render_tests
  SOURCES ${DP_DIR}/tests/render_state_test.cpp
          ${DP_DIR}/tests/envelope_test.cpp
          ${DP_DIR}/tests/layers_test.cpp
          ${DP_DIR}/tests/mix_test.cpp
          ${DP_DIR}/tests/compose_test.cpp
          ${DP_DIR}/tests/global_tables_test.cpp
          ${DP_DIR}/tests/render_image_test.cpp
          ${DP_DIR}/tests/settings_file_test.cpp
  LIBS depthon_render)

# Preview and final render times (a program, not a test).
add_executable(depthon_render_bench ${DP_DIR}/bench/depthon_render_bench.cpp)
target_link_libraries(depthon_render_bench PRIVATE depthon_render)
