file(REMOVE_RECURSE
  "CMakeFiles/engine.dir/engine/Engine.cpp.o"
  "CMakeFiles/engine.dir/engine/Engine.cpp.o.d"
  "CMakeFiles/engine.dir/engine/JsonData.cpp.o"
  "CMakeFiles/engine.dir/engine/JsonData.cpp.o.d"
  "CMakeFiles/engine.dir/engine/SceneLibrary.cpp.o"
  "CMakeFiles/engine.dir/engine/SceneLibrary.cpp.o.d"
  "libengine.a"
  "libengine.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
