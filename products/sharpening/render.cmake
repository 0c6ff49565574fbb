# Keenwick's pixel code (no window types): the lookup tables of BeforeRender, the render
# driver with its buffer cache, the pixel kernel and the preview views; with their tests and
# the render benchmark. The program adds BeforeRender, RenderImage and the render-cache hook
# over the framework (framework_window_port.cpp) and links keenwick_render.
set(KW_DIR "${CMAKE_CURRENT_LIST_DIR}")
list(APPEND PRODUCT_SOURCES ${KW_DIR}/framework_window_port.cpp)

add_library(keenwick_render STATIC
  ${KW_DIR}/render_controls.cpp
  ${KW_DIR}/lookup_tables.cpp
  ${KW_DIR}/preview_views.cpp
  ${KW_DIR}/render_kernel.cpp
  ${KW_DIR}/render_driver.cpp)
target_compile_definitions(keenwick_render PUBLIC QV_CONTROL_SLOTS=256)
target_link_libraries(keenwick_render PUBLIC qv_core)
list(APPEND PRODUCT_LIBRARIES keenwick_render)

qv_add_test(keenwick_render_tests
  SOURCES ${KW_DIR}/tests/lookup_tables_test.cpp
          ${KW_DIR}/tests/render_kernel_test.cpp
          ${KW_DIR}/tests/preview_views_test.cpp
          ${KW_DIR}/tests/render_cache_test.cpp
  LIBS keenwick_render)
target_include_directories(keenwick_render_tests PRIVATE ${KW_DIR}/tests)

# Preview and final render times, and a kernel-only slider change (a program, not a test).
add_executable(keenwick_render_bench ${KW_DIR}/bench/keenwick_render_bench.cpp)
target_include_directories(keenwick_render_bench PRIVATE ${KW_DIR}/tests)
target_link_libraries(keenwick_render_bench PRIVATE keenwick_render)

# The renderer built natively with AddressSanitizer and UBSan over the real array services and
# primitives: random pictures, hostile controls and state, kept buffers, one part and three.
add_test(NAME keenwick_render_native_sanitizers
  COMMAND bash "${CMAKE_SOURCE_DIR}/tools/native-check.sh" "${KW_DIR}/native"
          "${CMAKE_CURRENT_BINARY_DIR}/keenwick_render_native" keenwick_render_native_check)
set_tests_properties(keenwick_render_native_sanitizers PROPERTIES TIMEOUT 600)
