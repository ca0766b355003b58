# Run by cpack on the staged files before it packs them: what dh_strip
# removes beyond the symbols (the compiler's .comment and .note sections).
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_DRILL_STRIP}" --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
