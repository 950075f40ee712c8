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

# What the package says about itself: copyright and changelog, where Debian
# looks for them (the changelog's version is the project's).
set(QUARVO_PACKAGE_DOC_DEST ${CMAKE_INSTALL_DATADIR}/doc/quarvo)
configure_file(cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/package-doc-source/changelog @ONLY)
install(FILES cmake/debian/copyright DESTINATION ${QUARVO_PACKAGE_DOC_DEST})
quarvo_install_compressed(${CMAKE_BINARY_DIR}/package-doc-source/changelog ${QUARVO_PACKAGE_DOC_DEST})

# The manual pages carry the project's version.
foreach(page quarvo-cli.1 quarvo.1)
  configure_file(docs/man/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
endforeach()

install(TARGETS quarvo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
quarvo_install_compressed(${CMAKE_BINARY_DIR}/man/quarvo-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET quarvo)
  install(TARGETS quarvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  quarvo_install_compressed(${CMAKE_BINARY_DIR}/man/quarvo.1 ${CMAKE_INSTALL_MANDIR}/man1)

  # Desktop entry and MIME package, written by the code that registers them
  # per user at start-up.
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
  add_executable(write_desktop_files cmake/tools/write_desktop_files.cpp shell/desktop/shell_registration.cpp)
  target_include_directories(write_desktop_files PRIVATE shell)
  target_include_directories(write_desktop_files SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(write_desktop_files PRIVATE ${wxWidgets_DEFINITIONS})
  target_compile_options(write_desktop_files PRIVATE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(write_desktop_files PRIVATE ${wxWidgets_LIBRARIES} quarvo_warnings)

  set(QUARVO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
  add_custom_command(
    OUTPUT ${QUARVO_DESKTOP_DIR}/quarvo.desktop ${QUARVO_DESKTOP_DIR}/quarvo.xml
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARVO_DESKTOP_DIR}
    COMMAND write_desktop_files ${QUARVO_DESKTOP_DIR}/quarvo.desktop ${QUARVO_DESKTOP_DIR}/quarvo.xml
    DEPENDS write_desktop_files
    COMMENT "Writing the desktop entry and MIME package")

  # Icons: the XPM pictures of the program, as PNG for the icon theme.
  add_executable(xpm_to_png cmake/tools/xpm_to_png.cpp)
  target_link_libraries(xpm_to_png PRIVATE quarvo_warnings)
  set(QUARVO_ICON_OUTPUTS)
  foreach(pair "icon_app;quarvo-app-" "icon_document;quarvo-document-")
    list(GET pair 0 source)
    list(GET pair 1 prefix)
    set(outputs ${QUARVO_DESKTOP_DIR}/${prefix}16.png ${QUARVO_DESKTOP_DIR}/${prefix}32.png)
    add_custom_command(OUTPUT ${outputs}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARVO_DESKTOP_DIR}
      COMMAND xpm_to_png ${CMAKE_SOURCE_DIR}/res/images/${source}.xpm ${QUARVO_DESKTOP_DIR}/${prefix}
      DEPENDS xpm_to_png ${CMAKE_SOURCE_DIR}/res/images/${source}.xpm
      COMMENT "Converting ${source}.xpm")
    list(APPEND QUARVO_ICON_OUTPUTS ${outputs})
    foreach(size 16 32)
      if(source STREQUAL "icon_app")
        install(FILES ${QUARVO_DESKTOP_DIR}/${prefix}${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quarvo.png)
      else()
        install(FILES ${QUARVO_DESKTOP_DIR}/${prefix}${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
          RENAME application-x-quarvo-group.png)
      endif()
    endforeach()
  endforeach()
  add_custom_target(desktop_files ALL DEPENDS
    ${QUARVO_DESKTOP_DIR}/quarvo.desktop ${QUARVO_DESKTOP_DIR}/quarvo.xml ${QUARVO_ICON_OUTPUTS})

  install(FILES ${QUARVO_DESKTOP_DIR}/quarvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUARVO_DESKTOP_DIR}/quarvo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  # Help documents, where the Help menu looks for them next to the program;
  # the list is the one the program's build copies beside it.
  install(FILES ${QUARVO_HELP_DOCS} DESTINATION ${CMAKE_INSTALL_DATADIR}/quarvo/help)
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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries no debugging symbols.
set(CPACK_STRIP_FILES ON)
find_program(QUARVO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUARVO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Help, the mail links and the desktop's default viewer go through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
# Desktop, MIME and icon caches are refreshed by dpkg's triggers.
include(CPack)

if(QUARVO_PACKAGE_DOC_OUTPUTS)
  add_custom_target(package_docs ALL DEPENDS ${QUARVO_PACKAGE_DOC_OUTPUTS})
endif()

# The test builds the package, checks it with lintian where that is installed,
# unpacks it into a scratch root and starts both programs from there.
if(QUARVO_BUILD_TESTS AND TARGET quarvo)
  add_test(NAME install.package
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCPACK=${CMAKE_CPACK_COMMAND}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/check_package.cmake)
  set_tests_properties(install.package PROPERTIES TIMEOUT 600 LABELS install)
endif()
