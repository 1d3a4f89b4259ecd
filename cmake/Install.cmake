# What `cmake --install` lays out under the prefix (GNU directories), and the Debian package
# built from it. The game finds its content relative to its own folder, so the prefix can move.
install(TARGETS phonetale phonetale-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PHONETALE_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/phonetale
        PATTERN STORY.md EXCLUDE)
# copyright: the same facts as LICENSE and CREDITS.md in the form Debian reads.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CREDITS.md ${CMAKE_SOURCE_DIR}/README.md
              ${CMAKE_SOURCE_DIR}/dist/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/phonetale)

# Desktop integration: the menu entry, the software centre's metadata with screenshots taken
# from the game (tools/screenshots.sh; published under the home page), the icons made from the
# app icon (tools/art/make_app_icons.py), all named after the application id.
set(PHONETALE_SCREENSHOTS
    "newsfeed-en.png|The newsfeed of the first day"
    "chat-en.png|Answering a chat by choosing what to say"
    "messages-en.png|The conversations on the phone"
    "newsfeed-zh.png|The newsfeed in traditional Chinese")
set(PHONETALE_SCREENSHOTS_XML "")
set(kind " type=\"default\"")
foreach(entry IN LISTS PHONETALE_SCREENSHOTS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 caption)
  string(APPEND PHONETALE_SCREENSHOTS_XML
         "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"720\" height=\"1280\">${PHONETALE_HOMEPAGE}/screenshots/${file}</image>\n"
         "    </screenshot>\n")
  set(kind "")
endforeach()
set(PHONETALE_DESKTOP_FILE ${CMAKE_BINARY_DIR}/dist/${PHONETALE_APP_ID}.desktop)
set(PHONETALE_METAINFO_FILE ${CMAKE_BINARY_DIR}/dist/${PHONETALE_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/dist/phonetale.desktop.in ${PHONETALE_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/phonetale.metainfo.xml.in ${PHONETALE_METAINFO_FILE} @ONLY)
install(FILES ${PHONETALE_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PHONETALE_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
file(GLOB PHONETALE_ICON_SIZES RELATIVE ${CMAKE_SOURCE_DIR}/dist/icons/hicolor
     ${CMAKE_SOURCE_DIR}/dist/icons/hicolor/*)
foreach(size IN LISTS PHONETALE_ICON_SIZES)
  file(GLOB icon ${CMAKE_SOURCE_DIR}/dist/icons/hicolor/${size}/apps/phonetale.*)
  get_filename_component(extension ${icon} LAST_EXT)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}/apps
          RENAME ${PHONETALE_APP_ID}${extension})
endforeach()

# Man pages made from the programs' own --help at build time, so they cannot drift.
set(PHONETALE_MAN_PAGES ${CMAKE_BINARY_DIR}/man/phonetale.6 ${CMAKE_BINARY_DIR}/man/phonetale-tool.1)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/man/phonetale.6
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:phonetale> -DNAME=phonetale -DSECTION=6
          "-DSUMMARY=a story game played on a simulated smartphone" -DVERSION=${PROJECT_VERSION}
          "-DDESCRIPTION=Phonetale opens a phone in a portrait window. A new player types a name, picks an avatar and lives a story over numbered days through the phone's apps: a newsfeed, chats answered by choosing replies, notifications and profiles. Progress is saved by itself."
          "-DFILES=${CMAKE_INSTALL_FULL_DATADIR}/phonetale: the game's content, found from the executable as ../share/phonetale (--assets names another)"
          -DOUTPUT=${CMAKE_BINARY_DIR}/man/phonetale.6 -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS phonetale ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/man/phonetale-tool.1
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:phonetale-tool> -DNAME=phonetale-tool -DSECTION=1
          "-DSUMMARY=authoring and support commands of the Phonetale game" -DVERSION=${PROJECT_VERSION}
          "-DDESCRIPTION=phonetale-tool checks, plays, explores and draws the game's content folders and reads and writes its saves."
          -DSUBCOMMANDS=ON -DOUTPUT=${CMAKE_BINARY_DIR}/man/phonetale-tool.1
          -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS phonetale-tool ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
# Installed compressed, as man-db reads them and Debian wants them, where gzip is at hand.
find_program(PHONETALE_GZIP gzip)
set(PHONETALE_INSTALLED_MAN_PAGES ${PHONETALE_MAN_PAGES})
if(PHONETALE_GZIP)
  set(PHONETALE_INSTALLED_MAN_PAGES "")
  foreach(page IN LISTS PHONETALE_MAN_PAGES)
    add_custom_command(OUTPUT ${page}.gz COMMAND ${PHONETALE_GZIP} -9 -n -f -k ${page} DEPENDS ${page} VERBATIM)
    list(APPEND PHONETALE_INSTALLED_MAN_PAGES ${page}.gz)
  endforeach()
endif()
add_custom_target(manpages ALL DEPENDS ${PHONETALE_INSTALLED_MAN_PAGES})
foreach(page IN LISTS PHONETALE_INSTALLED_MAN_PAGES)
  string(REGEX MATCH "\\.([0-9])(\\.gz)?$" suffix "${page}")
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1})
endforeach()

# The Debian package (cpack -G DEB): what the install step lays out, under /usr. Its library
# dependencies come from the executables (dpkg-shlibdeps); the font is named here.
set(CPACK_PACKAGE_NAME phonetale)
set(CPACK_PACKAGE_VENDOR "The Phonetale developers")
set(CPACK_PACKAGE_CONTACT "The Phonetale developers <phonetale@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "story game played on a simulated smartphone")
set(CPACK_PACKAGE_DESCRIPTION
    "A new player types a name, picks an avatar and lives a story over twenty days through the apps of a phone: a newsfeed with likes and comments, chats answered by choosing replies, notifications and profiles, to one of several endings. In traditional Chinese and English.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PHONETALE_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
