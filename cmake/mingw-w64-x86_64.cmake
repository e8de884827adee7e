# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which
# std::thread needs). Programs built here run under Wine, which tests and test discovery use.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELVANE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVANE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVANE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVANE_MINGW_PREFIX}-windres)

# Libraries and headers only from the MinGW tree: the host's would be for another system.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(ZELVANE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZELVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVANE_WINE})
endif()
