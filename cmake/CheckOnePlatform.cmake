# Fails when a program built with platform_internals also needs
# libplatform.so: the process would then hold two window tables, two message
# queues and two sets of GDI objects, and the program would test the wrong
# one. Run as:
#   cmake -DREADELF=readelf -DPROGRAM=bin/gdi_dc_test -P CheckOnePlatform.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} could not read ${PROGRAM}")
endif()
if(table MATCHES "\\(NEEDED\\)[^\n]*\\[(libplatform\\.so[^]]*)\\]")
  message(FATAL_ERROR "${PROGRAM} holds the platform's objects and also needs ${CMAKE_MATCH_1}")
endif()
