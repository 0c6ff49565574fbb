# Grisella's filter window: the control table and BuildControls (a library the programs and
# the window tests link), the caption files written from the table, and the window tests.
set(grisella_controls_dir "${CMAKE_CURRENT_LIST_DIR}")
add_library(qv_grisella_controls STATIC
  "${grisella_controls_dir}/control_table.cpp"
  "${grisella_controls_dir}/build_controls.cpp")
target_link_libraries(qv_grisella_controls PUBLIC qv_effects)
# The program takes its BuildControls from here.
list(APPEND PRODUCT_LIBRARIES qv_grisella_controls)

# ENGLISHCONTROLS.TXT and GERMANCONTROLS.TXT, which resources/grisella.rc carries.
set(grisella_captions_dir "${CMAKE_CURRENT_BINARY_DIR}/captions")
qv_effects_caption_files(grisella_caption_files
  TABLE "${grisella_controls_dir}/control_table.cpp" WINDOW kBlackWhiteWindow PRODUCT Grisella
  OUTPUT_DIR "${grisella_captions_dir}")
# (the tool bitmaps' script is rewritten whenever the bitmaps are drawn again)
set_source_files_properties("${grisella_controls_dir}/resources/grisella.rc" PROPERTIES
  OBJECT_DEPENDS "${grisella_captions_dir}/ENGLISHCONTROLS.TXT;${grisella_captions_dir}/GERMANCONTROLS.TXT;${CMAKE_SOURCE_DIR}/products/effects/resources/tool_bitmaps.rc")
target_include_directories(qv_grisella_controls PUBLIC
  "$<$<COMPILE_LANGUAGE:RC>:${grisella_captions_dir};${grisella_controls_dir}/resources>")
add_dependencies(qv_grisella_controls grisella_caption_files)

# The window tests: in the default prefix (the classic look) as CTest tests of their own, and
# once more in a prefix whose visual style is on (tools/themed-exec.sh).
# The product's BuildControls and profile are compiled into the test program itself, so that it
# takes them whatever order the libraries link in.
qv_add_test(grisella_controls_tests
  SOURCES "${grisella_controls_dir}/tests/controls_window_test.cpp" "${grisella_controls_dir}/build_controls.cpp"
          "${grisella_controls_dir}/profile.cpp" "${grisella_controls_dir}/resources/grisella.rc"
  LIBS qv_grisella_controls qv_host400 qv_text_checks qv_testdriver
  WINDOW)
target_include_directories(grisella_controls_tests PRIVATE "${grisella_controls_dir}/tests")
add_test(NAME GrisellaThemedWindowTest
  COMMAND "${CMAKE_COMMAND}" -E env QV_VISUAL_STYLES=1
          "${CMAKE_SOURCE_DIR}/tools/themed-exec.sh" "$<TARGET_FILE:grisella_controls_tests>"
          --gtest_filter=GrisellaWindowTest.*)
set_tests_properties(GrisellaThemedWindowTest PROPERTIES TIMEOUT 300 RESOURCE_LOCK keyboard_focus)
