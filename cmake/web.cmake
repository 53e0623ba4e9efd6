# The browser build's toolchain (scripts/web passes it): Debian's emscripten,
# the wasm SDL family and header copies from scripts/web's cache
# (-DSKYBOLT_WEB_PREFIX=<cache folder>), and cmake/web/compat.h force-included
# into every source. The tree is the same; CMakeLists.txt picks the web back
# ends of the runtime's platform seams (engine/*/web/) when EMSCRIPTEN is set.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(SKYBOLT_PLATFORM web)
# Try-compiles read this file again in a fresh project: hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKYBOLT_WEB_PREFIX)
if(NOT SKYBOLT_WEB_PREFIX)
  message(FATAL_ERROR "cmake/web.cmake needs -DSKYBOLT_WEB_PREFIX=<folder of the wasm libraries> (scripts/web)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SKYBOLT_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SKYBOLT_WEB_PREFIX}")
# pkg-config sees the cache's .pc files only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${SKYBOLT_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(SKYBOLT_WEB_COMPAT "${CMAKE_CURRENT_LIST_DIR}/web/compat")
# clang 14 warns that it will drop the std::experimental coroutines compat.h uses.
set(CMAKE_CXX_FLAGS_INIT
    "-include ${SKYBOLT_WEB_COMPAT}/compat.h -isystem ${SKYBOLT_WEB_COMPAT} -Wno-deprecated-experimental-coroutine")
