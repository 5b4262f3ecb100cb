# The game as a desktop application: `cmake --install` puts the program,
# its assets, the launcher, the icons and the software-centre metadata under
# the prefix; `cpack` (or `make package`) makes a Debian package of it,
# with the libraries it needs found by dpkg-shlibdeps.
set(TR_PACKAGING ${PROJECT_SOURCE_DIR}/packaging/linux)

install(TARGETS trickrooms RUNTIME DESTINATION ${TR_INSTALL_GAMESDIR})
# A stripped install (cpack, cmake --install --strip) drops the compiler's
# notes too, as Debian's own tools do: strip alone keeps .comment.
find_program(TR_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE tr_prefix)
    set(tr_games \"${TR_INSTALL_GAMESDIR}\")
    cmake_path(ABSOLUTE_PATH tr_games BASE_DIRECTORY \${tr_prefix} NORMALIZE)
    execute_process(COMMAND \"${TR_OBJCOPY}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${tr_games}/trickrooms\" RESULT_VARIABLE tr_rc)
    if(NOT tr_rc EQUAL 0)
      message(FATAL_ERROR \"cannot take the notes out of the installed program\")
    endif()
  endif()")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${TR_INSTALL_ASSETS}
  PATTERN README.md EXCLUDE)
install(FILES ${TR_PACKAGING}/${TR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TR_PACKAGING}/${TR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/sprites/logo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TR_APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${TR_PACKAGING}/icons/trickrooms-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TR_APP_ID}.png)
endforeach()
install(FILES ${TR_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian wants the change log and the manual page compressed, without a
# timestamp in the archive.
foreach(doc changelog trickrooms.6)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${doc}.gz
    COMMAND gzip -9 -n -c ${TR_PACKAGING}/${doc} > ${PROJECT_BINARY_DIR}/${doc}.gz
    DEPENDS ${TR_PACKAGING}/${doc})
endforeach()
add_custom_target(tr_packaged_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/trickrooms.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/trickrooms.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trickrooms)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Trick Rooms team")
set(CPACK_PACKAGE_CONTACT "The Trick Rooms team <team@trickrooms.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trick puzzle game where the obvious move is often the trap")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Trick Rooms is a run of short puzzles, each on one portrait screen.
One failure ends the run, a results screen grades the score, fifteen
achievements reward the detours, and a 4 by 4 tic-tac-toe match against
Mr. Smart crowns the run.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# No Homepage field: the game has no website yet, and a dead address is worse
# than none.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders owned by the system keep their usual modes in the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
