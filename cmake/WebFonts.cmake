# The fonts a build carries with it (the web build has no system fonts): Noto Sans CJK TC cut
# down by tools/web/subset_font.py to the characters the content, the interface and a player's
# name can use. phonetale_web_fonts(TARGET OUT_DIR) makes OUT_DIR/NotoSansCJKtc-Regular.otf and
# -Bold.otf before TARGET links, again whenever a content text or a source changes (the script
# leaves the fonts alone when the character list is the same).

# A Python that has fontTools (Debian's python3-fonttools): the system's, ahead of any other
# python3 on the PATH.
function(_phonetale_fonttools_python out)
  foreach(candidate /usr/bin/python3 python3)
    find_program(_python NAMES ${candidate} NO_CACHE NO_CMAKE_FIND_ROOT_PATH)
    if(_python)
      execute_process(COMMAND ${_python} -c "import fontTools" RESULT_VARIABLE failed
                      OUTPUT_QUIET ERROR_QUIET)
      if(NOT failed)
        set(${out} ${_python} PARENT_SCOPE)
        return()
      endif()
    endif()
    unset(_python)
  endforeach()
  message(FATAL_ERROR "The web build's fonts need fontTools: apt-get install python3-fonttools")
endfunction()

function(phonetale_web_fonts target out_dir)
  _phonetale_fonttools_python(python)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/assets/*.csv ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.txt
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(fonts ${out_dir}/NotoSansCJKtc-Regular.otf ${out_dir}/NotoSansCJKtc-Bold.otf)
  add_custom_command(
    OUTPUT ${fonts}
    COMMAND ${python} ${CMAKE_SOURCE_DIR}/tools/web/subset_font.py --content ${CMAKE_SOURCE_DIR}/assets
            --sources ${CMAKE_SOURCE_DIR}/src --out ${out_dir}
    # An unchanged character list leaves the files as they were: touch them for the build's sake.
    COMMAND ${CMAKE_COMMAND} -E touch ${fonts}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/subset_font.py ${texts}
    COMMENT "Fonts: Noto Sans CJK TC, cut to the game's characters"
    VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${fonts})
  add_dependencies(${target} ${target}_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${fonts})
endfunction()
