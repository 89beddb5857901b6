# The browser build's libraries and link flags, included by the top CMakeLists.txt
# under emcmake. JIKENBO_WEB_LIBS is the folder build-deps.sh filled (include/, lib/);
# JIKENBO_WEB_OUT the folder of the page.
set(JIKENBO_WEB_LIBS "" CACHE PATH "The SDL2 family and libunibreak built for wasm")
set(JIKENBO_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(JIKENBO_WEB_FONT "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf" CACHE FILEPATH "The font shipped with the page")
set(JIKENBO_WEB_FONT_NOTICE "/usr/share/doc/fonts-ipaexfont-gothic/copyright" CACHE FILEPATH "The font's licence")
# The page carries the font cut down to the game's characters (tools/web/font-subset.py),
# under a name of its own as the font's licence asks of a derived font.
# JIKENBO_WEB_FULL_FONT=ON ships the original font unchanged instead.
option(JIKENBO_WEB_FULL_FONT "Ship the whole original font in the page" OFF)
if(JIKENBO_WEB_FULL_FONT)
  set(JIKENBO_WEB_FONT_FAMILY "IPAexGothic")
else()
  set(JIKENBO_WEB_FONT_FAMILY "JikenboGothic")
endif()
set(JIKENBO_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "A python3 with Debian's python3-fonttools")
if(NOT EXISTS "${JIKENBO_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "JIKENBO_WEB_LIBS (${JIKENBO_WEB_LIBS}) holds no wasm SDL2: build with tools/web/build.sh")
endif()
foreach(f ${JIKENBO_WEB_FONT} ${JIKENBO_WEB_FONT_NOTICE})
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "${f} is missing (install fonts-ipaexfont-gothic)")
  endif()
endforeach()

set(JIKENBO_TESTS OFF CACHE BOOL "" FORCE)
set(JIKENBO_BENCH OFF CACHE BOOL "" FORCE)

# Size before speed: the page's whole program is downloaded on the first visit.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# The code throws and catches (nlohmann's parse errors among others).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 runs coroutines through std::experimental (engine/core/Coroutine.h) and
# says so at every coroutine.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# By full path: -lSDL2 would make emcc reach for its own ports.
set(_lib ${JIKENBO_WEB_LIBS}/lib)
add_library(jikenbo_web_sdl INTERFACE)
target_include_directories(jikenbo_web_sdl SYSTEM INTERFACE ${JIKENBO_WEB_LIBS}/include/SDL2 ${JIKENBO_WEB_LIBS}/include)
set(_sdl_libs ${_lib}/libSDL2_image.a ${_lib}/libSDL2_ttf.a ${_lib}/libSDL2_mixer.a)
if(EXISTS ${_lib}/libfreetype.a)
  list(APPEND _sdl_libs ${_lib}/libfreetype.a)
endif()
target_link_libraries(jikenbo_web_sdl INTERFACE ${_sdl_libs} ${_lib}/libSDL2.a)
target_compile_options(jikenbo_web_sdl INTERFACE -sUSE_SDL=0)
target_link_options(jikenbo_web_sdl INTERFACE -sUSE_SDL=0)

add_library(jikenbo_web_unibreak INTERFACE)
target_include_directories(jikenbo_web_unibreak SYSTEM INTERFACE ${JIKENBO_WEB_LIBS}/include)
target_link_libraries(jikenbo_web_unibreak INTERFACE ${_lib}/libunibreak.a)

# nlohmann-json is header-only: Debian's copy, through a folder of its own so the
# host's /usr/include never comes before emscripten's system headers.
set(_json_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${_json_include})
if(NOT EXISTS ${_json_include}/nlohmann)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "/usr/include/nlohmann/json.hpp is missing (install nlohmann-json3-dev)")
  endif()
  file(CREATE_LINK /usr/include/nlohmann ${_json_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_json_include})

