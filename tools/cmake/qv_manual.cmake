# A product's manual, made at build time from its help texts (tools/manual/make_manual.cpp).
#
# qv_add_manual(<Product> TABLE <file> SYMBOL <name> SLOTS <400|256> TITLE <title>
#               INTRO <long-text row> TABS <tab ids...> TEXTS <folder>
#               LANGUAGES <LANGUAGE>=<file name>... [SOURCES <more files...>] [OUTPUT_DIR <folder>]
#               [CAPTIONS <folder> [CAPTIONS_TARGET <target>]] [DEFINES <NAME=value...>]
#               [TERMS_FROM_HELP])
#
# TABLE is the product's control-table source, compiled natively into the generator: it must
# use no Win32 types and define the ControlTable SYMBOL with external linkage (declare it
# extern in a header it includes, or define it `extern const ControlTable ...`); SOURCES are
# further sources the table needs, DEFINES compile definitions for them. TEXTS is the folder of the language files
# (<LANGUAGE>CONTROLS.TXT and <LANGUAGE>TEXT.TXT); CAPTIONS, when given, the folder of the
# caption files instead (files written at build time by CAPTIONS_TARGET). With more than one
# language each page links to the others. TERMS_FROM_HELP: the help texts begin with their
# control's name ("Radius: how far ..."), which heads each entry in place of the caption. Each page is written beside the program,
# in the folder of the target <Product> (OUTPUT_DIR instead when given), and is made again
# whenever the table, the language files or the generator change; the target <Product>
# depends on it.
function(qv_add_manual product)
  cmake_parse_arguments(M "TERMS_FROM_HELP" "TABLE;SYMBOL;SLOTS;TITLE;INTRO;TEXTS;OUTPUT_DIR;CAPTIONS;CAPTIONS_TARGET"
                        "TABS;LANGUAGES;SOURCES;DEFINES" ${ARGN})
  list(TRANSFORM M_DEFINES PREPEND "-D")
  set(flags "")
  if(M_TERMS_FROM_HELP)
    set(flags "--terms-from-help")
  endif()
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
  set(captions "${texts}")
  set(folders "${texts}")
  if(M_CAPTIONS)
    get_filename_component(captions "${M_CAPTIONS}" ABSOLUTE)
    set(folders "${texts},${captions}")
  endif()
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
            "-DQV_MANUAL_TABLE=${M_SYMBOL}" "-DQV_CONTROL_SLOTS=${M_SLOTS}" ${M_DEFINES}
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
    list(APPEND inputs "${captions}/${name}CONTROLS.TXT" "${texts}/${name}TEXT.TXT")
  endforeach()
  string(REPLACE ";" "," tabs "${M_TABS}")
  add_custom_command(OUTPUT ${pages}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${M_OUTPUT_DIR}"
    COMMAND "${tool}" ${flags} ${positions} ${xoffset} "${M_TITLE}" ${M_INTRO} "${tabs},"
            "${folders}" "${M_OUTPUT_DIR}" ${M_LANGUAGES}
    DEPENDS "${tool}" ${inputs} ${M_CAPTIONS_TARGET}
    COMMENT "Making the manual of ${product}"
    VERBATIM)
  add_custom_target(${product}_manual ALL DEPENDS ${pages})
  if(TARGET ${product})
    add_dependencies(${product} ${product}_manual)
  endif()
endfunction()
