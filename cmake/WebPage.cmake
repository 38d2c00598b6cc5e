# The game as a web page, in build/web/page: busyday.js and busyday.wasm, busyday.data (the
# scenes at the folder the game looks in, and the UI's font), web/'s page, manifest and
# service worker, and the icons, drawn by game_icon as for the desktop package.
set(page ${CMAKE_BINARY_DIR}/page)
set_target_properties(busyday PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page})

# SDL's audio resumes the browser's audio context on the first gesture and calls back through
# dynCall; the list goes in a file, as CMake would take the dollars for its own.
set(library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(font_package "")
if(EXISTS ${font})
  set(font_package "SHELL:--preload-file ${font}@${font}")
else()
  message(WARNING "no ${font} (fonts-dejavu-core): the page draws its text in ImGui's own font")
endif()
file(GLOB_RECURSE scene_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.json)
set(pixel_ratio ${CMAKE_SOURCE_DIR}/engine/render/PixelRatioWeb.js)  # the canvas's pixels, capped
target_link_options(busyday PRIVATE "SHELL:--js-library ${pixel_ratio}"
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency -lidbfs.js
  "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/share/busyday/scenes" ${font_package})
set_property(TARGET busyday APPEND PROPERTY LINK_DEPENDS ${scene_files} ${library_funcs} ${pixel_ratio})

# game_icon runs under node at build time, writing to the real disk.
add_executable(game_icon GameIconMain.cpp)
target_link_libraries(game_icon PRIVATE art engine busyday_thirdparty)
target_link_options(game_icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
set(icons)
foreach(size 192 512)
  set(icon ${page}/icons/busyday-${size}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${page}/icons
                     COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:game_icon> ${icon} ${size}
                     DEPENDS game_icon COMMENT "Drawing the game's ${size} px icon")
  list(APPEND icons ${icon})
endforeach()

# The page's own files, copied beside the game; the service worker's list of what to keep
# and the name of its cache (from the files' contents, so a new build replaces the old).
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
add_custom_command(OUTPUT ${page}/sw.js
                   COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web/page -DPAGE=${page}
                           -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
                   DEPENDS ${page_sources} ${icons} busyday ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
                   COMMENT "Writing the page and its service worker")
add_custom_target(web-page ALL DEPENDS ${page}/sw.js)
