# Third-party libraries, all from Debian packages (tools/setup.sh installs them). Only engine/,
# app/, tests/ and bench/ see their headers.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

add_library(busyday_thirdparty INTERFACE)
target_link_libraries(busyday_thirdparty INTERFACE nlohmann_json::nlohmann_json SQLite::SQLite3 Threads::Threads)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(glm REQUIRED)
# Recast builds navigation meshes, Detour queries them, DetourCrowd steers the agents.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
target_include_directories(busyday_thirdparty SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})

target_link_libraries(busyday_thirdparty INTERFACE PkgConfig::BULLET PkgConfig::SDL2 PkgConfig::SDL2_MIXER
  PkgConfig::EPOXY PkgConfig::IMGUI glm::glm ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
