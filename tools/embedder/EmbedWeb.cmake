# fernholt_embed_web(TARGET <name> DIST_DIR <dir> DIST_STAMP <file> [DEPENDS <targets>...])
#
# Creates the static library <name> that defines fernholt::serving::embedded_files() from the
# page's exported build in DIST_DIR. The files are embedded again whenever DIST_STAMP changes;
# DEPENDS names the targets that produce the build and the stamp, which the Makefile
# generators need when those targets live in another folder.
#
# fernholt-embed rewrites only the outputs whose content changed, so an unchanged page build
# compiles nothing. Its own stamp is the rule's output and the generated files are byproducts,
# which keeps the rule from running again for outputs that were deliberately left untouched.
function(fernholt_embed_web)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;DIST_DIR;DIST_STAMP" "DEPENDS")
  foreach(required TARGET DIST_DIR DIST_STAMP)
    if(NOT arg_${required})
      message(FATAL_ERROR "fernholt_embed_web: ${required} is required")
    endif()
  endforeach()

  set(out ${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET})
  set(stamp ${out}/embedded_files.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${out}/embedded_files.bin ${out}/embedded_files.S ${out}/embedded_files.cpp
    COMMAND fernholt-embed ${arg_DIST_DIR} ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${arg_DIST_STAMP} fernholt-embed
    COMMENT "Embedding the page build ${arg_DIST_DIR}"
    VERBATIM)
  add_custom_target(${arg_TARGET}_generate DEPENDS ${stamp})
  if(arg_DEPENDS)
    add_dependencies(${arg_TARGET}_generate ${arg_DEPENDS})
  endif()

  add_library(${arg_TARGET} STATIC ${out}/embedded_files.cpp ${out}/embedded_files.S)
  # The assembly pulls the blob in with ".incbin", which no dependency scanner sees.
  set_source_files_properties(${out}/embedded_files.S PROPERTIES
    OBJECT_DEPENDS ${out}/embedded_files.bin)
  add_dependencies(${arg_TARGET} ${arg_TARGET}_generate)
  target_link_libraries(${arg_TARGET} PUBLIC fernholt_serving PRIVATE fernholt_warnings)
endfunction()
