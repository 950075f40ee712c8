# Builds the .deb, checks it with lintian, unpacks it with dpkg into a scratch
# root, checks the desktop metadata there (appstreamcli, desktop-file-validate,
# xdg-mime) and starts the installed programs. Run by ctest with BUILD_DIR,
# CPACK, SOURCE_DIR, VERSION and BUILD_PROGRAM (the build tree's quarvo) set.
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

# The checkers come with scripts/ensure-packages; a missing one fails the test
# rather than passing it unchecked.
foreach(tool lintian appstreamcli desktop-file-validate xdg-mime update-mime-database)
  string(MAKE_C_IDENTIFIER ${tool} var)
  find_program(${var} ${tool})
  if(NOT ${var})
    message(FATAL_ERROR "${tool} is not installed (scripts/ensure-packages installs it)")
  endif()
endforeach()

# Debian's own checker, down to its pedantic and informational tags: not one
# tag (hardening, the desktop entry's keywords, the package's layout or any
# other). The one override the package ships says why.
execute_process(COMMAND ${lintian} --pedantic -I --fail-on error ${debs}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian finds errors in the package:\n${out}")
endif()
if(out MATCHES "(^|\n)[EWIPXCON]: ")
  message(FATAL_ERROR "lintian --pedantic -I tags the package:\n${out}")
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
    usr/share/icons/hicolor/scalable/apps/quarvo.svg
    usr/share/icons/hicolor/scalable/mimetypes/application-x-quarvo-group.svg
    usr/share/metainfo/org.example.quarvo.metainfo.xml
    usr/share/man/man1/quarvo.1.gz usr/share/man/man1/quarvo-cli.1.gz
    usr/share/bash-completion/completions/quarvo-cli usr/share/zsh/vendor-completions/_quarvo-cli
    usr/share/quarvo/help/qvoindex.htm usr/share/quarvo/help/qvoerror.htm
    usr/share/doc/quarvo/copyright usr/share/doc/quarvo/changelog.gz
    usr/share/locale/de/LC_MESSAGES/quarvo.mo)
  if(NOT EXISTS ${work}/root/${path})
    message(FATAL_ERROR "missing from the package: ${path}")
  endif()
endforeach()

# The packaged tool finds its translation where the package puts it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=de ${work}/root/usr/bin/quarvo-cli frob
  ERROR_VARIABLE said OUTPUT_QUIET)
if(NOT said MATCHES "unbekannter Befehl 'frob'")
  message(FATAL_ERROR "the packaged tool does not speak German under LANGUAGE=de:\n${said}")
endif()

# Every size of the icon theme, each PNG of its size.
foreach(size 16 22 24 32 48 64 128 256)
  foreach(icon apps/quarvo mimetypes/application-x-quarvo-group)
    set(png ${work}/root/usr/share/icons/hicolor/${size}x${size}/${icon}.png)
    if(NOT EXISTS ${png})
      message(FATAL_ERROR "missing from the package: ${png}")
    endif()
    # The PNG header's width and height, big-endian at bytes 16 and 20.
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" expected "${expected}")
    string(LENGTH "${expected}" digits)
    while(digits LESS 8)
      string(PREPEND expected "0")
      math(EXPR digits "${digits} + 1")
    endwhile()
    if(NOT header STREQUAL "${expected}${expected}")
      message(FATAL_ERROR "${png} is not ${size}x${size}: header ${header}")
    endif()
  endforeach()
endforeach()

