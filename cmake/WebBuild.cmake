# What the whole web build compiles with. C++ exceptions are WebAssembly's own (without them a
# throw ends the program); everything runs on the page's one thread (a build with threads
# would need the server to isolate the page).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "the web build needs Emscripten (cmake --preset web, or tools/web.sh)")
endif()
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# What the toolchain's libc++ lacks of C++20, under its standard name (cmake/web-include).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
# The toolchain's clang takes the experimental coroutine types for the standard ones and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)
