# The Windows build's audio libraries: static libsndfile and SDL2 that
# scripts/build-audio-msw made into QUARVO_AUDIOMSW_PREFIX (on the find root,
# cmake/mingw-w64.cmake). FluidSynth is not cross-built (it needs GLib):
# music goes to the system's synthesizer through winmm instead.
find_package(SndFile CONFIG QUIET)
find_package(SDL2 CONFIG QUIET)
if(TARGET SndFile::sndfile)
  add_library(Quarvo::sndfile INTERFACE IMPORTED)
  target_link_libraries(Quarvo::sndfile INTERFACE SndFile::sndfile)
else()
  message(WARNING "libsndfile for Windows not found: run scripts/build-audio-msw and pass QUARVO_AUDIOMSW_PREFIX")
endif()
if(TARGET SDL2::SDL2-static)
  add_library(Quarvo::SDL2 INTERFACE IMPORTED)
  # Built without SDL2main: the code that includes SDL.h says SDL_MAIN_HANDLED.
  target_link_libraries(Quarvo::SDL2 INTERFACE SDL2::SDL2-static)
else()
  message(WARNING "SDL2 for Windows not found: run scripts/build-audio-msw and pass QUARVO_AUDIOMSW_PREFIX")
endif()