# The metadata as software centres and desktops read it. The screenshots are
# addresses on the project's site: without network they are not fetched.
execute_process(COMMAND ${appstreamcli} validate --pedantic --no-net
    ${work}/root/usr/share/metainfo/org.example.quarvo.metainfo.xml
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate --pedantic:\n${out}")
endif()
file(READ ${work}/root/usr/share/metainfo/org.example.quarvo.metainfo.xml metainfo)
file(READ ${SOURCE_DIR}/CMakeLists.txt project)
string(REGEX MATCH "project\\(Quarvo VERSION ([0-9.]+)" _ "${project}")
foreach(want "<launchable type=\"desktop-id\">quarvo.desktop</launchable>"
    "<mediatype>application/x-quarvo-group</mediatype>" "<release version=\"${CMAKE_MATCH_1}\""
    "<content_rating type=\"oars-1.1\"/>" "<screenshot type=\"default\">")
  string(FIND "${metainfo}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the AppStream metadata lacks ${want}:\n${metainfo}")
  endif()
endforeach()
execute_process(COMMAND ${desktop_file_validate} ${work}/root/usr/share/applications/quarvo.desktop
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate:\n${out}")
endif()

# A group is known by its signature, also without the .grp name, once the
# MIME database is built from the package's MIME package alone. gio (chosen
# by xdg-mime for GNOME) reads shared-mime-info; a file of other bytes is not
# taken for a group.
set(mime_home ${work}/home)
file(MAKE_DIRECTORY ${mime_home})
execute_process(COMMAND ${update_mime_database} ${work}/root/usr/share/mime
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "update-mime-database: ${err}")
endif()
file(WRITE ${work}/files/groupfile "Quillobranth\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n")
file(WRITE ${work}/files/otherfile "Quillobrant!\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n")
foreach(pair "groupfile:application/x-quarvo-group" "otherfile:")
  string(REGEX MATCH "^([^:]*):(.*)$" _ "${pair}")
  set(name ${CMAKE_MATCH_1})
  set(want "${CMAKE_MATCH_2}")
  execute_process(COMMAND env -i PATH=/usr/bin:/bin HOME=${mime_home}
      XDG_DATA_HOME=${mime_home}/.local/share XDG_DATA_DIRS=${work}/root/usr/share
      XDG_CURRENT_DESKTOP=GNOME ${xdg_mime} query filetype ${work}/files/${name}
    RESULT_VARIABLE rc OUTPUT_VARIABLE type ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(want AND NOT type STREQUAL want)
    message(FATAL_ERROR "xdg-mime query filetype ${name}: '${type}' (${rc}, ${err}), not ${want}")
  elseif(NOT want AND type STREQUAL "application/x-quarvo-group")
    message(FATAL_ERROR "xdg-mime takes ${name}, without the signature, for a group")
  endif()
endforeach()

# The manual pages carry the date of a commit (SOURCE_DATE_EPOCH's when set),
# not a date written by hand.
execute_process(COMMAND env TZ=UTC git -C ${SOURCE_DIR} log --format=%cd --date=format-local:%Y-%m-%d
  OUTPUT_VARIABLE commit_dates RESULT_VARIABLE git_rc ERROR_QUIET)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP commit_dates "%Y-%m-%d" UTC)
endif()
foreach(page quarvo.1 quarvo-cli.1)
  execute_process(COMMAND gzip -dc ${work}/root/usr/share/man/man1/${page}.gz OUTPUT_VARIABLE text)
  if(NOT text MATCHES "\\.TH [^ ]+ 1 \"([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\"")
    message(FATAL_ERROR "${page} has no dated .TH line")
  endif()
  if(git_rc EQUAL 0 OR DEFINED ENV{SOURCE_DATE_EPOCH})
    string(FIND "${commit_dates}" "${CMAKE_MATCH_1}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${page} is dated ${CMAKE_MATCH_1}, no commit's date")
    endif()
  endif()
endforeach()

# The copyright file is machine-readable and names the licence of LICENSE.
file(READ ${work}/root/usr/share/doc/quarvo/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
   OR NOT copyright MATCHES "\nLicense: Expat\n" OR NOT copyright MATCHES "Copyright: 2026 Quarvo developers")
  message(FATAL_ERROR "copyright is not the machine-readable MIT one:\n${copyright}")
endif()

# The manual page names the start-up option by the options dialog's own label.
file(READ ${SOURCE_DIR}/shell/dialogs/options_dialog.cpp options)
if(NOT options MATCHES "IDC_OPEN_LAST\\),[ \n]*(_\\()?\"([^\"]+)\"")
  message(FATAL_ERROR "no IDC_OPEN_LAST check box in the options dialog")
endif()
string(REPLACE "&" "" label "${CMAKE_MATCH_2}")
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
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Quarvo ${VERSION}\n")
  message(FATAL_ERROR "quarvo --version: exit ${rc}, output '${out}', errors '${err}'")
endif()
execute_process(COMMAND ${work}/root/usr/bin/quarvo-cli --help
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "quarvo-cli")
  message(FATAL_ERROR "quarvo-cli --help: exit ${rc}, output '${out}', errors '${err}'")
endif()

# Registration: the installed program, which finds its own desktop entry and
# MIME package, writes nothing into a fresh home; the build tree's program,
# with nothing installed for it, registers there per user. Both start with
# -dde (start-up, then an end at once) on the display the GUI tests use.
find_program(xvfb_run xvfb-run)
set(display_wrapper)
if(NOT DEFINED ENV{DISPLAY})
  if(NOT xvfb_run)
    message(FATAL_ERROR "no display and no xvfb-run for the registration check")
  endif()
  set(display_wrapper ${xvfb_run} -a)
endif()
foreach(pair "${work}/root/usr/bin/quarvo;installed" "${BUILD_PROGRAM};build tree")
  list(GET pair 0 program)
  list(GET pair 1 what)
  set(home ${work}/home-${what})
  file(REMOVE_RECURSE "${home}")
  file(MAKE_DIRECTORY "${home}")
  execute_process(COMMAND env HOME=${home} XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_CONFIG_DIRS=${home}/etc-xdg
      XDG_DATA_DIRS=${work}/root/usr/share PATH=${work}/root/usr/bin:/usr/bin:/bin
      ${display_wrapper} ${program} -dde
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: quarvo -dde ended with ${rc}: ${out}")
  endif()
  set(entry "${home}/.local/share/applications/quarvo.desktop")
  set(mime "${home}/.local/share/mime/packages/quarvo.xml")
  set(list "${home}/.config/mimeapps.list")
  if(what STREQUAL "installed")
    foreach(f "${entry}" "${mime}" "${list}")
      if(EXISTS "${f}")
        message(FATAL_ERROR "the installed program wrote ${f}")
      endif()
    endforeach()
  else()
    foreach(f "${entry}" "${mime}" "${list}")
      if(NOT EXISTS "${f}")
        message(FATAL_ERROR "the build tree's program did not register per user: no ${f}")
      endif()
    endforeach()
  endif()
endforeach()

file(REMOVE_RECURSE ${work})
