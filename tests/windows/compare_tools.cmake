# The Windows tool under Wine against the Linux tool on the same group: the
# same JSON listing (the group's path aside), the same names, and the same
# files with the same bytes extracted for every category, for --all into a
# folder that the tool makes, for several --entry, and converted from every
# kind of entry convert takes. Each tool writes into
# a folder of its own. Run by ctest with WINE_RUN, WINDOWS_CLI, LINUX_CLI,
# GROUP and WORK set.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/linux/categories ${WORK}/windows/categories)

# Wine's drive Z: is the root of the Linux file system: the Windows tool gets
# the group with a drive letter and backslashes.
function(windows_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()
windows_path(win_group ${GROUP})

# Runs both tools with the same arguments; GROUP_PATH stands for the group,
# OUT_DIR at the start of an argument for the tool's own folder in WORK.
function(run_both out_linux out_windows)
  set(windows_args)
  set(linux_args)
  foreach(a ${ARGN})
    if(a MATCHES "^OUT_DIR")
      string(REGEX REPLACE "^OUT_DIR" "${WORK}/linux" l "${a}")
      list(APPEND linux_args "${l}")
      string(REGEX REPLACE "^OUT_DIR" "${WORK}/windows" a "${a}")
    else()
      list(APPEND linux_args "${a}")
    endif()
    if(a STREQUAL GROUP_PATH)
      list(APPEND windows_args ${win_group})
    elseif(a MATCHES "^/")
      windows_path(a ${a})
      list(APPEND windows_args ${a})
    else()
      list(APPEND windows_args ${a})
    endif()
  endforeach()
  list(TRANSFORM linux_args REPLACE "^GROUP_PATH$" ${GROUP})
  execute_process(COMMAND ${LINUX_CLI} ${linux_args} RESULT_VARIABLE linux_rc OUTPUT_VARIABLE linux_out ERROR_VARIABLE linux_err)
  execute_process(COMMAND ${WINE_RUN} ${WINDOWS_CLI} ${windows_args}
    RESULT_VARIABLE windows_rc OUTPUT_VARIABLE windows_out ERROR_VARIABLE windows_err)
  if(NOT linux_rc EQUAL 0 OR NOT windows_rc EQUAL 0)
    message(FATAL_ERROR "quarvo-cli ${linux_args}: Linux exit ${linux_rc} (${linux_err}), Windows exit ${windows_rc} (${windows_err})")
  endif()
  # Standard output is in text mode on Windows: its lines end in CR LF.
  string(REPLACE "\r\n" "\n" windows_out "${windows_out}")
  set(${out_linux} "${linux_out}" PARENT_SCOPE)
  set(${out_windows} "${windows_out}" PARENT_SCOPE)
endfunction()

run_both(linux_json windows_json list --json GROUP_PATH)
string(JSON linux_group GET "${linux_json}" group)
string(JSON windows_group GET "${windows_json}" group)
if(NOT linux_group STREQUAL GROUP OR NOT windows_group STREQUAL win_group)
  message(FATAL_ERROR "group paths: Linux '${linux_group}', Windows '${windows_group}' (expected '${win_group}')")
endif()
string(JSON linux_json SET "${linux_json}" group "\"\"")
string(JSON windows_json SET "${windows_json}" group "\"\"")
if(NOT linux_json STREQUAL windows_json)
  message(FATAL_ERROR "list --json differs:\nLinux:\n${linux_json}\nWindows:\n${windows_json}")
endif()

string(JSON categories LENGTH "${linux_json}" categories)
if(categories EQUAL 0)
  message(FATAL_ERROR "the group has no categories: nothing to compare")
endif()
math(EXPR last "${categories} - 1")
foreach(i RANGE ${last})
  string(JSON label GET "${linux_json}" categories ${i} label)
  run_both(lo wo extract GROUP_PATH --category "${label}" -o OUT_DIR/categories --no-progress)
endforeach()

run_both(linux_names windows_names list --names GROUP_PATH)
if(NOT linux_names STREQUAL windows_names)
  message(FATAL_ERROR "list --names differs:\nLinux:\n${linux_names}\nWindows:\n${windows_names}")
endif()
# Every entry into folders that do not exist yet; -q: nothing on standard error.
run_both(lo wo extract GROUP_PATH --all -o OUT_DIR/all/made -q)
if(NOT lo STREQUAL "" OR NOT wo STREQUAL "")
  message(FATAL_ERROR "extract --all -q wrote '${lo}' / '${wo}'")
endif()
# The first and the last name, given as two --entry.
string(REGEX MATCHALL "[^\n]+" names "${linux_names}")
list(GET names 0 first)
list(GET names -1 final)
run_both(lo wo extract GROUP_PATH -e "${first}" -e "${final}" -o OUT_DIR/picked --no-progress)

# convert makes the same files from every kind of entry it takes (music
# aside, which this build cannot render).
foreach(job "TILES000.ART;art" "BONUS.PAL;bonus.png" "BONUS.PAL;bonus.gpl" "PALETTE.DAT;tables.png"
            "LOOKUP.DAT;lookup.png" "E1L1.MAP;e1l1.svg" "RED.KVX;red.png" "LOGO.ANM;logo"
            "PISTOL.VOC;pistol.wav" "JUMPLAND.WAV;jumpland.wav")
  list(GET job 0 entry)
  list(GET job 1 made)
  run_both(lo wo convert GROUP_PATH -e ${entry} -o OUT_DIR/converted/${made} --no-progress)
endforeach()
# Music: nothing written, said plainly, with the status of an entry that
# cannot be converted.
windows_path(no_wav ${WORK}/windows/no.wav)
execute_process(COMMAND ${WINE_RUN} ${WINDOWS_CLI} convert ${win_group} -e GRABBAG.MID -o ${no_wav}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "GRABBAG.MID: Converting music to WAV is not available in this build. Nothing written."
   OR EXISTS ${WORK}/windows/no.wav)
  message(FATAL_ERROR "convert of music on Windows: exit ${rc}, '${err}'")
endif()

set(compared 0)
file(GLOB_RECURSE linux_files RELATIVE ${WORK}/linux ${WORK}/linux/*)
file(GLOB_RECURSE windows_files RELATIVE ${WORK}/windows ${WORK}/windows/*)
if(NOT linux_files STREQUAL windows_files)
  message(FATAL_ERROR "extracted files differ:\nLinux: ${linux_files}\nWindows: ${windows_files}")
endif()
foreach(f ${linux_files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/linux/${f} ${WORK}/windows/${f} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${f}: the bytes differ")
  endif()
  math(EXPR compared "${compared} + 1")
endforeach()
if(NOT linux_files MATCHES "all/made/" OR NOT linux_files MATCHES "picked/" OR NOT linux_files MATCHES "converted/logo/0001.png")
  message(FATAL_ERROR "--all or several --entry wrote nothing: ${linux_files}")
endif()
message(STATUS "same listing, ${compared} files with the same bytes")
file(REMOVE_RECURSE ${WORK})
