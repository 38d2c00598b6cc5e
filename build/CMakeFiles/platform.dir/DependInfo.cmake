
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/platform/Binding.cpp" "CMakeFiles/platform.dir/platform/Binding.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/Binding.cpp.o.d"
  "/work/main/platform/Component.cpp" "CMakeFiles/platform.dir/platform/Component.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/Component.cpp.o.d"
  "/work/main/platform/Data.cpp" "CMakeFiles/platform.dir/platform/Data.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/Data.cpp.o.d"
  "/work/main/platform/Facades.cpp" "CMakeFiles/platform.dir/platform/Facades.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/Facades.cpp.o.d"
  "/work/main/platform/Math.cpp" "CMakeFiles/platform.dir/platform/Math.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/Math.cpp.o.d"
  "/work/main/platform/Reflect.cpp" "CMakeFiles/platform.dir/platform/Reflect.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/Reflect.cpp.o.d"
  "/work/main/platform/Run.cpp" "CMakeFiles/platform.dir/platform/Run.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/Run.cpp.o.d"
  "/work/main/platform/SceneObject.cpp" "CMakeFiles/platform.dir/platform/SceneObject.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/SceneObject.cpp.o.d"
  "/work/main/platform/SceneResolver.cpp" "CMakeFiles/platform.dir/platform/SceneResolver.cpp.o" "gcc" "CMakeFiles/platform.dir/platform/SceneResolver.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
