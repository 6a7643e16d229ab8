# The engine in the browser: the core and the headless backend as on every
# target, but the key-value store on the page's local storage (src/web/)
# instead of its SQLite file (KeyValueStore.cpp over StoreFile.cpp), and the GL ES backend drawing on WebGL 1, with stb's
# image and font code compiled from its headers (src/gles/stb/).
file(GLOB engine_sources CONFIGURE_DEPENDS src/*.cpp src/headless/*.cpp src/web/*.cpp)
list(FILTER engine_sources EXCLUDE REGEX "/src/(KeyValueStore|StoreFile)\\.cpp$")
add_library(upstairs_engine STATIC ${engine_sources})
target_include_directories(upstairs_engine PUBLIC include PRIVATE src)
target_link_libraries(upstairs_engine PUBLIC upstairs_warnings PRIVATE pugixml::pugixml)

file(GLOB engine_gles_sources CONFIGURE_DEPENDS src/gles/*.cpp)
add_library(upstairs_engine_gles STATIC ${engine_gles_sources} src/gles/stb/StbLibrary.c)
target_include_directories(upstairs_engine_gles PRIVATE src/gles)
target_include_directories(upstairs_engine_gles SYSTEM PRIVATE ${UPSTAIRS_STB_INCLUDE})
target_link_libraries(upstairs_engine_gles PUBLIC upstairs_engine)
