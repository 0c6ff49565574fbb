# Depthon's pixel code (no window types): the render state and layer keys, the envelope
# filters and the contrast layers; with its tests. The program adds the render-cache hook
# (PRODUCT_SOURCES) and links depthon_render.
set(DP_DIR "${CMAKE_CURRENT_LIST_DIR}")
list(APPEND PRODUCT_SOURCES ${DP_DIR}/render_cache_hook.cpp)

add_library(depthon_render STATIC
  ${DP_DIR}/render_state.cpp
  ${DP_DIR}/render_run.cpp
  ${DP_DIR}/envelope.cpp
  ${DP_DIR}/layers.cpp)
target_link_libraries(depthon_render PUBLIC qv_core)
list(APPEND PRODUCT_LIBRARIES depthon_render)

qv_add_test(depthon_render_tests
  SOURCES ${DP_DIR}/tests/render_state_test.cpp
          ${DP_DIR}/tests/envelope_test.cpp
          ${DP_DIR}/tests/layers_test.cpp
  LIBS depthon_render)
