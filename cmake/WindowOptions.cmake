# Which of the application's windows the build makes, one option for each: the Windows API
# window (ui/win32/) with MinGW, the Qt window (ui/qt/) where Qt 6 Widgets is found. Both are
# the program Zelvane, so a build makes one of them at most.
set(zelvane_qt_help "Build the application's windows on Qt 6 Widgets (ui/qt/)")
set(zelvane_win32_help "Build the application's windows on the Windows API (ui/win32/)")

# ZELVANE_BUILD_UI switched the windows on and off before each had an option of its own. Given,
# it still decides both, for this release; it is then dropped from the cache, so that the
# options it set can be changed afterwards.
if(DEFINED ZELVANE_BUILD_UI)
  message(DEPRECATION "ZELVANE_BUILD_UI is deprecated and goes in the next release: "
                      "use ZELVANE_BUILD_QT and ZELVANE_BUILD_WIN32 instead")
  if(ZELVANE_BUILD_UI)
    # On: each window where it can be built, as without the option.
    unset(ZELVANE_BUILD_QT CACHE)
    unset(ZELVANE_BUILD_WIN32 CACHE)
  else()
    set(ZELVANE_BUILD_QT OFF CACHE BOOL "${zelvane_qt_help}" FORCE)
    set(ZELVANE_BUILD_WIN32 OFF CACHE BOOL "${zelvane_win32_help}" FORCE)
  endif()
  unset(ZELVANE_BUILD_UI CACHE)
endif()

set(zelvane_win32_default OFF)
if(MINGW)
  set(zelvane_win32_default ON)
endif()
option(ZELVANE_BUILD_WIN32 "${zelvane_win32_help}" ${zelvane_win32_default})
# Qt is looked for only to choose the default: a build told to leave the Qt window out needs
# no Qt at all.
set(zelvane_qt_default OFF)
if(NOT DEFINED ZELVANE_BUILD_QT AND NOT ZELVANE_BUILD_WIN32)
  find_package(Qt6 6.2 QUIET COMPONENTS Widgets)
  set(zelvane_qt_default ${Qt6Widgets_FOUND})
endif()
option(ZELVANE_BUILD_QT "${zelvane_qt_help}" ${zelvane_qt_default})

if(ZELVANE_BUILD_WIN32 AND NOT WIN32)
  message(FATAL_ERROR "ZELVANE_BUILD_WIN32 needs a build for Windows")
endif()
if(ZELVANE_BUILD_QT AND ZELVANE_BUILD_WIN32)
  message(FATAL_ERROR "ZELVANE_BUILD_QT and ZELVANE_BUILD_WIN32 both make the program Zelvane: "
                      "turn one of them off")
endif()
