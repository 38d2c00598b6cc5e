file(REMOVE_RECURSE
  "CMakeFiles/busyday_app.dir/Cli.cpp.o"
  "CMakeFiles/busyday_app.dir/Cli.cpp.o.d"
  "CMakeFiles/busyday_app.dir/ComponentTypes.cpp.o"
  "CMakeFiles/busyday_app.dir/ComponentTypes.cpp.o.d"
  "CMakeFiles/busyday_app.dir/Game.cpp.o"
  "CMakeFiles/busyday_app.dir/Game.cpp.o.d"
  "CMakeFiles/busyday_app.dir/Playtest.cpp.o"
  "CMakeFiles/busyday_app.dir/Playtest.cpp.o.d"
  "CMakeFiles/busyday_app.dir/PlaytestCommands.cpp.o"
  "CMakeFiles/busyday_app.dir/PlaytestCommands.cpp.o.d"
  "CMakeFiles/busyday_app.dir/PlaytestScript.cpp.o"
  "CMakeFiles/busyday_app.dir/PlaytestScript.cpp.o.d"
  "libbusyday_app.a"
  "libbusyday_app.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/busyday_app.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
