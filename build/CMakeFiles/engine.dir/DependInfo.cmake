
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/engine/Engine.cpp" "CMakeFiles/engine.dir/engine/Engine.cpp.o" "gcc" "CMakeFiles/engine.dir/engine/Engine.cpp.o.d"
  "/work/main/engine/JsonData.cpp" "CMakeFiles/engine.dir/engine/JsonData.cpp.o" "gcc" "CMakeFiles/engine.dir/engine/JsonData.cpp.o.d"
  "/work/main/engine/SceneLibrary.cpp" "CMakeFiles/engine.dir/engine/SceneLibrary.cpp.o" "gcc" "CMakeFiles/engine.dir/engine/SceneLibrary.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
