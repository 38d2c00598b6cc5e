file(REMOVE_RECURSE
  "CMakeFiles/busyday.dir/main.cpp.o"
  "CMakeFiles/busyday.dir/main.cpp.o.d"
  "busyday"
  "busyday.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/busyday.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
