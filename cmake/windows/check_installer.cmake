# Builds the Windows packages, installs with the installer under Wine (silent,
# per user), checks the files, the shortcut, the uninstall entry and the group
# file type's registration, then uninstalls and checks that they are gone. Run by ctest with BUILD_DIR,
# PREFIX (the Wine prefix), WINE_RUN, SETUP, ZIP, VERSION, PUBLISHER and ICONS
# (the .ico files, ^-separated) set; SKIP_BUILD=ON checks packages made already.
set(ENV{QUARVO_WINEPREFIX} ${PREFIX})
if(NOT SKIP_BUILD)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target windows_package
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "windows_package failed:\n${out}")
  endif()
endif()
foreach(f ${SETUP} ${ZIP})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "missing: ${f}")
  endif()
endforeach()

# Each .ico holds the icon at 16 to 256 pixels: the ICONDIR's count, then one
# 16-byte entry per image whose first byte is the width (0 for 256).
string(REPLACE "^" ";" ICONS "${ICONS}")
foreach(ico ${ICONS})
  file(READ ${ico} head LIMIT 6 HEX)
  if(NOT head MATCHES "^00000100(..)(..)$")
    message(FATAL_ERROR "${ico} is not an icon file: ${head}")
  endif()
  math(EXPR count "0x${CMAKE_MATCH_2}${CMAKE_MATCH_1}")
  set(widths)
  foreach(i RANGE 1 ${count})
    math(EXPR at "6 + 16 * (${i} - 1)")
    file(READ ${ico} entry OFFSET ${at} LIMIT 2 HEX)
    string(SUBSTRING "${entry}" 0 2 w)
    string(SUBSTRING "${entry}" 2 2 h)
    if(NOT w STREQUAL h)
      message(FATAL_ERROR "${ico}: an image of ${w} by ${h}")
    endif()
    math(EXPR w "0x${w}")
    if(w EQUAL 0)
      set(w 256)
    endif()
    list(APPEND widths ${w})
  endforeach()
  foreach(size 16 24 32 48 64 128 256)
    list(FIND widths ${size} at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${ico} has no ${size}-pixel image: ${widths}")
    endif()
  endforeach()
endforeach()

string(REPLACE "." "\\." version_pattern "${VERSION}")
# The zip holds the two programs, the help documents and the German
# translation in one folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
foreach(name quarvo.exe quarvo-cli.exe help/qvoindex.htm help/qvoerror.htm locale/de/LC_MESSAGES/quarvo.mo)
  if(NOT listing MATCHES "Quarvo-${version_pattern}-win64/${name}")
    message(FATAL_ERROR "the zip lacks ${name}:\n${listing}")
  endif()
endforeach()

# Wine names the Windows user after the Unix one.
execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
set(user_dir ${PREFIX}/drive_c/users/${user})
set(install_dir ${user_dir}/AppData/Local/Programs/Quarvo)
set(shortcut "${user_dir}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quarvo.lnk")
set(key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quarvo")
set(classes "HKCU\\Software\\Classes")
set(program "C:\\users\\${user}\\AppData\\Local\\Programs\\Quarvo\\quarvo.exe")

# The default value of a registry key, or <missing>.
function(reg_default key out)
  execute_process(COMMAND ${WINE_RUN} reg query "${key}" /ve
    OUTPUT_VARIABLE text RESULT_VARIABLE rc ERROR_QUIET)
  string(REPLACE "\r" "" text "${text}")
  if(rc EQUAL 0 AND text MATCHES "REG_SZ[ ]+([^\n]*)")
    string(STRIP "${CMAKE_MATCH_1}" value)
    set(${out} "${value}" PARENT_SCOPE)
  else()
    set(${out} "<missing>" PARENT_SCOPE)
  endif()
endfunction()

function(expect_default key want)
  reg_default("${key}" got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${key}: expected '${want}', found '${got}'")
  endif()
endfunction()

function(expect_no_key key)
  execute_process(COMMAND ${WINE_RUN} reg query "${key}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    message(FATAL_ERROR "left behind: ${key}")
  endif()
endfunction()

# Twice: with .grp free, which the installer takes and the uninstaller gives
# back, and with .grp owned by another type, which both leave alone. The
# group type's commands are registered either way, the path quoted.
foreach(owner "" "Other.Type")
  message(STATUS "installing with .grp owned by '${owner}'")
  file(REMOVE_RECURSE ${install_dir})
  execute_process(COMMAND ${WINE_RUN} reg delete "${classes}\\.grp" /f OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${WINE_RUN} reg delete "${classes}\\Quarvo.Document" /f OUTPUT_QUIET ERROR_QUIET)
  if(owner)
    execute_process(COMMAND ${WINE_RUN} reg add "${classes}\\.grp" /ve /d ${owner} /f OUTPUT_QUIET)
  endif()

  execute_process(COMMAND ${WINE_RUN} ${SETUP} /S RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installer ended with ${rc}")
  endif()
  foreach(f quarvo.exe quarvo-cli.exe Uninstall.exe help/qvoindex.htm help/qvoerror.htm locale/de/LC_MESSAGES/quarvo.mo)
    if(NOT EXISTS ${install_dir}/${f})
      message(FATAL_ERROR "not installed: ${install_dir}/${f}")
    endif()
  endforeach()
  if(NOT EXISTS "${shortcut}")
    message(FATAL_ERROR "no Start-menu shortcut: ${shortcut}")
  endif()
  execute_process(COMMAND ${WINE_RUN} reg query ${key} /v DisplayName OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "Quarvo ${version_pattern}")
    message(FATAL_ERROR "no uninstall entry (${rc}): ${out}")
  endif()
  # The entry's icon is the installed program's, with its version and publisher.
  foreach(pair "DisplayIcon;${program},0" "DisplayVersion;${VERSION}" "Publisher;${PUBLISHER}")
    list(GET pair 0 name)
    list(GET pair 1 want)
    execute_process(COMMAND ${WINE_RUN} reg query ${key} /v ${name} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    string(REPLACE "\r" "" out "${out}")
    if(NOT rc EQUAL 0 OR NOT out MATCHES "${name}[ ]+REG_SZ[ ]+([^\n]*)")
      message(FATAL_ERROR "the uninstall entry has no ${name} (${rc}): ${out}")
    endif()
    string(STRIP "${CMAKE_MATCH_1}" got)
    if(NOT got STREQUAL want)
      message(FATAL_ERROR "uninstall entry ${name}: '${got}', not '${want}'")
    endif()
  endforeach()

  # A double-click on a group works before the program's first start.
  expect_default("${classes}\\Quarvo.Document" "Group File")
  expect_default("${classes}\\Quarvo.Document\\shell\\open\\command" "\"${program}\" \"%1\"")
  expect_default("${classes}\\Quarvo.Document\\shell\\print\\command" "\"${program}\" /p \"%1\"")
  expect_default("${classes}\\Quarvo.Document\\shell\\printto\\command"
    "\"${program}\" /pt \"%1\" \"%2\" \"%3\" \"%4\"")
  if(owner)
    expect_default("${classes}\\.grp" "${owner}")
  else()
    expect_default("${classes}\\.grp" "Quarvo.Document")
  endif()

  # In place (_?=) so that Wine waits for it; it then leaves only itself behind.
  execute_process(COMMAND ${WINE_RUN} ${install_dir}/Uninstall.exe /S "_?=C:\\users\\${user}\\AppData\\Local\\Programs\\Quarvo"
    RESULT_VARIABLE rc)
  # Installed files by their place in the folder (a relative path alone would
  # be looked for in the test's working folder, the build tree, which holds a
  # locale folder of its own); the shortcut by its full path.
  foreach(f ${install_dir}/quarvo.exe ${install_dir}/quarvo-cli.exe ${install_dir}/help/qvoindex.htm
            ${install_dir}/locale/de/LC_MESSAGES/quarvo.mo "${shortcut}")
    if(EXISTS "${f}")
      message(FATAL_ERROR "left behind by the uninstaller: ${f}")
    endif()
  endforeach()
  expect_no_key(${key})
  expect_no_key("${classes}\\Quarvo.Document")
  if(owner)
    expect_default("${classes}\\.grp" "${owner}")
    execute_process(COMMAND ${WINE_RUN} reg delete "${classes}\\.grp" /f OUTPUT_QUIET ERROR_QUIET)
  else()
    expect_no_key("${classes}\\.grp")
  endif()
  file(REMOVE_RECURSE ${install_dir})
endforeach()
