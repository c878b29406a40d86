# The tutorial's 18 pictures, "Tutorial/tutorial_00" .. "Tutorial/tutorial_17", drawn by
# tutorial_pages from the real main scene and every other asset, so they come after all of them
# and are drawn again whenever the game or its art changes.
set(tutorial_art ${DOTORI_ASSET_STAMPS})
foreach(page RANGE 0 17)
  if(page LESS 10)
    set(number 0${page})
  else()
    set(number ${page})
  endif()
  set(picture ${DOTORI_ASSET_DIR}/Tutorial/tutorial_${number}.png)
  add_custom_command(
    OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:tutorial_pages> --assets ${DOTORI_ASSET_DIR} --page ${page} --out ${picture}
    DEPENDS tutorial_pages ${tutorial_art}
    COMMENT "Drawing tutorial picture ${number}"
    VERBATIM)
  list(APPEND DOTORI_ASSET_STAMPS ${picture})
endforeach()
