# A product's manual, made at build time from its help texts (tools/manual/make_manual.cpp).
#
# qv_add_manual(<Product> TABLE <file> SYMBOL <name> SLOTS <400|256> TITLE <title>
#               INTRO <long-text row> TABS <tab ids...> TEXTS <folder>
#               LANGUAGES <LANGUAGE>=<file name>... [SOURCES <more files...>] [OUTPUT_DIR <folder>])
#
# TABLE is the product's control-table source, compiled natively into the generator: it must
# use no Win32 types and define the ControlTable SYMBOL with external linkage (declare it
# extern in a header it includes, or define it `extern const ControlTable ...`); SOURCES are
# further sources the table needs. TEXTS is the folder of the language files
# (<LANGUAGE>CONTROLS.TXT and <LANGUAGE>TEXT.TXT). Each page is written beside the program,
# in the folder of the target <Product> (OUTPUT_DIR instead when given), and is made again
# whenever the table, the language files or the generator change; the target <Product>
# depends on it.
function(qv_add_manual product)
  cmake_parse_arguments(M "" "TABLE;SYMBOL;SLOTS;TITLE;INTRO;TEXTS;OUTPUT_DIR" "TABS;LANGUAGES;SOURCES" ${ARGN})
  if(M_SLOTS STREQUAL "400")
    set(positions 4)
    set(xoffset 310)
  elseif(M_SLOTS STREQUAL "256")
    set(positions 3)
    set(xoffset 200)
  else()
    message(FATAL_ERROR "qv_add_manual(${product}): SLOTS must be 400 or 256")
  endif()
  if(NOT M_OUTPUT_DIR)
    set(M_OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  get_filename_component(table "${M_TABLE}" ABSOLUTE)
  get_filename_component(texts "${M_TEXTS}" ABSOLUTE)
  set(sources "")
  foreach(source ${M_SOURCES})
    get_filename_component(source "${source}" ABSOLUTE)
    list(APPEND sources "${source}")
  endforeach()
  string(TOLOWER "${product}" lower)
  set(tool "${CMAKE_CURRENT_BINARY_DIR}/make_manual_${lower}")
  set(generator "${CMAKE_SOURCE_DIR}/tools/manual/make_manual.cpp")
  set(parser "${CMAKE_SOURCE_DIR}/framework/language_file.cpp")
  add_custom_command(OUTPUT "${tool}"
    COMMAND c++ -O1 -std=c++17 "-I${CMAKE_SOURCE_DIR}" "-I${CMAKE_CURRENT_SOURCE_DIR}"
            "-DQV_MANUAL_TABLE=${M_SYMBOL}" "-DQV_CONTROL_SLOTS=${M_SLOTS}"
            -o "${tool}" "${generator}" "${parser}" "${table}" ${sources}
    DEPENDS "${generator}" "${parser}" "${table}" ${sources}
            "${CMAKE_SOURCE_DIR}/framework/control_table.h" "${CMAKE_SOURCE_DIR}/framework/control_kinds.h"
    COMMENT "Building the manual generator of ${product}")

  set(pages "")
  set(inputs "")
  foreach(language ${M_LANGUAGES})
    string(REGEX MATCH "^[A-Z]+" name "${language}")
    string(REGEX REPLACE "^[A-Z]+=" "" file "${language}")
    list(APPEND pages "${M_OUTPUT_DIR}/${file}")
    list(APPEND inputs "${texts}/${name}CONTROLS.TXT" "${texts}/${name}TEXT.TXT")
  endforeach()
  string(REPLACE ";" "," tabs "${M_TABS}")
  add_custom_command(OUTPUT ${pages}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${M_OUTPUT_DIR}"
    COMMAND "${tool}" ${positions} ${xoffset} "${M_TITLE}" ${M_INTRO} "${tabs},"
            "${texts}" "${M_OUTPUT_DIR}" ${M_LANGUAGES}
    DEPENDS "${tool}" ${inputs}
    COMMENT "Making the manual of ${product}"
    VERBATIM)
  add_custom_target(${product}_manual ALL DEPENDS ${pages})
  if(TARGET ${product})
    add_dependencies(${product} ${product}_manual)
  endif()
endfunction()
