# Windows packages, built by the windows_package target: a per-user NSIS
# installer Quarvo-VERSION-setup.exe and a portable Quarvo-VERSION-win64.zip, both in
# the build folder, holding the two programs, the help documents and the translations
# (locale/<lang>/LC_MESSAGES beside the programs).
if(NOT TARGET quarvo)
  return()
endif()
find_program(QUARVO_MAKENSIS makensis)
# The vendor whose key holds the settings (HKCU\Software\Ostrevane\Quarvo).
set(QUARVO_PUBLISHER Ostrevane)
set(stage_name Quarvo-${PROJECT_VERSION}-win64)
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(stage ${package_dir}/${stage_name})
set(setup ${CMAKE_BINARY_DIR}/Quarvo-${PROJECT_VERSION}-setup.exe)
set(zip ${CMAKE_BINARY_DIR}/${stage_name}.zip)
file(GLOB help_docs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/help/*.htm)

set(commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/help
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quarvo> $<TARGET_FILE:quarvo-cli> ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${help_docs} ${stage}/help
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUARVO_LOCALE_DIR} ${stage}/locale
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/shell/icons/icon_app.ico ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip} ${setup}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_dir} ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${stage_name})
if(QUARVO_MAKENSIS)
  list(APPEND commands COMMAND ${QUARVO_MAKENSIS} -V2 -DSTAGE=${stage} -DOUTFILE=${setup}
    -DVERSION=${PROJECT_VERSION} -DPUBLISHER=${QUARVO_PUBLISHER} ${CMAKE_CURRENT_LIST_DIR}/installer.nsi)
else()
  message(STATUS "makensis not found: windows_package makes the zip only")
endif()
add_custom_target(windows_package ${commands}
  DEPENDS quarvo quarvo-cli translations
  COMMENT "Packing ${stage_name}.zip and the installer"
  VERBATIM)

# The installer installs and uninstalls under Wine, in a prefix of its own:
# the build tree's programs, run by the other tests, register the group type
# for themselves in theirs.
if(QUARVO_BUILD_TESTS AND QUARVO_MAKENSIS)
  add_test(NAME windows.installer
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/wine-installer
      -DWINE_RUN=${CMAKE_CROSSCOMPILING_EMULATOR} -DSETUP=${setup} -DZIP=${zip}
      -DVERSION=${PROJECT_VERSION} -DPUBLISHER=${QUARVO_PUBLISHER}
      -DICONS=${CMAKE_BINARY_DIR}/shell/icons/icon_app.ico^${CMAKE_BINARY_DIR}/shell/icons/icon_document.ico
      -P ${CMAKE_CURRENT_LIST_DIR}/check_installer.cmake)
  set_tests_properties(windows.installer PROPERTIES TIMEOUT 300 LABELS install
    ENVIRONMENT QUARVO_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-installer)
endif()
