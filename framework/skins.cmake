# Skins (400-slot build only; the sources compile to nothing with 256 slots): the colour
# schemes and ApplySkin, the skin painter and the skin file. Visual styles and tooltips live
# in visual_styles.cpp and control_texts.cpp.
list(APPEND QV_FRAMEWORK_SOURCES
  skin_file.cpp
  skin_paint.cpp
  skin_schemes.cpp)

# Window tests with the test product in the 400-slot build.
qv_add_test(skins400_tests
  SOURCES tests/skins_test.cpp
          tests/test_product/test_product.cpp tests/test_product/test_product.rc
  LIBS qv_host400 qv_testdriver
  # the skinned-control tests move the real pointer: one at a time with the other pointer tests
  WINDOW SERIAL)
target_include_directories(skins400_tests PRIVATE
  "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}/tests/test_product")

# The same window with the user's visual style switched on: one program run in a Wine prefix
# of its own whose theme is active (tools/themed-exec.sh).
add_executable(skins400_themed_tests
  tests/skins_themed_test.cpp tests/test_product/test_product.cpp tests/test_product/test_product.rc)
target_link_libraries(skins400_themed_tests PRIVATE qv_host400 qv_testdriver qv_gtest)
target_include_directories(skins400_themed_tests PRIVATE
  "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}/tests/test_product")
add_test(NAME ThemedSkinWindowTest
  COMMAND "${CMAKE_SOURCE_DIR}/tools/themed-exec.sh" "$<TARGET_FILE:skins400_themed_tests>")
# its own wineserver shares the display (and so the focus) with the other window tests
set_tests_properties(ThemedSkinWindowTest PROPERTIES TIMEOUT 300 RESOURCE_LOCK keyboard_focus)
