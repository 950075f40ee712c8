# The Windows side of the desktop program, included by shell/CMakeLists.txt
# on Windows: a GUI program with its resources (icons made from our XPM
# pictures at build time, version information, manifest).

enable_language(RC)
set_target_properties(quarvo PROPERTIES WIN32_EXECUTABLE ON)

# The XPM converter of the Linux icon theme, built for Windows and run under
# the build's emulator (Wine); ImageMagick packs its PNGs into .ico files.
find_program(QUARVO_CONVERT NAMES convert REQUIRED)
add_executable(quarvo_xpm_to_png ${CMAKE_SOURCE_DIR}/cmake/tools/xpm_to_png.cpp)
target_link_libraries(quarvo_xpm_to_png PRIVATE quarvo_warnings)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icons)
foreach(name icon_app icon_document)
  set(xpm ${CMAKE_SOURCE_DIR}/res/images/${name}.xpm)
  add_custom_command(OUTPUT ${icon_dir}/${name}.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND quarvo_xpm_to_png ${xpm} ${icon_dir}/${name}-
    COMMAND ${QUARVO_CONVERT} ${icon_dir}/${name}-16.png ${icon_dir}/${name}-32.png ${icon_dir}/${name}.ico
    DEPENDS quarvo_xpm_to_png ${xpm}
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
