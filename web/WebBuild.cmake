# The web build, included by the top-level CMakeLists.txt under emcmake (scripts/web-build runs
# it): the engine and the game compiled with emcc against the C libraries that scripts/web-deps
# built from Debian's source packages, linked into the page of web/CMakeLists.txt.
#   XE_WEB_DEPS     the prefix scripts/web-deps printed (include/, lib/)
#   XE_WEB_CONTENT  a desktop build's web-content folder (web/HostContent.cmake): the content,
#                   whose sounds that build's tools synthesized, and the icons
set(XE_WEB_DEPS "" CACHE PATH "prefix of the web libraries (scripts/web-deps)")
set(XE_WEB_CONTENT "" CACHE PATH "a desktop build's web-content folder")
if(NOT EXISTS "${XE_WEB_DEPS}/.complete")
  message(FATAL_ERROR "XE_WEB_DEPS='${XE_WEB_DEPS}' is not a finished prefix of scripts/web-deps")
endif()
if(NOT EXISTS "${XE_WEB_CONTENT}/content/settings.json")
  message(FATAL_ERROR "XE_WEB_CONTENT='${XE_WEB_CONTENT}' is not a desktop build's web-content folder")
endif()

# The engine reports content errors with exceptions: compiled in and linked in.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten 3.1.6's libc++ keeps coroutines under std::experimental (DriverTask.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# ccache tells compilers apart by em++'s own file, which names only emscripten: key the cache by
# emscripten's and clang's versions instead.
if(XE_LAUNCHER)
  find_program(XE_CLANG clang++-14 REQUIRED)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} --version OUTPUT_VARIABLE em_version)
  execute_process(COMMAND ${XE_CLANG} --version OUTPUT_VARIABLE clang_version)
  string(SHA256 compiler_key "${em_version}${clang_version}")
  set(XE_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
    CCACHE_COMPILERCHECK=string:${compiler_key} ${XE_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${XE_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER ${XE_LAUNCHER})
endif()

# The same target names as the desktop's packages give, so engine/ and game/ link alike.
set(lib ${XE_WEB_DEPS}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${XE_WEB_DEPS}/include;${XE_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES
    "${lib}/libSDL2_ttf.a;${lib}/libfreetype.a;${lib}/libSDL2_image.a;${lib}/libSDL2_mixer.a;${lib}/libSDL2.a")
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${XE_WEB_DEPS}/include" INTERFACE_LINK_LIBRARIES "${lib}/libsqlite3.a")
add_library(Threads::Threads INTERFACE IMPORTED)  # the web build runs on the page's thread only
add_library(PkgConfig::X11 INTERFACE IMPORTED)  # only the desktop's window runner uses Xlib

# nlohmann-json is headers only: Debian's copy, on a path of its own (the whole of /usr/include
# would bring the desktop's C library headers into the web build).
find_path(XE_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT XE_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (scripts/setup does)")
endif()
file(COPY ${XE_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")

enable_testing()  # the page's tests in headless Chromium (web/CMakeLists.txt)
add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(web)
