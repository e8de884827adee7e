# Run with cmake -P: -DPROGRAM=<zelvane-check> -DMAN_PAGE=<zelvane-check.1.in>. Fails when an
# option that `zelvane-check --help` lists is missing from the manual page, or when the page
# describes an option the program no longer has.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} --help
  OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${status}")
endif()

# The options are the words starting with "-" on the help's lines that start with one.
set(help_options)
string(REPLACE "\n" ";" help_lines "${help}")
foreach(line IN LISTS help_lines)
  if(line MATCHES "^ +-")
    string(REGEX MATCHALL "(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*" words "${line}")
    foreach(word IN LISTS words)
      string(REGEX REPLACE "^[ ,]" "" word "${word}")
      list(APPEND help_options "${word}")
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES help_options)
list(LENGTH help_options count)
if(count LESS 5)
  message(FATAL_ERROR "Found only '${help_options}' in the help:\n${help}")
endif()

# In the page's roff a hyphen is written "\-".
file(READ ${MAN_PAGE} page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*" page_words "${page}")
set(page_options)
foreach(word IN LISTS page_words)
  string(REGEX REPLACE "^[^-]" "" word "${word}")
  list(APPEND page_options "${word}")
endforeach()
list(REMOVE_DUPLICATES page_options)

set(missing)
foreach(option IN LISTS help_options)
  if(NOT option IN_LIST page_options)
    list(APPEND missing "${option}")
  endif()
endforeach()
set(unknown)
foreach(option IN LISTS page_options)
  if(NOT option IN_LIST help_options)
    list(APPEND unknown "${option}")
  endif()
endforeach()
if(missing OR unknown)
  message(FATAL_ERROR "The manual page ${MAN_PAGE} does not match --help.\n"
    "Options of --help missing from the page: ${missing}\n"
    "Options on the page that --help does not list: ${unknown}")
endif()
message(STATUS "The manual page describes every option: ${help_options}")
