# The icons drawn as SVG in res/icons, rendered by rsvg-convert (Debian's
# librsvg2-bin) at build time: the hicolor theme's PNG sizes on Linux, the
# .ico files on Windows. The program itself draws the same SVG (embedded by
# cmake/tools/embed_svg.cmake) for its window icons.
find_program(QUARVO_RSVG_CONVERT rsvg-convert REQUIRED)
set(QUARVO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(QUARVO_ICON_SOURCE_DIR ${CMAKE_SOURCE_DIR}/res/icons)

# Renders res/icons/<name>.svg to <dir>/<name>-<size>.png for each size; the
# list of PNGs goes into <out>.
function(quarvo_render_icon name dir out)
  set(svg ${QUARVO_ICON_SOURCE_DIR}/${name}.svg)
  set(pngs)
  foreach(size ${QUARVO_ICON_SIZES})
    set(png ${dir}/${name}-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${QUARVO_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering ${name}.svg at ${size} pixels")
    list(APPEND pngs ${png})
  endforeach()
  set(${out} ${pngs} PARENT_SCOPE)
endfunction()
