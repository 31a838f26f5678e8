# The install layout: the programs in a private folder with the commands linked from bin/, the
# shipped language files under share/kalidor, a desktop entry, the icon, AppStream metadata and a
# man page. `make package` builds a .deb of it.
include(GNUInstallDirs)
set(KALIDOR_APP_ID example.velmor.Kalidor)
set(KALIDOR_PRIVATE_DIR ${CMAKE_INSTALL_LIBDIR}/kalidor)

install(TARGETS kalidor kalidor-cli Ethernet_Update RUNTIME DESTINATION ${KALIDOR_PRIVATE_DIR})
# Marks the programs as installed: they keep their data in the user's data folder.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalidor.installed DESTINATION ${KALIDOR_PRIVATE_DIR})
# The README beside the programs, for the Help menu.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${KALIDOR_PRIVATE_DIR})
install(CODE "
    foreach(command kalidor kalidor-cli)
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK ../${KALIDOR_PRIVATE_DIR}/\${command}
             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${command}\" SYMBOLIC)
    endforeach()
")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/LANGUAGE/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kalidor/LANGUAGE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KALIDOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/widgets/icons/kalidor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KALIDOR_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KALIDOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalidor-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalidor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Velmor)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator of the TQ3804 CAN / SNMP Manager converter")
set(CPACK_PACKAGE_CONTACT "Kalidor maintainers <kalidor@velmor.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6svg6 (>= 6.4), qt6-qpa-plugins (>= 6.4), libsnmp40")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, iputils-ping")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
