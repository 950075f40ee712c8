# Installation and the Debian package: the two programs, the desktop entry,
# the MIME package for group files, the icons, the help documents and the
# manual pages, where a desktop expects them.
include(GNUInstallDirs)
# Installing (and packaging) needs only what gets installed, not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Manual pages and the changelog go in compressed as Debian wants them:
# gzip -9n, no name and no time stamp, so that the package is reproducible.
# Without gzip (not a Debian host) they go in as they are.
find_program(QUARVO_GZIP gzip)
set(QUARVO_PACKAGE_DOC_DIR ${CMAKE_BINARY_DIR}/package-doc)
set(QUARVO_PACKAGE_DOC_OUTPUTS)
function(quarvo_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  if(NOT QUARVO_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  set(copy ${QUARVO_PACKAGE_DOC_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARVO_PACKAGE_DOC_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${QUARVO_GZIP} -9 -n -f ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  install(FILES ${copy}.gz DESTINATION ${destination})
  set(QUARVO_PACKAGE_DOC_OUTPUTS ${QUARVO_PACKAGE_DOC_OUTPUTS} ${copy}.gz PARENT_SCOPE)
endfunction()

# The project's address and the date of this version's release (the
# changelog's), named in the AppStream metadata.
set(QUARVO_HOMEPAGE https://quarvo.example.org/)
set(QUARVO_RELEASE_DATE 2025-12-01)
set(QUARVO_APPSTREAM_ID org.example.quarvo)

# What the package says about itself: copyright and changelog, where Debian
# looks for them (the changelog's version is the project's).
set(QUARVO_PACKAGE_DOC_DEST ${CMAKE_INSTALL_DATADIR}/doc/quarvo)
configure_file(cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/package-doc-source/changelog @ONLY)
install(FILES cmake/debian/copyright DESTINATION ${QUARVO_PACKAGE_DOC_DEST})
quarvo_install_compressed(${CMAKE_BINARY_DIR}/package-doc-source/changelog ${QUARVO_PACKAGE_DOC_DEST})

# Manual pages carry the project's version and the build's date:
# SOURCE_DATE_EPOCH, else the last commit's (cmake/tools/man_page.cmake).
set(QUARVO_MAN_DIR ${CMAKE_BINARY_DIR}/man)
function(quarvo_install_man_page page)
  set(dated ${QUARVO_MAN_DIR}/${page})
  add_custom_command(OUTPUT ${dated}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/docs/man/${page} -DOUTPUT=${dated}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
      -P ${CMAKE_SOURCE_DIR}/cmake/tools/man_page.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${page} ${CMAKE_SOURCE_DIR}/cmake/tools/man_page.cmake
      ${QUARVO_GIT_HEAD_DEPENDS}
    COMMENT "Dating ${page}")
  quarvo_install_compressed(${dated} ${CMAKE_INSTALL_MANDIR}/man1)
  set(QUARVO_PACKAGE_DOC_OUTPUTS ${QUARVO_PACKAGE_DOC_OUTPUTS} ${dated} PARENT_SCOPE)
endfunction()
# A new commit dates the pages anew.
set(QUARVO_GIT_HEAD_DEPENDS)
if(EXISTS ${CMAKE_SOURCE_DIR}/.git)
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} rev-parse --absolute-git-dir
    OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND EXISTS ${git_dir}/logs/HEAD)
    set(QUARVO_GIT_HEAD_DEPENDS ${git_dir}/logs/HEAD)
  endif()
endif()

# A stripped program also loses the compilers' .comment notes, as Debian's
# own packaging strips them.
find_program(QUARVO_OBJCOPY objcopy)
function(quarvo_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(QUARVO_OBJCOPY)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${QUARVO_OBJCOPY} --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}\")
    endif()")
  endif()
endfunction()

quarvo_install_program(quarvo-cli)
quarvo_install_man_page(quarvo-cli.1)
# Shell completion, where bash-completion and zsh look for it by the command's name.
install(FILES cli/completion/quarvo-cli.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quarvo-cli)
install(FILES cli/completion/_quarvo-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

if(TARGET quarvo)
  quarvo_install_program(quarvo)
  quarvo_install_man_page(quarvo.1)

  # Desktop entry and MIME package, written by the code that registers them
  # per user at start-up.
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
  add_executable(write_desktop_files cmake/tools/write_desktop_files.cpp shell/desktop/shell_registration.cpp)
  target_include_directories(write_desktop_files PRIVATE shell)
  target_include_directories(write_desktop_files SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(write_desktop_files PRIVATE ${wxWidgets_DEFINITIONS})
  target_compile_options(write_desktop_files PRIVATE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(write_desktop_files PRIVATE ${wxWidgets_LIBRARIES} quarvo_core quarvo_warnings)

  set(QUARVO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
  add_custom_command(
    OUTPUT ${QUARVO_DESKTOP_DIR}/quarvo.desktop ${QUARVO_DESKTOP_DIR}/quarvo.xml
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARVO_DESKTOP_DIR}
    COMMAND write_desktop_files ${QUARVO_DESKTOP_DIR}/quarvo.desktop ${QUARVO_DESKTOP_DIR}/quarvo.xml
    DEPENDS write_desktop_files
    COMMENT "Writing the desktop entry and MIME package")

  # Icons: the SVG pictures rendered at the theme's sizes, and the SVG itself
  # as the scalable one.
  include(${CMAKE_SOURCE_DIR}/cmake/icons.cmake)
  set(QUARVO_ICON_OUTPUTS)
  foreach(pair "quarvo;apps" "application-x-quarvo-group;mimetypes")
    list(GET pair 0 name)
    list(GET pair 1 context)
    quarvo_render_icon(${name} ${QUARVO_DESKTOP_DIR}/icons pngs)
    list(APPEND QUARVO_ICON_OUTPUTS ${pngs})
    foreach(size ${QUARVO_ICON_SIZES})
      install(FILES ${QUARVO_DESKTOP_DIR}/icons/${name}-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context} RENAME ${name}.png)
    endforeach()
    install(FILES ${QUARVO_ICON_SOURCE_DIR}/${name}.svg
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context})
  endforeach()
  add_custom_target(desktop_files ALL DEPENDS
    ${QUARVO_DESKTOP_DIR}/quarvo.desktop ${QUARVO_DESKTOP_DIR}/quarvo.xml ${QUARVO_ICON_OUTPUTS})

  install(FILES ${QUARVO_DESKTOP_DIR}/quarvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUARVO_DESKTOP_DIR}/quarvo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  # AppStream: what software centres list. The screenshots are the docs'
  # pictures at the project's address, so nothing is fetched to build.
  set(QUARVO_SCREENSHOT_URL ${QUARVO_HOMEPAGE}docs/)
  configure_file(res/linux/quarvo.metainfo.xml.in ${QUARVO_DESKTOP_DIR}/${QUARVO_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${QUARVO_DESKTOP_DIR}/${QUARVO_APPSTREAM_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # Help documents, where the Help menu looks for them next to the program;
  # the list is the one the program's build copies beside it.
  install(FILES ${QUARVO_HELP_DOCS} DESTINATION ${CMAKE_INSTALL_DATADIR}/quarvo/help)
  # They are the program's data, opened by its Help menu, not documentation
  # that may be left out of /usr/share/doc: lintian is told so.
  install(FILES cmake/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME quarvo)
endif()

# ---- Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ostrevane")
set(CPACK_PACKAGE_CONTACT "Quarvo maintainers <quarvo-maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and extractor for GRP group files")
# CPack indents each line by one space; Debian wants lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Quarvo shows the entries of the GRP group files of Duke Nukem 3D and\nShadow Warrior sorted by file type, and copies entries out to ordinary\nfiles. quarvo-cli does the same on the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUARVO_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries no debugging symbols.
set(CPACK_STRIP_FILES ON)
find_program(QUARVO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUARVO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# The default SoundFont for music; the audio libraries come through shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS timgm6mb-soundfont)
# Help, the mail links and the desktop's default viewer go through xdg-open;
# wx3.2-i18n has wx's own texts (stock buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, wx3.2-i18n")
# Desktop, MIME and icon caches are refreshed by dpkg's triggers.
include(CPack)

# Built with the programs, so that `cmake --install` works after a build of
# only them (`make run`).
if(QUARVO_PACKAGE_DOC_OUTPUTS)
  add_custom_target(package_docs ALL DEPENDS ${QUARVO_PACKAGE_DOC_OUTPUTS})
  add_dependencies(quarvo-cli package_docs)
endif()
if(TARGET quarvo)
  add_dependencies(quarvo desktop_files)
  if(TARGET package_docs)
    add_dependencies(quarvo package_docs)
  endif()
endif()

# The test builds the package, checks it with lintian, unpacks it into a scratch
# root, checks the desktop metadata and starts both programs from there.
if(QUARVO_BUILD_TESTS AND TARGET quarvo)
  add_test(NAME install.package
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCPACK=${CMAKE_CPACK_COMMAND}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -DBUILD_PROGRAM=$<TARGET_FILE:quarvo>
      -P ${CMAKE_SOURCE_DIR}/cmake/check_package.cmake)
  # It starts the program on the display, as the GUI tests do.
  set_tests_properties(install.package PROPERTIES TIMEOUT 600 LABELS install RESOURCE_LOCK display)
endif()
