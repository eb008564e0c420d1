install(TARGETS quobble)
install(DIRECTORY assets DESTINATION ${CMAKE_INSTALL_DATADIR}/quobble)
install(FILES packaging/quobble.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/quobble-icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME quobble.png)
