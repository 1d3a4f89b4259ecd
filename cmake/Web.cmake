# The browser's build (Emscripten, the `web` preset): the libraries come from the sysroot that
# tools/web/deps.sh builds from Debian's sources, as imported targets under the names the
# desktop build finds them by, so the engine and the game link them the same way.
set(PHONETALE_WEB_SYSROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH
    "The libraries built for the web by tools/web/deps.sh")
set(sysroot "${PHONETALE_WEB_SYSROOT}")
if(NOT EXISTS "${sysroot}/.built/protobuf")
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
# The save codec uses only the lite library's coded streams.
phonetale_web_library(protobuf::libprotobuf "${sysroot}/include" protobuf-lite)
phonetale_web_library(nlohmann_json::nlohmann_json "${sysroot}/include")
phonetale_web_library(Threads::Threads "")
set(HOWARD_DATE_INCLUDE "${sysroot}/include")
set(PHONETALE_BENCH OFF)
set(PHONETALE_TESTS OFF)
# There is no source tree in the browser: the content is the package's.
set(PHONETALE_SOURCE_TREE_FALLBACK OFF)
