# What `cmake --install` lays out under the prefix (GNU directories), and the Debian package
# built from it. The game finds its content relative to its own folder, so the prefix can move.
install(TARGETS phonetale phonetale-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PHONETALE_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/phonetale
        PATTERN STORY.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CREDITS.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/phonetale)
