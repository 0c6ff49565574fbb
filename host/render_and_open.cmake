# The render road, opening images, the image and RAW libraries, the host's texts and its
# settings. The libraries' loader and the kept state of the image read last are shared code
# (image_library.cpp in qv_core); the rest is compiled per build variant.
list(APPEND QV_HOST_SOURCES display_drawing.cpp host_texts.cpp)
target_link_libraries(qv_core PUBLIC qv_imagefile_loader qv_rawfile_loader)

# qv_use_host_libraries(<target>): what a program of the host needs beside it and inside
# it: qvimage.dll, qvraw.dll and lcms2.dll in its folder, the built-in profiles linked in.
# Set the target's RUNTIME_OUTPUT_DIRECTORY first when it has one. The copies are made once
# per folder, so that programs sharing a folder do not write the same file at once.
function(qv_use_host_libraries target)
  qv_use_image_library(${target})
  target_link_libraries(${target} PRIVATE qv_profiles)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    get_target_property(dir ${target} BINARY_DIR)
  endif()
  string(MD5 key "${dir}")
  set(copy qv_host_libraries_${key})
  if(NOT TARGET ${copy})
    add_custom_command(OUTPUT "${dir}/qvraw.dll" "${dir}/lcms2.dll"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different $<TARGET_FILE:qvraw> "${dir}/qvraw.dll"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${QV_DEPS}/bin/lcms2.dll" "${dir}/lcms2.dll"
      DEPENDS qvraw $<TARGET_FILE:qvraw> "${QV_DEPS}/bin/lcms2.dll")
    add_custom_target(${copy} DEPENDS "${dir}/qvraw.dll" "${dir}/lcms2.dll")
  endif()
  add_dependencies(${target} ${copy})
endfunction()

# The framework's test product is a program of the host too.
foreach(slots 400 256)
  if(TARGET qv_test_product${slots})
    qv_use_host_libraries(qv_test_product${slots})
  endif()
endforeach()

set(render_tests_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
set(test_product_dir "${CMAKE_SOURCE_DIR}/framework/tests/test_product")
set(test_product_sources "${test_product_dir}/test_product.cpp" "${test_product_dir}/test_product.rc")
set(fixture_libs qv_dng_fixture "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a")

foreach(slots 400 256)
  # The inverting test product as a program, beside all its libraries; copies of it in
  # folders that lack the image library (noimage) or the RAW library (noraw).
  set(program qv_render_product${slots})
  add_executable(${program} WIN32 "${render_tests_dir}/render_product_program.cpp"
                 "${render_tests_dir}/product_program.cpp" ${test_product_sources})
  target_include_directories(${program} PRIVATE "${test_product_dir}")
  target_link_libraries(${program} PRIVATE qv_host${slots})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/render${slots}")
  qv_use_host_libraries(${program})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/render${slots}")
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}/noimage" "${out}/noraw"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different $<TARGET_FILE:${program}> "${out}/noimage/"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${QV_DEPS}/bin/lcms2.dll" "${out}/noimage/"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different $<TARGET_FILE:${program}> "${out}/noraw/"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different $<TARGET_FILE:qvimage> "${out}/noraw/"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${QV_DEPS}/bin/lcms2.dll" "${out}/noraw/")

  # Unit tests of the render road and the reading road in this process, and window tests
  # that start the program.
  qv_add_test(host_render${slots}_tests
    SOURCES "${render_tests_dir}/render_road_test.cpp" "${render_tests_dir}/open_image_test.cpp"
            "${render_tests_dir}/render_window_test.cpp" "${render_tests_dir}/image_fixtures.cpp"
            "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
            ${test_product_sources}
    LIBS qv_host${slots} qv_testdriver ${fixture_libs}
    WINDOW)
  set_target_properties(host_render${slots}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${out}")
  target_include_directories(host_render${slots}_tests PRIVATE "${test_product_dir}" "${render_tests_dir}"
                             "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
  qv_use_host_libraries(host_render${slots}_tests)
  add_dependencies(host_render${slots}_tests ${program})
  target_compile_definitions(host_render${slots}_tests PRIVATE
    RENDER_PRODUCT_FOLDER="${out}" RENDER_PRODUCT_NAME="$<TARGET_FILE_NAME:${program}>")
endforeach()
