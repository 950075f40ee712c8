# Builds the .deb, checks it with lintian, unpacks it with dpkg into a scratch
# root and starts the installed programs. Run by ctest with BUILD_DIR, CPACK and
# SOURCE_DIR set.
set(work ${BUILD_DIR}/package-check)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

execute_process(COMMAND ${CPACK} -G DEB -B ${work}/out --config ${BUILD_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB debs ${work}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()

# Debian's own checker, where it is installed: the package has no errors.
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error ${debs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian finds errors in the package:\n${out}")
  endif()
  message(STATUS "lintian:\n${out}")
else()
  message(STATUS "lintian is not installed: the package is not checked with it")
endif()

# The desktop's opener, through which help and mail are reached.
execute_process(COMMAND dpkg-deb -f ${debs} Recommends OUTPUT_VARIABLE recommends RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT recommends MATCHES "(^|[ ,])xdg-utils([ ,\n]|$)")
  message(FATAL_ERROR "the package does not recommend xdg-utils: '${recommends}'")
endif()

execute_process(COMMAND dpkg-deb -x ${debs} ${work}/root RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${out}")
endif()

foreach(path
    usr/bin/quarvo usr/bin/quarvo-cli
    usr/share/applications/quarvo.desktop usr/share/mime/packages/quarvo.xml
    usr/share/icons/hicolor/32x32/apps/quarvo.png
    usr/share/icons/hicolor/16x16/apps/quarvo.png
    usr/share/icons/hicolor/32x32/mimetypes/application-x-quarvo-group.png
    usr/share/icons/hicolor/16x16/mimetypes/application-x-quarvo-group.png
    usr/share/man/man1/quarvo.1.gz usr/share/man/man1/quarvo-cli.1.gz
    usr/share/quarvo/help/qvoindex.htm usr/share/quarvo/help/qvoerror.htm
    usr/share/doc/quarvo/copyright usr/share/doc/quarvo/changelog.gz)
  if(NOT EXISTS ${work}/root/${path})
    message(FATAL_ERROR "missing from the package: ${path}")
  endif()
endforeach()

# The manual page names the start-up option by the options dialog's own label.
file(READ ${SOURCE_DIR}/shell/dialogs/options_dialog.cpp options)
if(NOT options MATCHES "IDC_OPEN_LAST\\),[ \n]*\"([^\"]+)\"")
  message(FATAL_ERROR "no IDC_OPEN_LAST check box in the options dialog")
endif()
string(REPLACE "&" "" label "${CMAKE_MATCH_1}")
execute_process(COMMAND gzip -dc ${work}/root/usr/share/man/man1/quarvo.1.gz
  RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quarvo.1.gz does not decompress: ${err}")
endif()
string(REGEX REPLACE "[ \n]+" " " page "${page}")
string(FIND "${page}" "\"${label}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "quarvo.1 does not name the option \"${label}\"")
endif()

file(READ ${work}/root/usr/share/applications/quarvo.desktop entry)
if(NOT entry MATCHES "\nExec=\"quarvo\" %f\n" OR NOT entry MATCHES "MimeType=application/x-quarvo-group;")
  message(FATAL_ERROR "desktop entry does not open group files with quarvo:\n${entry}")
endif()

# Both programs start from the scratch root; --version needs no display.
execute_process(COMMAND ${work}/root/usr/bin/quarvo --version
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Quarvo 1.0\n")
  message(FATAL_ERROR "quarvo --version: exit ${rc}, output '${out}', errors '${err}'")
endif()
execute_process(COMMAND ${work}/root/usr/bin/quarvo-cli --help
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "quarvo-cli")
  message(FATAL_ERROR "quarvo-cli --help: exit ${rc}, output '${out}', errors '${err}'")
endif()

file(REMOVE_RECURSE ${work})
