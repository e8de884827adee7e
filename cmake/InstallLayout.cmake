# Where `cmake --install` puts things: the usual folders of the platform (bin/, lib/ or
# lib/<multiarch>/, share/), and nothing but the programs, the reader library and, on Linux,
# the files that make the application known to desktops and the manual page.
include(GNUInstallDirs)

# The programs find the reader library beside them wherever the tree is installed: an
# installed program's search path names the library folder relative to its own. The build
# tree's programs keep their own search path, which names the build tree.
if(NOT WIN32)
  file(RELATIVE_PATH ZELVANE_LIBDIR_FROM_BINDIR
       ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set(ZELVANE_INSTALL_RPATH "$ORIGIN/${ZELVANE_LIBDIR_FROM_BINDIR}")
endif()

# Installs an executable to the programs' folder, in the application's install component.
function(zelvane_install_program target)
  if(NOT WIN32)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${ZELVANE_INSTALL_RPATH}")
  endif()
  install(TARGETS ${target}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Application)
endfunction()
