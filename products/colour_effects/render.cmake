# Huevara's renderer: the render driver, the kernel set-up and frame with its passes, and the
# colour stages that plug into it, on the render pieces both effects products share
# (products/effects/render). Pixel code uses no Win32 user-interface types.
set(huevara_render_dir "${CMAKE_CURRENT_LIST_DIR}")
add_library(qv_huevara_render STATIC
  "${huevara_render_dir}/kernel_setup.cpp"
  "${huevara_render_dir}/render_driver.cpp"
  "${huevara_render_dir}/render_kernel.cpp"
  "${huevara_render_dir}/colour_lookups.cpp"
  "${huevara_render_dir}/false_color_table.cpp"
  "${huevara_render_dir}/stage_fx1.cpp"
  "${huevara_render_dir}/stage_selective.cpp"
  "${huevara_render_dir}/stage_main.cpp"
  "${huevara_render_dir}/stage_passes.cpp")
target_compile_definitions(qv_huevara_render PUBLIC QV_CONTROL_SLOTS=400)
target_link_libraries(qv_huevara_render PUBLIC qv_effects_render qv_core)
# The program takes its RenderImage from here.
list(APPEND PRODUCT_LIBRARIES qv_huevara_render)

set(effects_render_tests_dir "${CMAKE_SOURCE_DIR}/products/effects/render/tests")
qv_add_test(huevara_render_tests
  SOURCES "${huevara_render_dir}/tests/render_kernel_test.cpp"
          "${huevara_render_dir}/tests/colour_stages_test.cpp"
          "${huevara_render_dir}/tests/render_driver_test.cpp"
          "${effects_render_tests_dir}/weights_test.cpp"
          "${effects_render_tests_dir}/finishing_test.cpp"
          "${effects_render_tests_dir}/neighbourhood_test.cpp"
          "${huevara_render_dir}/tests/later_passes_test.cpp"
          "${effects_render_tests_dir}/render_test_callbacks.cpp"
  LIBS qv_huevara_render qv_host400)
target_include_directories(huevara_render_tests PRIVATE "${huevara_render_dir}/tests" "${effects_render_tests_dir}")
qv_use_host_libraries(huevara_render_tests)

# The renderer built natively with AddressSanitizer and UBSan, over the corners of the control
# table's ranges.
add_test(NAME huevara_render_native_sanitizers
  COMMAND bash "${CMAKE_SOURCE_DIR}/tools/native-check.sh" "${huevara_render_dir}/native"
          "${CMAKE_CURRENT_BINARY_DIR}/huevara_render_native" huevara_render_native_check)
set_tests_properties(huevara_render_native_sanitizers PROPERTIES TIMEOUT 600)

# Preview and final render times (a program, not a test).
add_executable(huevara_render_bench "${huevara_render_dir}/bench/render_bench.cpp"
               "${effects_render_tests_dir}/render_test_callbacks.cpp")
target_link_libraries(huevara_render_bench PRIVATE qv_huevara_render qv_host400)
qv_use_host_libraries(huevara_render_bench)
