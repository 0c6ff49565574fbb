# The file list with its per-image settings, the host's controls and events and the File
# menu (file_list.cpp and host_controls.cpp are in the host's own source list).
# Tests: the per-image tables in this process, and the Images sheet, the host controls and
# the File menu on the test product's filter window run in this process; what the window and
# the host's dialogs look like, read back from the screen.
foreach(slots 400 256)
  set(test host_files${slots}_tests)
  qv_add_test(${test}
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/file_list_test.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/file_list_window_test.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/host_window_look_test.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/image_fixtures.cpp"
            "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
            "${CMAKE_SOURCE_DIR}/framework/tests/test_product/test_product.cpp"
            "${CMAKE_SOURCE_DIR}/framework/tests/test_product/test_product.rc"
    LIBS qv_host${slots} qv_testdriver qv_dng_fixture "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a"
    WINDOW SERIAL)
  target_include_directories(${test} PRIVATE
    "${CMAKE_SOURCE_DIR}/framework/tests/test_product" "${CMAKE_SOURCE_DIR}/framework/tests"
    "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/files${slots}")
  qv_use_host_libraries(${test})
endforeach()
