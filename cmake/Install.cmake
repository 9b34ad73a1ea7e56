# Installs the program where a Linux desktop finds it.
install(TARGETS penmoor penmoor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/org.penmoor.Penmoor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES src/ui/resources/icons/penmoor.svg RENAME org.penmoor.Penmoor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/org.penmoor.Penmoor.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
