# The browser's build (Emscripten, the `web` preset): the libraries come from the sysroot that
# tools/web/deps.sh builds from Debian's sources, as imported targets under the names the
# desktop build finds them by, so the engine and the game link them the same way.
set(PHONETALE_WEB_SYSROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH
    "The libraries built for the web by tools/web/deps.sh")
set(sysroot "${PHONETALE_WEB_SYSROOT}")
if(NOT EXISTS "${sysroot}/.built/sdl2_mixer")
  message(FATAL_ERROR "The web build's libraries are not built in ${sysroot}: run tools/web/deps.sh"
                      " (--build-dir ${CMAKE_BINARY_DIR}) first")
endif()

# phonetale_web_library(TARGET INCLUDE_DIR LIBRARY...): an imported target over the sysroot's
# static archives (named without lib and .a), in link order.
function(phonetale_web_library target include)
  set(archives "")
  foreach(name IN LISTS ARGN)
    set(file "${sysroot}/lib/lib${name}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run tools/web/deps.sh")
    endif()
    list(APPEND archives "${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include}"
                                             INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

phonetale_web_library(SDL2::SDL2 "${sysroot}/include/SDL2;${sysroot}/include" SDL2)
phonetale_web_library(SDL2_image::SDL2_image "${sysroot}/include/SDL2" SDL2_image png16 z)
phonetale_web_library(SDL2_mixer::SDL2_mixer "${sysroot}/include/SDL2" SDL2_mixer vorbisfile vorbis ogg)
phonetale_web_library(Freetype::Freetype "${sysroot}/include/freetype2" freetype png16 z)
phonetale_web_library(harfbuzz::harfbuzz "${sysroot}/include/harfbuzz" harfbuzz)
phonetale_web_library(PkgConfig::UNIBREAK "${sysroot}/include" unibreak)
phonetale_web_library(SQLite::SQLite3 "${sysroot}/include" sqlite3)
phonetale_web_library(nlohmann_json::nlohmann_json "${sysroot}/include")
phonetale_web_library(Threads::Threads "")
set(HOWARD_DATE_INCLUDE "${sysroot}/include")
# What Debian's Emscripten lacks of the C++ library (<coroutine>, floating point from_chars).
set(compat "${CMAKE_SOURCE_DIR}/tools/web/compat")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${compat}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${compat}/web_compat.h>"
                    "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>"
                    # (EM_ASM names its arguments $0, $1, ...)
                    -Wno-dollar-in-identifier-extension)
# C++ exceptions are thrown and caught (JSON parsing, file system errors): with the browser's
# own exception handling, in every object and at link time. A coroutine hands over to the next
# by a tail call (symmetric transfer), a feature of current browsers.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
# The fonts are the build's own (the page has no system fonts).
add_compile_definitions(PHONETALE_FONT_DIR="/fonts")
set(PHONETALE_BENCH OFF)
set(PHONETALE_TESTS OFF)
# There is no source tree in the browser: the content is the package's.
set(PHONETALE_SOURCE_TREE_FALLBACK OFF)

include(${CMAKE_SOURCE_DIR}/cmake/WebFonts.cmake)

# phonetale_web_page(TARGET): TARGET becomes phonetale.html (our page), .js, .wasm and one
# preloaded package (.data) holding the content and the fonts. The page keeps the data folder
# in IndexedDB (tools/web/storage.js) and shows a loading bar while the package downloads.
function(phonetale_web_page target)
  set(fonts "${CMAKE_BINARY_DIR}/fonts")
  phonetale_web_fonts(${target} ${fonts})
  # The content sits where an installed game finds it from its own folder (the page's root):
  # /bin/.. -> /share/phonetale.
  set(content_mount "/share/phonetale")
  set(web "${CMAKE_SOURCE_DIR}/tools/web")
  # A script of the page's own beside it (the browser driver), loaded before the program.
  set(PHONETALE_WEB_SCRIPTS "")
  if(EXISTS "${web}/driver.js")
    configure_file("${web}/driver.js" "${CMAKE_BINARY_DIR}/driver.js" COPYONLY)
    set(PHONETALE_WEB_SCRIPTS "<script src=\"driver.js\"></script>")
  endif()
  configure_file("${web}/shell.html" "${CMAKE_BINARY_DIR}/shell.html" @ONLY)
  configure_file("${web}/phonetale.webmanifest" "${CMAKE_BINARY_DIR}/phonetale.webmanifest" COPYONLY)
  configure_file("${CMAKE_SOURCE_DIR}/assets/UI/AppIcon.png" "${CMAKE_BINARY_DIR}/icon.png" COPYONLY)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # SDL's audio calls back through dynCall, and resumes its audio context on the player's first
  # touch, click or key (browsers keep sound off until then) with autoResumeAudioContext.
  # (Named in a file: a $ does not survive the build tool's shell.)
  file(WRITE "${CMAKE_BINARY_DIR}/library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=FS -sEXPORTED_FUNCTIONS=_main,_phonetale_flush_preferences -lidbfs.js
    "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell.html" "SHELL:--pre-js ${web}/storage.js"
    # The phone's keyboard: a hidden text box the engine focuses (engine/platform/WebKeyboard).
    "SHELL:--pre-js ${web}/keyboard.js"
    "SHELL:--preload-file ${PHONETALE_ASSETS_DIR}@${content_mount}" "SHELL:--preload-file ${fonts}@/fonts")
  # The package is made at link time: a changed content file links again.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PHONETALE_ASSETS_DIR}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${content} ${CMAKE_BINARY_DIR}/shell.html ${web}/storage.js ${web}/keyboard.js)
endfunction()
