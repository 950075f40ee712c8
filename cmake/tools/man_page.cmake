# Writes a manual page with the project's version (@PROJECT_VERSION@) and the
# build's date in its .TH line: SOURCE_DATE_EPOCH when set (string(TIMESTAMP)
# reads it), else the last commit's date, so that the same sources make the
# same page. Run with SOURCE, OUTPUT, SOURCE_DIR and VERSION.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND stamp MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${stamp})
  endif()
endif()
# Without either (a tarball without git) the date is today's.
string(TIMESTAMP date "%Y-%m-%d" UTC)

file(READ ${SOURCE} page)
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
# .TH NAME SECTION "DATE" ...: the third field is the date.
string(REGEX REPLACE "(^|\n)(\\.TH [^ ]+ [^ ]+ )\"[^\"]*\"" "\\1\\2\"${date}\"" dated "${page}")
if(dated STREQUAL page AND NOT page MATCHES "\\.TH [^ ]+ [^ ]+ \"${date}\"")
  message(FATAL_ERROR "${SOURCE}: no .TH line with a quoted date")
endif()
file(WRITE ${OUTPUT} "${dated}")
