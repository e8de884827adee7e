# The Debian package, made by CPack from the Application install component:
# `cpack --config CPackConfig.cmake` in a tree configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package does both).
set(CPACK_PACKAGE_NAME zelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelvane developers")
set(CPACK_PACKAGE_CONTACT "The Zelvane developers <zelvane@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zelvane.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "check of groundwater model runs against their boundary conditions")
# Lines of Debian's extended description; an empty line parts paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [=[
Zelvane tells a groundwater modeller how closely a finished run of the Halvo
simulation model met its specified boundary conditions. It takes the
specified-pressure and specified-concentration or temperature nodes from the
run's input file, reads every node's calculated values at every time step
from the run's node output file, and reports the largest and smallest
relative difference for pressure and for concentration or temperature, each
with its node, specified value, calculated value and matching digits. Each
step is compared against the boundary values in force when the model solved
it, following the run's file list, time-dependent boundary files and initial
conditions.

The package holds the application Zelvane, the command-line checker
zelvane-check with its manual page, and the boundary reader library both
use.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# Only what the application needs goes in: its install component, and the package's
# copyright file.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};Application;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};DebianPackage;/")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
  # zelvane_<version>_<architecture>.deb
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # The dependencies are the packages of the shared libraries the programs load, found by
  # dpkg-shlibdeps; the reader library is the package's own, found where it is staged.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ".${CMAKE_INSTALL_FULL_LIBDIR}")
  # The windows ask for Times New Roman, whose metrics Liberation Serif has.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)

  # Debian's machine-readable copyright file, with the license text of LICENSE.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" license "${license}")
  string(STRIP "${license}" license)
  string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
  string(REGEX REPLACE "\n" "\n " license "${license}")
  # zelvane-check carries d3's modules for its report's charts.
  set(d3_files "")
  if(ZELVANE_BUILD_REPORT)
    file(READ ${ZELVANE_PAGE_MODULES_DIR}/d3-array/LICENSE d3_license)
    string(REGEX MATCH "Permission to use.*" d3_license "${d3_license}")
    string(STRIP "${d3_license}" d3_license)
    string(REGEX REPLACE "\n\n" "\n.\n" d3_license "${d3_license}")
    string(REGEX REPLACE "\n" "\n " d3_license "${d3_license}")
    set(d3_files "
Files: report/page/node_modules/d3-*
Copyright: 2010-2026 Mike Bostock
License: ISC
 ${d3_license}
")
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Zelvane
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}
Source: ${CPACK_PACKAGE_HOMEPAGE_URL}

Files: *
Copyright: 2026 The Zelvane developers
License: Expat
 ${license}
${d3_files}")
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME}
    COMPONENT DebianPackage EXCLUDE_FROM_ALL)
endif()

include(CPack)
