target_sources(qv_core PRIVATE colour_management.cpp)
target_include_directories(qv_core PRIVATE "${QV_DEPS}/include")

# The three profiles are generated with Little CMS at build time (a native helper program)
# and linked into a program through the object library qv_profiles.
set(QV_PROFILE_DIR "${CMAKE_CURRENT_BINARY_DIR}/profiles")
add_custom_command(
  OUTPUT "${QV_PROFILE_DIR}/srgb.icm" "${QV_PROFILE_DIR}/adobergb.icc" "${QV_PROFILE_DIR}/prophotorgb.icm"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QV_PROFILE_DIR}"
  COMMAND cc -O2 -o "${QV_PROFILE_DIR}/make_profiles" "${CMAKE_CURRENT_SOURCE_DIR}/resources/profiles/make_profiles.c" -llcms2
  COMMAND "${QV_PROFILE_DIR}/make_profiles" "${QV_PROFILE_DIR}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/resources/profiles/make_profiles.c"
  COMMENT "Generating the built-in RGB profiles")
set(PROFILE_DIR "${QV_PROFILE_DIR}")
configure_file(resources/profiles/profiles.rc.in "${CMAKE_CURRENT_BINARY_DIR}/profiles.rc" @ONLY)
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/profiles.rc" PROPERTIES
  OBJECT_DEPENDS "${QV_PROFILE_DIR}/srgb.icm;${QV_PROFILE_DIR}/adobergb.icc;${QV_PROFILE_DIR}/prophotorgb.icm")
add_library(qv_profiles OBJECT "${CMAKE_CURRENT_BINARY_DIR}/profiles.rc")

# Copies lcms2.dll beside a program that loads it.
function(qv_copy_lcms target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${QV_DEPS}/bin/lcms2.dll" "$<TARGET_FILE_DIR:${target}>")
endfunction()

qv_add_test(host_colour_tests SOURCES tests/colour_management_test.cpp
  LIBS qv_core qv_profiles qv_testdriver)
qv_copy_lcms(host_colour_tests)
# the same tests in a folder without lcms2.dll
qv_add_test(host_colour_nolcms_tests SOURCES tests/colour_management_test.cpp
  LIBS qv_core qv_profiles qv_testdriver)
set_target_properties(host_colour_nolcms_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/nolcms")
target_compile_definitions(host_colour_nolcms_tests PRIVATE QV_TEST_WITHOUT_LCMS)
