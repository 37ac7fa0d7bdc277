# What `make install` puts under DESTDIR/PREFIX and `make package` puts in a Debian
# package: the programs in bin, their man pages in share/man/man1, and one bash
# completion script, installed under each program's name so that bash-completion finds it.
set(TARN_PROGRAMS wardesk zuverir griddump gridsplit tarncheck tarnctl tarnworld tarnhist)

# The programs alone, without the tests: what install and package build.
add_custom_target(tarn_programs DEPENDS ${TARN_PROGRAMS})

install(TARGETS ${TARN_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program IN LISTS TARN_PROGRAMS)
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/tarnhold.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()

set(CPACK_PACKAGE_NAME tarnhold-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tarnhold Wars sysop tools: editors, tournament set-up, map utilities")
set(CPACK_PACKAGE_CONTACT "Tarnhold sysop tools <sysop@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are the run-time libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
