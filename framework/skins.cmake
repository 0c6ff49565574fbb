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
