# The keys of the standalone edition (Enter, Escape, Exit), tested in both builds with a test
# product started as a program of its own.
set(keys_tests_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
set(keys_product_dir "${CMAKE_SOURCE_DIR}/framework/tests/test_product")
foreach(slots 400 256)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/keys${slots}")
  set(program qv_keys_product${slots})
  add_executable(${program} WIN32 "${keys_tests_dir}/keys_product_program.cpp" "${keys_tests_dir}/product_program.cpp"
                 "${keys_product_dir}/test_product.cpp" "${keys_product_dir}/test_product.rc")
  target_include_directories(${program} PRIVATE "${keys_product_dir}")
  target_link_libraries(${program} PRIVATE qv_host${slots})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${out}")
  qv_use_host_libraries(${program})

  set(test host_keys${slots}_tests)
  qv_add_test(${test}
    SOURCES "${keys_tests_dir}/keys_window_test.cpp" "${keys_tests_dir}/image_fixtures.cpp"
            "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
    LIBS qv_core qv_testdriver qv_dng_fixture "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a"
         "${QV_DEPS}/lib/libz.a"
    WINDOW SERIAL)
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${out}")
  target_include_directories(${test} PRIVATE "${keys_tests_dir}" "${CMAKE_SOURCE_DIR}/imagefile/tests"
                             "${QV_DEPS}/include")
  qv_use_host_libraries(${test})
  add_dependencies(${test} ${program})
  target_compile_definitions(${test} PRIVATE QV_CONTROL_SLOTS=${slots}
    KEYS_PRODUCT_FOLDER="${out}" KEYS_PRODUCT_NAME="$<TARGET_FILE_NAME:${program}>")
endforeach()
