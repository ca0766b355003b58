# The hardening Debian builds its packages with (dpkg-buildflags): position-
# independent executables, the stack protector, control-flow protection where
# the target has it, fortified libc calls and read-only relocations bound at
# start-up.  Off for the web build.
option(DRILL_HARDEN "Build with the hardening flags Debian uses" ON)
if(DRILL_HARDEN AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection)
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fcf-protection DRILL_HAS_CF_PROTECTION)
  if(DRILL_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
  # _FORTIFY_SOURCE needs the optimizer, and the sanitizers check the same calls themselves.
  if(NOT DRILL_SANITIZE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
