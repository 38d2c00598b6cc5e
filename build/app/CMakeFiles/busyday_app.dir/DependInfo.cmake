
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/app/Cli.cpp" "app/CMakeFiles/busyday_app.dir/Cli.cpp.o" "gcc" "app/CMakeFiles/busyday_app.dir/Cli.cpp.o.d"
  "/work/main/app/ComponentTypes.cpp" "app/CMakeFiles/busyday_app.dir/ComponentTypes.cpp.o" "gcc" "app/CMakeFiles/busyday_app.dir/ComponentTypes.cpp.o.d"
  "/work/main/app/Game.cpp" "app/CMakeFiles/busyday_app.dir/Game.cpp.o" "gcc" "app/CMakeFiles/busyday_app.dir/Game.cpp.o.d"
  "/work/main/app/Playtest.cpp" "app/CMakeFiles/busyday_app.dir/Playtest.cpp.o" "gcc" "app/CMakeFiles/busyday_app.dir/Playtest.cpp.o.d"
  "/work/main/app/PlaytestCommands.cpp" "app/CMakeFiles/busyday_app.dir/PlaytestCommands.cpp.o" "gcc" "app/CMakeFiles/busyday_app.dir/PlaytestCommands.cpp.o.d"
  "/work/main/app/PlaytestScript.cpp" "app/CMakeFiles/busyday_app.dir/PlaytestScript.cpp.o" "gcc" "app/CMakeFiles/busyday_app.dir/PlaytestScript.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/engine.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
