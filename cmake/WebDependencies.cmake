# The web build's third-party libraries: built for the web from Debian's source packages by
# tools/web-deps.sh into one prefix, named by BUSYDAY_WEB_PREFIX, and linked by full path (so
# emcc never reaches for its own downloaded ports). Only engine/, app/ see their headers.
set(BUSYDAY_WEB_PREFIX "$ENV{BUSYDAY_WEB_PREFIX}" CACHE PATH "the web libraries' prefix (tools/web-deps.sh prints it)")
if(NOT EXISTS "${BUSYDAY_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No web libraries at '${BUSYDAY_WEB_PREFIX}': build them with tools/web-deps.sh and pass its "
                      "last line as BUSYDAY_WEB_PREFIX (tools/web.sh does both)")
endif()
set(prefix ${BUSYDAY_WEB_PREFIX})

add_library(busyday_thirdparty INTERFACE)
target_include_directories(busyday_thirdparty SYSTEM INTERFACE ${prefix}/include ${prefix}/include/SDL2
  ${prefix}/include/bullet ${prefix}/include/recastnavigation ${prefix}/include/imgui)
# In link order: a library before those it uses.
target_link_libraries(busyday_thirdparty INTERFACE
  ${prefix}/lib/libimgui.a ${prefix}/lib/libSDL2_mixer.a ${prefix}/lib/libSDL2.a
  ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a
  ${prefix}/lib/libDetourCrowd.a ${prefix}/lib/libDetour.a ${prefix}/lib/libRecast.a
  ${prefix}/lib/libsqlite3.a)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${prefix}/include)
