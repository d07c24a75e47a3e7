# The browser build, configured by ./run web with Debian's emscripten (emcmake). Everything it
# needs is already on the machine: Box2D is built from Debian's source package (fetched by
# scripts/web-deps.sh into SPARKWELL_WEB_DEPS), nlohmann-json and stb are Debian's header-only
# packages, and the rest is the engine's own (its rasterizer, its synthesized sounds).
set(SPARKWELL_WEB_DEPS "" CACHE PATH "Folder holding the unpacked Debian source of box2d")
file(GLOB box2d_source LIST_DIRECTORIES true ${SPARKWELL_WEB_DEPS}/box2d-*)
if(NOT box2d_source)
  message(FATAL_ERROR "No box2d source under SPARKWELL_WEB_DEPS='${SPARKWELL_WEB_DEPS}' (scripts/web-deps.sh fetches it)")
endif()
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory(${box2d_source} box2d EXCLUDE_FROM_ALL)

# Only those two packages' headers: the rest of /usr/include is the host's, not emscripten's.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/web-packages.txt)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()

# Debian's emscripten ships libc++ with the coroutine library only as the Coroutines TS; the engine's
# routines need nothing beyond what both spell alike.
file(WRITE ${web_include}/coroutine
"#pragma once\n#include <experimental/coroutine>\nnamespace std {\nusing std::experimental::coroutine_handle;\nusing std::experimental::coroutine_traits;\nusing std::experimental::noop_coroutine;\nusing std::experimental::suspend_always;\nusing std::experimental::suspend_never;\n}\n")

add_compile_options(-fexceptions -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Desktop back ends and readers (SDL, SDL_ttf, SDL_image, libcurl, the editor's ImGui window) stay out; engine/platform/web/
# and the stb readers take their place.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX
     "engine/(render/(Sdl[A-Za-z]*|GameWindow|ToolWindow|FontFaceTtf|TexturePngSdl)|platform/(Sdl[A-Za-z]*|DeviceDesktop|WebRequestCurl|CurlLibrary|SharedLibrary|HapticsDesktop)|audio/(Sdl[A-Za-z]*|MixerLibrary|AudioBackend))\\.cpp$")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR} ${web_include})
target_link_libraries(engine PUBLIC box2d)
target_compile_definitions(engine PUBLIC SPARKWELL_SOURCE_DIR="/" SPARKWELL_VERSION="${PROJECT_VERSION}")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
# The level editor is a desktop tool on ImGui's SDL back end (sparkwell edit).
list(FILTER GAME_SOURCES EXCLUDE REGEX "game/Editor/")
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)

# The page runs the game as `play` does; the other commands are the desktop's.
add_executable(sparkwell app/WebMain.cpp app/GameBoot.cpp app/CommandLine.cpp app/Environment.cpp
                         app/LevelCheck.cpp app/LevelSession.cpp app/VisibleUi.cpp)
target_link_libraries(sparkwell PRIVATE game)

# The CJK font, cut down to the characters the game's texts use (the whole face is 5 MB); texts
# live in the resources and in the sources.
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
     ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp
     ${CMAKE_SOURCE_DIR}/resources/*.json)
set(web_out ${CMAKE_BINARY_DIR}/site)
set(font_src /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/font/sparkwell.ttf
                   COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${font_src} ${CMAKE_SOURCE_DIR}
                           ${CMAKE_BINARY_DIR}/font/sparkwell.ttf
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${text_sources}
                   COMMENT "Cutting the font down to the game's characters")
add_custom_target(webfont DEPENDS ${CMAKE_BINARY_DIR}/font/sparkwell.ttf)
add_dependencies(sparkwell webfont)

file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_property(TARGET sparkwell APPEND PROPERTY LINK_DEPENDS ${resource_files} ${CMAKE_SOURCE_DIR}/web/page.js)
set_target_properties(sparkwell PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_out} SUFFIX ".js")
target_link_options(sparkwell PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sFETCH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_sparkwell_state,_sparkwell_advance" "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,addRunDependency,removeRunDependency"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/font/sparkwell.ttf@/fonts/sparkwell.ttf")

# The page: HTML, its script and the icons the desktop package draws too (tools/icon is a host
# program, so ./run web draws them with the desktop build and passes the folder).
set(SPARKWELL_WEB_ICONS "" CACHE PATH "Folder with sparkwell-N.png icons")
add_custom_command(TARGET sparkwell POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js ${web_out}/)
if(SPARKWELL_WEB_ICONS)
  add_custom_command(TARGET sparkwell POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy ${SPARKWELL_WEB_ICONS}/sparkwell-32.png ${web_out}/icon-32.png
                     COMMAND ${CMAKE_COMMAND} -E copy ${SPARKWELL_WEB_ICONS}/sparkwell-256.png ${web_out}/icon-256.png)
endif()
