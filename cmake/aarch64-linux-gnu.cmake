# Cross build for arm64 Linux with Debian's cross compiler (g++-aarch64-linux-gnu) against
# Debian's arm64 development packages installed side by side with the host's (multiarch:
# libraries in /usr/lib/aarch64-linux-gnu, headers in /usr/include). scripts/check-arm64 uses it.
#
# The build-time tools (xe-synth, xe-ogg) cannot run from a cross build: pass XE_HOST_TOOLS, the
# file a native build of the same tree writes (XeHostTools.cmake in its build folder).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config reads only the arm64 .pc files (and the architecture-independent ones), never the
# host's; the variables are read again at every configure, since CMake reloads this file then.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Programs run on the host; libraries and headers come from the arm64 multiarch folders, which
# CMake searches through CMAKE_LIBRARY_ARCHITECTURE under the usual prefixes.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
