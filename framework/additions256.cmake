# What only the 256-slot build's products use: the common AfterRender, the preset menu, the
# window operations, and the rules by which an image's settings are recorded and restored
# (the hover switch is in pointer.cpp, the window-size file in data_files.cpp).
list(APPEND QV_FRAMEWORK_SOURCES after_render.cpp preset_menu.cpp window_operations.cpp image_settings.cpp)

set(additions_tests_dir "${CMAKE_CURRENT_LIST_DIR}/tests")
set(additions_product_dir "${CMAKE_CURRENT_LIST_DIR}/tests/test_product")
qv_add_test(framework_additions256_tests
  SOURCES "${additions_tests_dir}/preset_menu_test.cpp" "${additions_tests_dir}/image_settings_test.cpp"
          "${additions_tests_dir}/window_operations_test.cpp"
          "${CMAKE_SOURCE_DIR}/products/sharpening/image_settings.cpp"
          "${CMAKE_SOURCE_DIR}/products/contrast/image_settings.cpp"
          "${CMAKE_SOURCE_DIR}/products/sharpening/preset_menu_source.cpp"
          "${CMAKE_SOURCE_DIR}/products/lighting/preset_menu_source.cpp"
          "${CMAKE_SOURCE_DIR}/products/colour_correction/preset_menu_source.cpp"
          "${CMAKE_SOURCE_DIR}/products/contrast/preset_menu_source.cpp"
          "${additions_product_dir}/test_product.cpp" "${additions_product_dir}/test_product.rc"
  LIBS qv_host256 qv_testdriver
  WINDOW)
target_include_directories(framework_additions256_tests PRIVATE "${additions_product_dir}" "${additions_tests_dir}")
