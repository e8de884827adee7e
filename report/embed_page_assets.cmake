# Writes OUTPUT, a C++ source that holds the page's charting library (the files of LIBRARY, in
# that order, after the license LICENSE they are under), its script SCRIPT and its style sheet
# STYLE as string constants.
set(delimiter "zelvane-page")
function(read_text variable)
  set(text "")
  foreach(file IN LISTS ARGN)
    file(READ "${file}" part)
    if(part MATCHES "\\)${delimiter}\"")
      message(FATAL_ERROR "${file} holds the text that would end its string: )${delimiter}\"")
    endif()
    string(APPEND text "${part}\n")
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" library_files "${LIBRARY}")
read_text(library ${library_files})
file(READ "${LICENSE}" license)
set(library "/*\nThe d3 modules below are each under this license, with the years of its own first line:\n\n${license}*/\n${library}")
read_text(script "${SCRIPT}")
read_text(style "${STYLE}")
file(WRITE "${OUTPUT}.new" "// Made by report/embed_page_assets.cmake when the program is built.
#include \"report_assets.h\"

namespace zelvane::report {

const std::string_view ChartLibrary = R\"${delimiter}(${library})${delimiter}\";
const std::string_view PageScript = R\"${delimiter}(${script})${delimiter}\";
const std::string_view PageStyle = R\"${delimiter}(${style})${delimiter}\";

}  // namespace zelvane::report
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
