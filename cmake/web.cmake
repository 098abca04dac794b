# The browser build under Emscripten: no tests or benchmarks, and the host's
# header-only libraries (JSON, stb) reached through a folder holding only them
# (adding /usr/include itself would mix the host's C library into the build).
set(UPSHOT_TESTS OFF)
set(UPSHOT_BENCH OFF)

set(upshot_web_include ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${upshot_web_include})
foreach(lib nlohmann stb)
  if(NOT EXISTS ${upshot_web_include}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${upshot_web_include}/${lib} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${upshot_web_include})
add_library(upshot_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS upshot_json)

# The toolchain's clang 14 warns that its pre-standard coroutine traits (the
# only ones its library has) will go away in a later version.
target_compile_options(upshot_options INTERFACE -Wno-deprecated-experimental-coroutine)

# The page's files are embedded at /assets in the module's memory file system.
set(UPSHOT_ASSET_DIR "/assets")

# Emscripten's JavaScript optimiser needs Debian's Node modules (acorn).
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Built for size: every byte of the module is downloaded on a first visit.
# -Oz at compile and link time (the link runs wasm-opt at that level), and
# link-time optimisation across the whole game, so that what the page never
# calls is dropped and small functions fold into their callers.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
add_compile_options(-flto)
add_link_options(-flto)
# The module is built without catching exceptions (Emscripten's default), so a
# throw stops the game wherever it comes from: the JSON library then stops at
# once instead of first building an exception and its message. The game reads
# its JSON with the non-throwing calls.
add_compile_definitions(JSON_NOEXCEPTION)
# std::function in the library's smaller form: one table of plain functions per
# stored kind of callable instead of a class with seven virtual members each
# (the game stores several hundred kinds of lambda). Only our own code passes
# std::function around; the prebuilt C++ library has none in its interface.
add_compile_definitions(_LIBCPP_ABI_OPTIMIZED_FUNCTION)
