# Shared helpers of the build.
include(GoogleTest)

set(QV_WINE_EXEC "${CMAKE_SOURCE_DIR}/tools/wine-exec.sh")
set(CMAKE_CROSSCOMPILING_EMULATOR "${QV_WINE_EXEC}")

add_library(qv_gtest INTERFACE)
target_include_directories(qv_gtest INTERFACE "${QV_DEPS}/include")
target_link_libraries(qv_gtest INTERFACE "${QV_DEPS}/lib/libgtest_main.a" "${QV_DEPS}/lib/libgmock.a" "${QV_DEPS}/lib/libgtest.a")

# qv_add_test(<name> SOURCES <files...> [LIBS <libs...>] [WINDOW] [SERIAL])
# A GoogleTest program that runs under Wine; each of its tests becomes a CTest test.
# WINDOW marks tests that open real windows (they run under the test display);
# SERIAL marks tests that need the keyboard focus and so run one at a time.
function(qv_add_test name)
  cmake_parse_arguments(T "WINDOW;SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qv_gtest)
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${QV_WINE_EXEC}")
  set(props TIMEOUT 300)
  if(T_SERIAL)
    list(APPEND props RESOURCE_LOCK keyboard_focus)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ${props})
endfunction()

# The window test driver that window tests link.
add_library(qv_testdriver STATIC "${CMAKE_SOURCE_DIR}/tools/testdriver/window_driver.cpp")
target_include_directories(qv_testdriver PUBLIC "${CMAKE_SOURCE_DIR}/tools/testdriver")
target_link_libraries(qv_testdriver PUBLIC user32 gdi32)

# The program that keeps the desktop of each Wine slot open during a test run (tools/env.sh).
add_executable(qv_desktop_keeper WIN32 "${CMAKE_SOURCE_DIR}/tools/testdriver/desktop_keeper.cpp")
set_target_properties(qv_desktop_keeper PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
