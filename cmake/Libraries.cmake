# Every library comes from the system's packages (packages.txt); none is vendored.
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(COMMON REQUIRED IMPORTED_TARGET
    fmt pugixml nlohmann_json glm flatbuffers liblzf polyclipping libmd gmpxx)
pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_mixer libpng16 glesv2 egl freetype2 fribidi libunibreak physfs libcurl theoradec vorbis vorbisfile ogg tinygltf libzstd)
# Right-to-left text is shaped and put in visual order by the game's localization, with the engine's FriBidi.
pkg_check_modules(TEXT_SHAPING REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib openssl zlib libbrotlienc libbrotlidec)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
# Obstacles are carved out of cached tiles; agents follow their way through a path corridor.
find_library(DETOUR_TILE_CACHE_LIBRARY DetourTileCache REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)

# What every source may use.
add_library(common INTERFACE)
target_include_directories(common INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(common INTERFACE PkgConfig::COMMON)

# What only the engine may use. Navigation headers are included as <recastnavigation/...>.
add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE PkgConfig::PLATFORM ${RECAST_LIBRARY} ${DETOUR_LIBRARY}
    ${DETOUR_TILE_CACHE_LIBRARY} ${DETOUR_CROWD_LIBRARY})
