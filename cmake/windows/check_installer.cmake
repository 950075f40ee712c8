# Builds the Windows packages, installs with the installer under Wine (silent,
# per user), checks the files, the shortcut and the uninstall entry, then
# uninstalls and checks that they are gone. Run by ctest with BUILD_DIR,
# PREFIX (the Wine prefix), WINE_RUN, SETUP and ZIP set; SKIP_BUILD=ON checks
# packages made already.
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

# The zip holds the two programs and the help documents in one folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
foreach(name quarvo.exe quarvo-cli.exe help/qvoindex.htm help/qvoerror.htm)
  if(NOT listing MATCHES "Quarvo-1\\.0-win64/${name}")
    message(FATAL_ERROR "the zip lacks ${name}:\n${listing}")
  endif()
endforeach()

# Wine names the Windows user after the Unix one.
execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
set(user_dir ${PREFIX}/drive_c/users/${user})
set(install_dir ${user_dir}/AppData/Local/Programs/Quarvo)
set(shortcut "${user_dir}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quarvo.lnk")
set(key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quarvo")
file(REMOVE_RECURSE ${install_dir})

execute_process(COMMAND ${WINE_RUN} ${SETUP} /S RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installer ended with ${rc}")
endif()
foreach(f quarvo.exe quarvo-cli.exe Uninstall.exe help/qvoindex.htm help/qvoerror.htm)
  if(NOT EXISTS ${install_dir}/${f})
    message(FATAL_ERROR "not installed: ${install_dir}/${f}")
  endif()
endforeach()
if(NOT EXISTS "${shortcut}")
  message(FATAL_ERROR "no Start-menu shortcut: ${shortcut}")
endif()
execute_process(COMMAND ${WINE_RUN} reg query ${key} /v DisplayName OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Quarvo 1\\.0")
  message(FATAL_ERROR "no uninstall entry (${rc}): ${out}")
endif()

# In place (_?=) so that Wine waits for it; it then leaves only itself behind.
execute_process(COMMAND ${WINE_RUN} ${install_dir}/Uninstall.exe /S "_?=C:\\users\\${user}\\AppData\\Local\\Programs\\Quarvo"
  RESULT_VARIABLE rc)
foreach(f quarvo.exe quarvo-cli.exe help/qvoindex.htm "${shortcut}")
  if(EXISTS ${install_dir}/${f} OR EXISTS "${f}")
    message(FATAL_ERROR "left behind by the uninstaller: ${f}")
  endif()
endforeach()
execute_process(COMMAND ${WINE_RUN} reg query ${key} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "the uninstall entry is left behind")
endif()
file(REMOVE_RECURSE ${install_dir})
