# Run by cmake --install (component "launcher"): writes the launcher entry for
# the program folder that is being installed, which is known only now (the
# prefix may be given to cmake --install). Expects STICKPAD_DESKTOP_TEMPLATE
# and STICKPAD_DESKTOP_OUTPUT.
#
# The entry starts the program by its absolute path with the program folder
# as the current directory (Path=), where it finds its .ico files and keeps
# its notes. The path is written as the entry format wants it: Exec= quoted,
# with \ " ` $ escaped inside the quotes and % doubled, then every value's
# backslashes doubled once more for the key file itself.

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE folder)
string(REGEX REPLACE "(.)/+$" "\\1" folder "${folder}")
foreach(code RANGE 1 31)
  string(ASCII ${code} control)
  string(FIND "${folder}" "${control}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The program folder ${folder} holds a control character: "
                        "a launcher entry cannot name it")
  endif()
endforeach()

set(program "${folder}/stickpad")
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${program}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(STICKPAD_DESKTOP_EXEC "\"${quoted}\"")
string(REPLACE "\\" "\\\\" STICKPAD_DESKTOP_EXEC "${STICKPAD_DESKTOP_EXEC}")
string(REPLACE "\\" "\\\\" STICKPAD_DESKTOP_PATH "${folder}")
configure_file("${STICKPAD_DESKTOP_TEMPLATE}" "${STICKPAD_DESKTOP_OUTPUT}" @ONLY)
