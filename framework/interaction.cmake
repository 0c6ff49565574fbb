# Pointer, keys, timers and cursors; control notifications; layout, anchoring and window
# placement; the offscreen drawing surface.

# The drawing surface is the same in both builds.
target_sources(qv_core PRIVATE ${CMAKE_SOURCE_DIR}/imaging/drawing_surface.cpp)

qv_add_test(drawing_surface_tests
  SOURCES ${CMAKE_SOURCE_DIR}/imaging/tests/drawing_surface_test.cpp
  LIBS qv_core
  WINDOW)
