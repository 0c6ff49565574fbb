# Saving: Save As, Batch, the writing step, the progress window's template and the Batch,
# Save Options and Options dialogs. The dialog templates travel with the variant libraries as
# an INTERFACE source, so that every program linking a host variant carries them; the
# libraries are made after this fragment, so that is arranged for the end of the folder
# (a deferred call reads its variables when it runs: the names are written out here).
list(APPEND QV_HOST_SOURCES save_image.cpp options_dialogs.cpp)

set(saving_rc "${CMAKE_CURRENT_LIST_DIR}/resources/saving.rc")
foreach(slots 400 256)
  cmake_language(EVAL CODE "
    cmake_language(DEFER CALL target_sources qv_host${slots} INTERFACE [[${saving_rc}]])
    cmake_language(DEFER CALL target_link_libraries qv_host${slots} PUBLIC ole32)")
endforeach()

# Tests: the writing road in this process, and window tests with the inverting test product
# started as a program (qv_save_product400/256 in a folder of their own with every library).
set(saving_tests_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
set(saving_product_dir "${CMAKE_SOURCE_DIR}/framework/tests/test_product")
set(saving_product_sources "${saving_product_dir}/test_product.cpp" "${saving_product_dir}/test_product.rc")
foreach(slots 400 256)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/saving${slots}")
  set(program qv_save_product${slots})
  add_executable(${program} WIN32 "${saving_tests_dir}/save_product_program.cpp"
                 "${saving_tests_dir}/product_program.cpp" ${saving_product_sources})
  target_include_directories(${program} PRIVATE "${saving_product_dir}")
  target_link_libraries(${program} PRIVATE qv_host${slots})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${out}")
  qv_use_host_libraries(${program})

  qv_add_test(host_saving${slots}_tests
    SOURCES "${saving_tests_dir}/saving_test.cpp" "${saving_tests_dir}/save_window_test.cpp"
            "${saving_tests_dir}/product_program.cpp"
            "${saving_tests_dir}/image_fixtures.cpp" "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
            ${saving_product_sources}
    LIBS qv_host${slots} qv_testdriver qv_dng_fixture "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a"
    WINDOW)
  set_target_properties(host_saving${slots}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${out}")
  target_include_directories(host_saving${slots}_tests PRIVATE "${saving_product_dir}" "${saving_tests_dir}"
                             "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
  qv_use_host_libraries(host_saving${slots}_tests)
  add_dependencies(host_saving${slots}_tests ${program})
  target_compile_definitions(host_saving${slots}_tests PRIVATE
    SAVE_PRODUCT_FOLDER="${out}" SAVE_PRODUCT_NAME="$<TARGET_FILE_NAME:${program}>")
endforeach()
