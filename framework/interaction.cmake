# Pointer, keys, timers and cursors; control notifications; layout, anchoring and window
# placement; the offscreen drawing surface.

# The drawing surface is the same in both builds.
target_sources(qv_core PRIVATE ${CMAKE_SOURCE_DIR}/imaging/drawing_surface.cpp)

qv_add_test(drawing_surface_tests
  SOURCES ${CMAKE_SOURCE_DIR}/imaging/tests/drawing_surface_test.cpp
  LIBS qv_core
  WINDOW)

# The curve editor's mouse handling (the effects products' tone-curve control).
list(APPEND QV_FRAMEWORK_SOURCES curve_editor.cpp)

# Window tests of notifications, the pointer's messages, timers and layout, in both builds.
set(interaction_test_product "${CMAKE_CURRENT_SOURCE_DIR}/tests/test_product")
foreach(slots 400 256)
  qv_add_test(interaction${slots}_tests
    SOURCES tests/interaction_test.cpp tests/layout_test.cpp
            tests/test_product/test_product.cpp tests/test_product/test_product.rc
    LIBS qv_host${slots} qv_testdriver
    WINDOW)
  target_include_directories(interaction${slots}_tests PRIVATE "${interaction_test_product}")
endforeach()

# The same with real pointer and keyboard input: these need the foreground window.
foreach(slots 400 256)
  qv_add_test(interaction${slots}_focus_tests
    SOURCES tests/pointer_focus_test.cpp
            tests/test_product/test_product.cpp tests/test_product/test_product.rc
    LIBS qv_host${slots} qv_testdriver
    WINDOW SERIAL)
  target_include_directories(interaction${slots}_focus_tests PRIVATE "${interaction_test_product}")
endforeach()
