# The Windows tool under Wine speaks German when the user's locale is German
# (LANG and LC_ALL, which Wine turns into the user's language) and English
# otherwise, with its catalog beside it (locale/de/LC_MESSAGES). Run by ctest
# with WINE_RUN, WINDOWS_CLI and GROUP set.
function(run_tool language out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_MESSAGES
      LANG=${language} LC_ALL=${language} ${WINE_RUN} ${WINDOWS_CLI} ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(${out} "${output}${errors}" PARENT_SCOPE)
endfunction()
string(REPLACE "/" "\\" win_group "Z:${GROUP}")

foreach(case "de_DE.UTF-8|unbekannter Befehl 'frob' \\(siehe|Einträge in 12 Kategorien"
             "en_US.UTF-8|unknown command 'frob' \\(see|entries in 12 categories")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 language)
  list(GET case 1 usage)
  list(GET case 2 listing)
  run_tool(${language} text frob)
  if(NOT text MATCHES "${usage}")
    message(FATAL_ERROR "${language}: the usage error is not \"${usage}\":\n${text}")
  endif()
  run_tool(${language} text list ${win_group})
  if(NOT text MATCHES "${listing}")
    message(FATAL_ERROR "${language}: the listing does not say \"${listing}\":\n${text}")
  endif()
endforeach()
