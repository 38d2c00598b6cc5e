file(REMOVE_RECURSE
  "CMakeFiles/platform.dir/platform/Binding.cpp.o"
  "CMakeFiles/platform.dir/platform/Binding.cpp.o.d"
  "CMakeFiles/platform.dir/platform/Component.cpp.o"
  "CMakeFiles/platform.dir/platform/Component.cpp.o.d"
  "CMakeFiles/platform.dir/platform/Data.cpp.o"
  "CMakeFiles/platform.dir/platform/Data.cpp.o.d"
  "CMakeFiles/platform.dir/platform/Facades.cpp.o"
  "CMakeFiles/platform.dir/platform/Facades.cpp.o.d"
  "CMakeFiles/platform.dir/platform/Math.cpp.o"
  "CMakeFiles/platform.dir/platform/Math.cpp.o.d"
  "CMakeFiles/platform.dir/platform/Reflect.cpp.o"
  "CMakeFiles/platform.dir/platform/Reflect.cpp.o.d"
  "CMakeFiles/platform.dir/platform/Run.cpp.o"
  "CMakeFiles/platform.dir/platform/Run.cpp.o.d"
  "CMakeFiles/platform.dir/platform/SceneObject.cpp.o"
  "CMakeFiles/platform.dir/platform/SceneObject.cpp.o.d"
  "CMakeFiles/platform.dir/platform/SceneResolver.cpp.o"
  "CMakeFiles/platform.dir/platform/SceneResolver.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
