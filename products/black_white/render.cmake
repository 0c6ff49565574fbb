# The black-and-white renderer: the render driver, the kernel frame with its stages, the
# conversion and the Tonal Look, on the render pieces both effects products share
# (products/effects/render). Pixel code uses no Win32 user-interface types; the portable
# stages are also built natively with the sanitizers (native/).
set(grisella_render_dir "${CMAKE_CURRENT_LIST_DIR}")
add_library(qv_grisella_render STATIC
  "${grisella_render_dir}/render_driver.cpp"
  "${grisella_render_dir}/render_kernel.cpp"
  "${grisella_render_dir}/stage_conversion.cpp"
  "${grisella_render_dir}/stage_passes.cpp"
  "${grisella_render_dir}/stage_setup.cpp"
  "${grisella_render_dir}/stage_weights.cpp"
  "${grisella_render_dir}/stage_toning.cpp"
  "${grisella_render_dir}/stage_finish.cpp"
  "${grisella_render_dir}/aging_noise.cpp"
  "${grisella_render_dir}/tonal_look.cpp"
  "${grisella_render_dir}/tonal_look_match.cpp"
  "${grisella_render_dir}/tone_look_targets.cpp")
# The framework's and the host's services (control texts, histogram panel, filter record) come
# from the program's host library, which carries the framework and its resources once.
target_compile_definitions(qv_grisella_render PUBLIC QV_CONTROL_SLOTS=400)
target_link_libraries(qv_grisella_render PUBLIC qv_effects_render qv_core)
# The program takes its RenderImage from here.
list(APPEND PRODUCT_LIBRARIES qv_grisella_render)

qv_add_test(grisella_render_tests
  SOURCES "${grisella_render_dir}/tests/stage_conversion_test.cpp"
          "${grisella_render_dir}/tests/tonal_look_test.cpp"
          "${grisella_render_dir}/tests/render_kernel_test.cpp"
          "${grisella_render_dir}/tests/render_driver_test.cpp"
          "${grisella_render_dir}/tests/render_road_test.cpp"
          "${grisella_render_dir}/tests/stage_finish_test.cpp"
          "${CMAKE_SOURCE_DIR}/products/effects/render/tests/render_test_callbacks.cpp"
  LIBS qv_grisella_render qv_host400)
target_include_directories(grisella_render_tests PRIVATE "${grisella_render_dir}/tests" "${CMAKE_SOURCE_DIR}/host/tests")
qv_use_host_libraries(grisella_render_tests)

# The renderer built natively with AddressSanitizer and UBSan, over every slider setting's
# corners and random pixels.
add_test(NAME grisella_render_native_sanitizers
  COMMAND bash "${CMAKE_SOURCE_DIR}/tools/native-check.sh" "${grisella_render_dir}/native"
          "${CMAKE_CURRENT_BINARY_DIR}/grisella_render_native" grisella_render_native_check)
set_tests_properties(grisella_render_native_sanitizers PROPERTIES TIMEOUT 600)

# Preview and final render times (a program, not a test).
add_executable(grisella_render_bench "${grisella_render_dir}/bench/render_bench.cpp"
               "${CMAKE_SOURCE_DIR}/products/effects/render/tests/render_test_callbacks.cpp")
target_link_libraries(grisella_render_bench PRIVATE qv_grisella_render qv_host400)
qv_use_host_libraries(grisella_render_bench)
