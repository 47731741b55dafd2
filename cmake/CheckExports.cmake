# Fails unless a shared object's dynamic symbol table defines exactly the
# entries it should export. Run as:
#   cmake -DNM=nm -DLIBRARY=ROWPICK.VBX "-DEXPECTED=LibMain;WEP" -P CheckExports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
# The linker marks the ends of the data in every shared object; they are no entries.
set(linker_marks __bss_start _edata _end)
set(found)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$" AND NOT CMAKE_MATCH_1 IN_LIST linker_marks)
    list(APPEND found ${CMAKE_MATCH_1})
  endif()
endforeach()
set(expected ${EXPECTED})
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports of ${LIBRARY}:\n  found    ${found}\n  expected ${expected}")
endif()
