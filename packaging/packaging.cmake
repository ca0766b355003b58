# Installing, and the Debian package (scripts/package.sh, or cpack -G DEB in
# the build folder).  The layout is the same under any prefix and in the
# package (with the prefix /usr):
#   games/                          the four programs
#   share/man/man6/                 their man pages, compressed
#   share/doc/spanish-drills/       copyright and changelog
#   share/lintian/overrides/        the package's lintian overrides
set(DRILL_PACKAGE spanish-drills)
set(DRILL_MAINTAINER "Spanish drills developers <spanish-drills@example.org>"
    CACHE STRING "The package's Maintainer field: the name and address of whoever distributes it")
set(DRILL_INSTALL_GAMESDIR games CACHE STRING "Where the programs go, under the prefix")

include(GNUInstallDirs)
set(drill_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${DRILL_PACKAGE})
set(drill_programs dalvoren articles numbers serestar)

# Man pages and the changelog are installed compressed, as Debian wants them
# (gzip -n: no name or time stamp, so the package is reproducible).
find_program(GZIP gzip REQUIRED)
set(drill_gz_dir ${CMAKE_BINARY_DIR}/packaging)
set(drill_gz_files)
foreach(src IN ITEMS ${drill_programs} changelog)
  if(src STREQUAL "changelog")
    set(in ${CMAKE_CURRENT_LIST_DIR}/changelog)
    set(out ${drill_gz_dir}/changelog.gz)
  else()
    set(in ${CMAKE_SOURCE_DIR}/man/${src}.6)
    set(out ${drill_gz_dir}/${src}.6.gz)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${drill_gz_dir}
    COMMAND ${GZIP} -9nc ${in} > ${out}
    DEPENDS ${in} VERBATIM)
  list(APPEND drill_gz_files ${out})
endforeach()
add_custom_target(drill_install_files ALL DEPENDS ${drill_gz_files})
list(FILTER drill_gz_files EXCLUDE REGEX "changelog")

install(TARGETS ${drill_programs} RUNTIME DESTINATION ${DRILL_INSTALL_GAMESDIR})
install(FILES ${drill_gz_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${drill_gz_dir}/changelog.gz DESTINATION ${drill_docdir})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${DRILL_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DRILL_PACKAGE})
set(CPACK_PACKAGE_CONTACT ${DRILL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spanish drills: verb conjugation, articles, numbers, ser/estar")
file(READ ${CMAKE_CURRENT_LIST_DIR}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_DRILL_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2 is loaded at run time, and only for sound: without it the programs run silent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
