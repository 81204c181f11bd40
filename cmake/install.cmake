# Installing and packaging: `cmake --install build` lays the programs and their data out as any
# desktop program; `cpack -G DEB` (in the build folder) makes a Debian package of the same files.
#
#   bin/brightdeck, bin/brightdeck-launcher
#   lib/brightdeck/libbd_wave_player.so       the sound module (also found by compiled launchers)
#   share/brightdeck/templates/, help/help.htm, defimg.jpg
#                                             copied into each author's program folder on first start
#   share/brightdeck/samples/                 sample tests and stand-ins for "try as a student"
#   share/applications/*.desktop, share/icons/hicolor/scalable/apps/*.svg, share/man/man1/*.1.gz

install(TARGETS brightdeck brightdeck-launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS bd_wave_player LIBRARY DESTINATION ${BD_INSTALL_MODULE_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/templates DESTINATION ${CMAKE_INSTALL_DATADIR}/brightdeck)
install(FILES ${CMAKE_BINARY_DIR}/help/help.htm DESTINATION ${CMAKE_INSTALL_DATADIR}/brightdeck/help)
install(FILES ${CMAKE_BINARY_DIR}/defimg.jpg DESTINATION ${CMAKE_INSTALL_DATADIR}/brightdeck)
# Sample practice tests and the stand-in test player and flash-card program: "try as a student"
# lays a compiled launcher over a copy of them. The stand-ins keep their execute permission.
install(DIRECTORY ${CMAKE_BINARY_DIR}/samples DESTINATION ${CMAKE_INSTALL_DATADIR}/brightdeck USE_SOURCE_PERMISSIONS)
install(FILES resources/desktop/brightdeck.desktop resources/desktop/brightdeck-launcher.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/icons/brightdeck.svg resources/icons/brightdeck-launcher.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Man pages go compressed, as Debian's tools expect them.
set(BD_MAN_PAGES)
foreach(page brightdeck brightdeck-launcher)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/resources/man/${page}.1 ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/man/${page}.1
    VERBATIM)
  list(APPEND BD_MAN_PAGES ${compressed})
endforeach()
add_custom_target(bd_man_pages ALL DEPENDS ${BD_MAN_PAGES})
install(FILES ${BD_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brightdeck)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Practice-test launchers and their designer")
set(CPACK_PACKAGE_DESCRIPTION
    "Brightdeck builds and runs launchers for practice tests. brightdeck-launcher is the window a student opens to pick a test, set options and start the exam product's test player; brightdeck is the author's designer, which creates projects from templates, edits the launch window and compiles ready launchers.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${BD_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brightdeck developers <brightdeck@velmora.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time is named
# here: Qt's display plugins, and the fonts that stand in for the template's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, xdg-utils")
include(CPack)
