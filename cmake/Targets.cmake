# Helpers for the kinds of target this tree builds. Warnings are set here once.

find_program(STICKPAD_PATCHELF patchelf REQUIRED)

set(STICKPAD_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# sp_library(name SHARED|STATIC sources...): an ordinary library of the tree.
# A shared library binds the calls between its own functions inside itself:
# nothing ever replaces one of them from outside, and a call through the
# dynamic linker at every first use costs start-up time.
function(sp_library name kind)
  add_library(${name} ${kind} ${ARGN})
  target_compile_options(${name} PRIVATE ${STICKPAD_WARNINGS})
  if(kind STREQUAL "SHARED")
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# sp_control_library(name OUTPUT file sources...): a custom-control library, a
# shared module loaded at run time by the engine. Symbols are hidden except
# those the sources mark as exported, and it links the platform dynamically.
function(sp_control_library name)
  cmake_parse_arguments(CL "" "OUTPUT" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${CL_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${CL_OUTPUT}
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name} PRIVATE ${STICKPAD_WARNINGS})
  target_link_libraries(${name} PRIVATE host_stubs platform)
  # Every symbol resolved at link time, so a library never fails to load for
  # a missing one. Not in a fuzzing build: clang keeps the sanitizers' run
  # time in the executable, and the library finds it there when loaded.
  if(NOT STICKPAD_BUILD_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  # Linked against the platform for that check, the library then drops it
  # from the libraries it names: whatever loads a control library has the
  # platform already, and the library binds to that copy. Named, it would make
  # every load walk the platform's whole tree of libraries again (SDL's alone
  # are some forty), which is most of the cost of loading a small library.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${STICKPAD_PATCHELF} --remove-needed libplatform.so $<TARGET_FILE:${name}>
    VERBATIM)
endfunction()

# sp_test(name SOURCES ... LIBS ... [LABELS ...] [PROPERTIES key value ...]): a
# GoogleTest executable run by CTest; PROPERTIES go to each of its tests (for
# example RESOURCE_LOCK for tests that share one X display).
function(sp_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;PROPERTIES" ${ARGN})
  list(LENGTH T_LABELS label_count)
  if(label_count GREATER 1)
    message(FATAL_ERROR "sp_test(${name}): one label at most, got ${T_LABELS}")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${STICKPAD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # The platform remembers its font look-ups in the user's cache folder: tests
  # keep theirs in the build folder, out of the home of whoever runs them.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}"
                       ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache" ${T_PROPERTIES})
  if(T_LIBS MATCHES "(^|;)(platform|test_support)_internals(;|$)")
    sp_test_one_platform(${name})
  endif()
endfunction()

# sp_test_one_platform(program): a CTest check that a program built with the
# platform's internals (platform_internals, a static copy of libplatform.so's
# objects for tests) does not need libplatform.so as well, which would give
# the process two window tables.
function(sp_test_one_platform program)
  add_test(NAME ${program}_has_one_platform
           COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${program}>
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckOnePlatform.cmake)
endfunction()

# sp_bench(name sources...): a Google Benchmark executable (not run by CTest).
function(sp_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${STICKPAD_WARNINGS})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  if(STICKPAD_BUILD_TESTS AND B_LIBS MATCHES "(^|;)platform_internals(;|$)")
    sp_test_one_platform(${name})
  endif()
endfunction()

# sp_add_resources(target MANIFEST file): resources compiled into a module.
include(${CMAKE_CURRENT_LIST_DIR}/Resources.cmake)

# sp_test_exports(name TARGET library EXPECTED entries... [LABELS ...]): a CTest
# check that a control library exports exactly its entries and nothing else.
function(sp_test_exports name)
  cmake_parse_arguments(E "" "TARGET" "EXPECTED;LABELS" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${E_TARGET}>
                   "-DEXPECTED=${E_EXPECTED}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
  if(E_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${E_LABELS}")
  endif()
endfunction()
