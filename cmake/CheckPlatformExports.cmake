# Fails unless libplatform.so exports its public API and nothing else. Every
# defined dynamic symbol, demangled, must be a name that the public headers
# declare: each part of its qualified name (namespaces, class, function)
# appears as a word in a header under include/platform/. The standard
# library's code and the platform's own internals (other namespaces, classes
# and functions of src/) fail the check. Run as:
#   cmake -DNM=nm -DLIBRARY=libplatform.so -DHEADERS=platform/include/platform
#         -P CheckPlatformExports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()

file(GLOB headers ${HEADERS}/*.h)
set(declared "")
foreach(header IN LISTS headers)
  file(READ ${header} text)
  string(APPEND declared " ${text}")
endforeach()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${declared}")
list(REMOVE_DUPLICATES words)

# The linker marks the ends of the data in every shared object; they are no entries.
set(linker_marks __bss_start _edata _end)
string(REPLACE "\n" ";" lines "${table}")
set(count 0)
set(strays "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(symbol "${CMAKE_MATCH_1}")
  # The linker also marks where a named section starts and stops (coverage
  # counters in an instrumented build).
  if(symbol IN_LIST linker_marks OR symbol MATCHES "^__(start|stop)_[A-Za-z0-9_]+$")
    continue()
  endif()
  # AddressSanitizer gives every exported variable a one-definition marker
  # named after it; the variable itself is checked on its own line.
  if(symbol MATCHES "^__odr_asan[._]")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  # The qualified name alone: no "vtable for" and the like, no parameters,
  # no template arguments, no ABI tags.
  string(REGEX REPLACE "^(vtable|typeinfo|typeinfo name|VTT|guard variable|non-virtual thunk|virtual thunk) (for|to) "
                       "" name "${symbol}")
  string(REGEX REPLACE "\\(.*$" "" name "${name}")
  string(REGEX REPLACE "<.*>" "" name "${name}")
  string(REGEX REPLACE "\\[abi:[^]]*\\]" "" name "${name}")
  string(REPLACE "::" ";" parts "${name}")
  set(stray FALSE)
  foreach(part IN LISTS parts)
    string(REGEX REPLACE "^~" "" part "${part}")
    if(part MATCHES "^operator")
      continue()
    endif()
    if(NOT part IN_LIST words OR part STREQUAL "std")
      set(stray TRUE)
    endif()
  endforeach()
  if(stray)
    list(APPEND strays "${symbol}")
  endif()
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} exports nothing")
endif()
if(strays)
  list(LENGTH strays stray_count)
  list(JOIN strays "\n  " listing)
  message(FATAL_ERROR "${LIBRARY} exports ${stray_count} of its ${count} symbols that no public header "
                      "declares:\n  ${listing}")
endif()
message(STATUS "${LIBRARY} exports ${count} symbols, all of its public API")
