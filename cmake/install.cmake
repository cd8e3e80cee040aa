# What a system install holds: the two programs, the Qt modes' two modules, the display
# mode where xscreensaver looks for it, its settings page, the desktop entry, the
# manual pages and the icon.
include(GNUInstallDirs)

install(TARGETS quorla quorla-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Every mode but display mode: loaded by quorla from here.
install(TARGETS quorla_qt_modes quorla_qt_settings_modes LIBRARY DESTINATION ${QUORLA_QT_MODULE_INSTALL_DIR})

# xscreensaver runs display modes from its own folder: there the program is a
# relative link, so one binary serves both.
set(QUORLA_HACKDIR ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
file(RELATIVE_PATH QUORLA_HACK_LINK /${QUORLA_HACKDIR} /${CMAKE_INSTALL_BINDIR}/quorla)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/hackdir)
file(CREATE_LINK ${QUORLA_HACK_LINK} ${CMAKE_BINARY_DIR}/hackdir/quorla SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/hackdir/quorla DESTINATION ${QUORLA_HACKDIR})

set(QUORLA_DIST ${PROJECT_SOURCE_DIR}/dist)
install(FILES ${QUORLA_DIST}/quorla.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${QUORLA_DIST}/quorla.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
install(FILES ${QUORLA_DIST}/quorla.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QUORLA_DIST}/quorla-render.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${QUORLA_DIST}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
