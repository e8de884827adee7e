# What a cross build takes from the build machine: the header-only libraries (each alone, as
# the build machine's include folder holds that system's C library) and GoogleTest's sources,
# built here for the target.
set(ZELVANE_HOST_INCLUDE_DIR /usr/include CACHE PATH
    "Include folder of the build machine holding CLI/ and nlohmann/")
set(ZELVANE_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built for the target when the tests are")

function(zelvane_host_header_library target folder)
  set(copy ${CMAKE_BINARY_DIR}/host-headers/${folder})
  if(NOT EXISTS ${ZELVANE_HOST_INCLUDE_DIR}/${folder})
    message(FATAL_ERROR "${ZELVANE_HOST_INCLUDE_DIR}/${folder} is missing: install it with scripts/install-deps")
  endif()
  file(COPY ${ZELVANE_HOST_INCLUDE_DIR}/${folder} DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-headers)
endfunction()

zelvane_host_header_library(CLI11::CLI11 CLI)
zelvane_host_header_library(nlohmann_json::nlohmann_json nlohmann)

if(ZELVANE_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Defines GTest::gtest, GTest::gmock and GTest::gtest_main as the installed package does.
  add_subdirectory(${ZELVANE_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
