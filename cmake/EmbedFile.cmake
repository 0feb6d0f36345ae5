# embed_file(INPUT file OUTPUT file.cpp SYMBOL name): writes a C++ source that
# defines `const unsigned char name[]` and `const std::size_t nameSize` with the
# bytes of the input. Runs at configure time and again when the input changes.
function(embed_file)
  cmake_parse_arguments(ARG "" "INPUT;OUTPUT;SYMBOL" "" ${ARGN})
  file(READ "${ARG_INPUT}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
  file(WRITE "${ARG_OUTPUT}.tmp"
    "// Generated from ${ARG_INPUT}; do not edit.\n#include <cstddef>\n\n"
    "extern const unsigned char ${ARG_SYMBOL}[] = {\n  ${bytes}\n};\n"
    "extern const std::size_t ${ARG_SYMBOL}Size = ${size};\n")
  file(COPY_FILE "${ARG_OUTPUT}.tmp" "${ARG_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${ARG_OUTPUT}.tmp")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARG_INPUT}")
endfunction()
