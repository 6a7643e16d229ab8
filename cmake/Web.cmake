# The WebAssembly build, with Debian's emscripten: what the native build
# takes from Debian's libraries comes here from their sources. pugixml from
# its Debian source package (scripts/build web fetches it through the
# machine's own apt sources), stb's headers as Debian installs them, and
# GoogleTest from the sources Debian's libgtest-dev ships. Nothing is
# downloaded by emscripten itself: its ports (SDL and others) are never used.
set(UPSTAIRS_PUGIXML_SOURCE "" CACHE PATH "pugixml's unpacked source package (holding src/pugixml.cpp)")
if(NOT EXISTS "${UPSTAIRS_PUGIXML_SOURCE}/src/pugixml.cpp")
  message(FATAL_ERROR "the web build needs pugixml's source: set UPSTAIRS_PUGIXML_SOURCE (scripts/build web does)")
endif()
add_library(pugixml STATIC "${UPSTAIRS_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${UPSTAIRS_PUGIXML_SOURCE}/src")
add_library(pugixml::pugixml ALIAS pugixml)

# Headers only: the toolchain's root path hides the system's include folder.
set(UPSTAIRS_STB_INCLUDE /usr/include/stb CACHE PATH "stb's headers")
if(NOT EXISTS "${UPSTAIRS_STB_INCLUDE}/stb_image.h")
  message(FATAL_ERROR "stb's headers are not in ${UPSTAIRS_STB_INCLUDE} (package libstb-dev)")
endif()

# The art, sounds and level links of the native build, which the native
# tools generate: the web build packs them as they are.
set(UPSTAIRS_NATIVE_RESOURCES "" CACHE PATH "the native build's generated resources folder")

set(UPSTAIRS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")

# One WebAssembly module, never loaded as a shared library.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