# What the page's program links with: fetch, IndexedDB for the data folder, SDL's
# audio helpers (without them the page throws before its first frame), a growing heap.
add_library(jikenbo_web_page INTERFACE)
target_link_options(jikenbo_web_page INTERFACE
  -sFETCH=1
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  # From a file: the '$' of the names would not survive the build tool and the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/tools/web/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"callMain\"]")

# The font cut down to what the game's texts use (and what a server's texts likely
# use); cut again whenever a text changes.
function(jikenbo_web_font out_var)
  if(JIKENBO_WEB_FULL_FONT)
    add_custom_target(jikenbo_web_font_file)
    set(${out_var} ${JIKENBO_WEB_FONT} PARENT_SCOPE)
    return()
  endif()
  set(font ${CMAKE_BINARY_DIR}/web-font/${JIKENBO_WEB_FONT_FAMILY}.ttf)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.json
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  set(script ${PROJECT_SOURCE_DIR}/tools/web/font-subset.py)
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-font
    COMMAND ${JIKENBO_WEB_PYTHON} ${script} ${JIKENBO_WEB_FONT} ${font} ${JIKENBO_WEB_FONT_FAMILY}
            ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/src
    DEPENDS ${script} ${JIKENBO_WEB_FONT} ${texts}
    COMMENT "Cutting the page's font down to the game's characters" VERBATIM)
  add_custom_target(jikenbo_web_font_file DEPENDS ${font})
  set(${out_var} ${font} PARENT_SCOPE)
endfunction()

# The assets as the page carries them (tools/web/stage-assets.py: documents without
# their indentation, no notes), staged again whenever an asset changes.
function(jikenbo_web_assets out_var)
  set(staged ${CMAKE_BINARY_DIR}/web-assets)
  set(stamp ${CMAKE_BINARY_DIR}/web-assets.stamp)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set(script ${PROJECT_SOURCE_DIR}/tools/web/stage-assets.py)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${JIKENBO_WEB_PYTHON} ${script} ${PROJECT_SOURCE_DIR}/assets ${staged}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${script} ${assets}
    COMMENT "Staging the page's assets" VERBATIM)
  add_custom_target(jikenbo_web_assets_staged DEPENDS ${stamp})
  set(${out_var} ${staged} PARENT_SCOPE)
  set(jikenbo_web_assets_stamp ${stamp} PARENT_SCOPE)
endfunction()

# The packaged files: the staged assets as /assets, the font in /assets/fonts (the
# fonts the game carries) with its notice.
function(jikenbo_web_page_files target)
  set(out ${JIKENBO_WEB_OUT})
  jikenbo_web_font(font)
  jikenbo_web_assets(staged)
  add_dependencies(${target} jikenbo_web_font_file jikenbo_web_assets_staged)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} OUTPUT_NAME jikenbo SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${staged}@/assets"
    "SHELL:--preload-file ${font}@/assets/fonts/${JIKENBO_WEB_FONT_FAMILY}.ttf"
    "SHELL:--preload-file ${JIKENBO_WEB_FONT_NOTICE}@/assets/fonts/${JIKENBO_WEB_FONT_FAMILY}-LICENSE.txt")
  target_compile_definitions(${target} PRIVATE
    JIKENBO_WEB_FONT_FILE="/assets/fonts/${JIKENBO_WEB_FONT_FAMILY}.ttf")
  # A changed asset must repackage the data file.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${jikenbo_web_assets_stamp} ${font})
  configure_file(${PROJECT_SOURCE_DIR}/tools/web/shell/index.html ${out}/index.html COPYONLY)
  file(MAKE_DIRECTORY ${out}/licenses)
  file(GLOB notices ${JIKENBO_WEB_LIBS}/licenses/*.txt)
  file(COPY ${notices} DESTINATION ${out}/licenses)
  configure_file(${PROJECT_SOURCE_DIR}/third_party/nanosvg/LICENSE.txt ${out}/licenses/nanosvg.txt COPYONLY)
  configure_file(${JIKENBO_WEB_FONT_NOTICE} ${out}/licenses/${JIKENBO_WEB_FONT_FAMILY}.txt COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/tools/web/font-notice.txt ${out}/licenses/${JIKENBO_WEB_FONT_FAMILY}-README.txt COPYONLY)
endfunction()
