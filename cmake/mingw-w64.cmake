# Cross build for 64-bit Windows with MinGW-w64 (posix threads), tested
# under Wine. QUARVO_WXMSW_PREFIX names the static wxMSW that
# scripts/build-wxmsw made; it joins the find root so that FindwxWidgets
# and the libraries beside wx (libpng) are found there. QUARVO_AUDIOMSW_PREFIX
# names the static libsndfile and SDL2 of scripts/build-audio-msw, found the
# same way (cmake/windows/audio.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUARVO_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUARVO_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUARVO_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${QUARVO_MINGW_HOST}-windres)

# try_compile projects see the cache variables only when passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUARVO_WXMSW_PREFIX QUARVO_AUDIOMSW_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${QUARVO_MINGW_HOST})
if(QUARVO_WXMSW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUARVO_WXMSW_PREFIX})
  set(wxWidgets_CONFIG_EXECUTABLE ${QUARVO_WXMSW_PREFIX}/bin/wx-config CACHE FILEPATH "wx-config of the static wxMSW")
  set(wxWidgets_USE_STATIC ON CACHE BOOL "")
endif()
if(QUARVO_AUDIOMSW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUARVO_AUDIOMSW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# With the posix thread model libstdc++ and winpthread are DLLs unless linked
# statically: the programs carry them so that only system DLLs are needed.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Test programs and build-time tools run under Wine in a prefix of the build.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
# Test lists are read when ctest runs, from a Wine that is already up,
# not while linking.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
