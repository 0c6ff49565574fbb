# The product programs.
#
# qv_add_product(<Product> SLOTS <400|256> [SOURCES <files...>] [RESOURCES <files...>]
#                [LIBS <libraries...>])
#
# Called from a product's folder (products/<folder>/CMakeLists.txt). Makes
#   qv_<product>      an object library of the product's sources (lower-case name), compiled
#                     once for the build the product uses (QV_CONTROL_SLOTS) and shared by
#                     both editions, so that product code never asks which edition it is in
#                     at compile time;
#   <Product>.exe     the standalone edition: the product over qv_host<slots>;
#   <Product>LR.exe   the Lightroom edition over qv_lightroom_host<slots>, made once that
#                     library exists (host/lightroom/ names its libraries so);
# with the resources compiled into each program and the project's libraries (image library,
# RAW library, Little CMS) copied beside them in the product's build folder.
#
# A product callback that the product does not define yet is taken from the starter
# (products/starter/): the smallest product, which opens the filter window with its title,
# OK and Cancel and leaves the image unfiltered. So a product folder grows file by file and
# each new file simply replaces the starter's callback it defines.
#
# LIBS are libraries of the product's own (its pixel code, shared product code) that the
# product's code links. Other sources may join a product from fragments included by its
# CMakeLists.txt before the call (for example render.cmake appending to the lists passed as
# SOURCES and LIBS), or after it with target_sources(qv_<product> PRIVATE ...).
function(qv_add_product product)
  cmake_parse_arguments(P "" "SLOTS" "SOURCES;RESOURCES;LIBS" ${ARGN})
  if(NOT P_SLOTS STREQUAL "400" AND NOT P_SLOTS STREQUAL "256")
    message(FATAL_ERROR "qv_add_product(${product}): SLOTS must be 400 or 256")
  endif()
  set(slots ${P_SLOTS})
  string(TOLOWER "${product}" lower)
  set(code qv_${lower})

  qv_product_starter(${slots})
  # The product's code, compiled once. Its usage requirements are those of the framework
  # variant (the compile definition and the source root) without the variant's resources,
  # which each program compiles once through its host library.
  add_library(${code} OBJECT ${P_SOURCES} "${CMAKE_SOURCE_DIR}/products/starter/product_callbacks.cpp")
  target_compile_definitions(${code} PUBLIC QV_CONTROL_SLOTS=${slots})
  target_include_directories(${code} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_include_directories(${code} PUBLIC
    "$<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_SOURCE_DIR}/resources>")
  target_link_libraries(${code} PUBLIC ${P_LIBS})

  set(editions "${product}" qv_host${slots})
  if(TARGET qv_lightroom_host${slots})
    list(APPEND editions "${product}LR" qv_lightroom_host${slots})
  endif()
  while(editions)
    list(POP_FRONT editions program host)
    add_executable(${program} WIN32 ${P_RESOURCES})
    # The product's libraries come before the starter's, so that a callback one of them
    # defines (RenderImage, BuildControls, ...) is the one the program takes.
    target_link_libraries(${program} PRIVATE ${code} ${P_LIBS} ${host} qv_product_starter${slots})
    qv_use_host_libraries(${program})
  endwhile()
endfunction()

# The starter's callbacks for one build: a static library with one callback a member, so that
# the linker takes from it exactly the callbacks no product source defines.
# products/starter/product_callbacks.cpp, linked into every product, names all of them.
function(qv_product_starter slots)
  set(lib qv_product_starter${slots})
  if(TARGET ${lib})
    return()
  endif()
  set(dir "${CMAKE_SOURCE_DIR}/products/starter")
  set(sources build_controls.cpp handle_event.cpp product_init.cpp before_render.cpp render_image.cpp
              about_text.cpp)
  if(slots STREQUAL "400")
    # the 256-slot framework carries the common AfterRender itself
    list(APPEND sources after_render.cpp)
  endif()
  list(TRANSFORM sources PREPEND "${dir}/")
  add_library(${lib} STATIC ${sources})
  target_compile_definitions(${lib} PRIVATE QV_CONTROL_SLOTS=${slots})
  target_link_libraries(${lib} PRIVATE qv_core)
endfunction()
