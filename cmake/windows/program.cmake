# The Windows side of the desktop program, included by shell/CMakeLists.txt
# on Windows: a GUI program with its resources (icons made from our
# SVG pictures at build time, version information, manifest).

enable_language(RC)
set_target_properties(quarvo PROPERTIES WIN32_EXECUTABLE ON)

# The icons of res/icons rendered at 16 to 256 pixels; ImageMagick packs the
# PNGs into .ico files (icon_app.ico, icon_document.ico, as quarvo.rc names them).
find_program(QUARVO_CONVERT NAMES convert REQUIRED)
include(${CMAKE_SOURCE_DIR}/cmake/icons.cmake)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icons)
foreach(pair "quarvo;icon_app" "application-x-quarvo-group;icon_document")
  list(GET pair 0 svg_name)
  list(GET pair 1 name)
  quarvo_render_icon(${svg_name} ${icon_dir} pngs)
  add_custom_command(OUTPUT ${icon_dir}/${name}.ico
    COMMAND ${QUARVO_CONVERT} ${pngs} ${icon_dir}/${name}.ico
    DEPENDS ${pngs}
    COMMENT "Making ${name}.ico")
  list(APPEND icons ${icon_dir}/${name}.ico)
endforeach()

# The manifest carries the project's version, as the version information does.
configure_file(${CMAKE_SOURCE_DIR}/res/quarvo.manifest.in ${icon_dir}/quarvo.manifest @ONLY)
set(rc ${CMAKE_SOURCE_DIR}/res/quarvo.rc)
set_source_files_properties(${rc} PROPERTIES
  OBJECT_DEPENDS "${icons};${icon_dir}/quarvo.manifest;${CMAKE_SOURCE_DIR}/res/resource.h;${CMAKE_BINARY_DIR}/generated/quarvo_version.h"
  INCLUDE_DIRECTORIES "${icon_dir};${CMAKE_SOURCE_DIR}/res;${CMAKE_BINARY_DIR}/generated")
target_sources(quarvo PRIVATE ${rc})
