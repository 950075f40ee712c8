# Writes OUTPUT, a header holding each of SOURCES (SVG files) as a string
# constant named kSvg_<file name, with "-" as "_">. Run with SOURCES (a
# ;-list) and OUTPUT.
set(text "#pragma once\n// Made by cmake/tools/embed_svg.cmake from res/icons; not edited by hand.\n")
foreach(source ${SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(MAKE_C_IDENTIFIER ${name} id)
  file(READ ${source} svg)
  if(svg MATCHES "\\)svg\"")
    message(FATAL_ERROR "${source} holds the raw string's end")
  endif()
  string(APPEND text "inline constexpr const char kSvg_${id}[] = R\"svg(${svg})svg\";\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
