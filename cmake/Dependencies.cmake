# Third-party libraries, all from Debian packages (tools/setup.sh installs them). Only engine/,
# app/, tests/ and bench/ see their headers.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

add_library(busyday_thirdparty INTERFACE)
target_link_libraries(busyday_thirdparty INTERFACE nlohmann_json::nlohmann_json SQLite::SQLite3 Threads::Threads)
