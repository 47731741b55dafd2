# sp_add_resources(target MANIFEST file): compiles the resources that the
# manifest lists (pictures, icons, data files, version entries) with rescomp
# at build time and adds the generated source to the target, whose resources
# the platform then finds by number. Give it the module or the executable
# itself: in a static library the linker may leave the table out.
function(sp_add_resources target)
  cmake_parse_arguments(R "" "MANIFEST" "" ${ARGN})
  if(NOT R_MANIFEST)
    message(FATAL_ERROR "sp_add_resources(${target}): MANIFEST is required")
  endif()
  get_filename_component(manifest ${R_MANIFEST} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    message(WARNING "sp_add_resources(${target}): a static library may lose its resource table at link time")
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND rescomp ${manifest} -o ${output} --depfile ${output}.d
    DEPENDS rescomp ${manifest}
    DEPFILE ${output}.d
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
