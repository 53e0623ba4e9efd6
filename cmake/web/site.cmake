# The browser build's link (included by CMakeLists.txt under emscripten): the
# game as skybolt.js + skybolt.wasm + skybolt.data, the page's shell coming from
# web/ (scripts/web puts them together). No threads: the site runs from any
# static host, without the headers SharedArrayBuffer would need.
set(SKYBOLT_WEB_FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(
  skybolt PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # The heap only grows: in steps of 8 MB it ends within 8 MB of what the game
  # needed at most, where 20 % steps could overshoot by a fifth.
  -sMEMORY_GROWTH_LINEAR_STEP=8MB
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','callMain']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # SDL's Web Audio back end calls these from its inline JS, which the linker does not see.
  # (a file: the names' $ would not survive the shell)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/store/web/StoreMount.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
if(NOT EXISTS ${CMAKE_SOURCE_DIR}/assets/fonts AND EXISTS ${SKYBOLT_WEB_FONTS})
  # Until the fonts ship in assets/, the two faces Text asks for, at the path it asks.
  foreach(face DejaVuSans DejaVuSans-Bold)
    target_link_options(skybolt PRIVATE
                        "SHELL:--preload-file ${SKYBOLT_WEB_FONTS}/${face}.ttf@${SKYBOLT_WEB_FONTS}/${face}.ttf")
  endforeach()
endif()
set_target_properties(skybolt PROPERTIES SUFFIX ".js"
  # Debian's emcc loads acorn from Debian's node modules when it optimises the JS.
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs;EM_CACHE=/usr/share/emscripten/cache")
set_property(TARGET skybolt APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/engine/store/web/StoreMount.js)

# Bad input is reported as on the desktop, never a crash: the sources that catch
# an exception (the JSON readers' parse errors, bad flags, the driver, the last
# guard in main) are built with exception catching, the rest of the game without
# (catching costs a trampoline through JS on calls under a try).
file(GLOB_RECURSE SKYBOLT_WEB_SOURCES ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp)
foreach(source ${SKYBOLT_WEB_SOURCES})
  file(STRINGS ${source} catches REGEX "catch \\(")
  if(catches)
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-sDISABLE_EXCEPTION_CATCHING=0"
                                                     SKIP_PRECOMPILE_HEADERS ON)
  endif()
endforeach()
target_link_options(skybolt PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
