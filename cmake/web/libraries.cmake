# The libraries of the web build, as the targets the desktop build finds on the
# system: Bullet, SQLite, SDL2, SDL2_ttf, FreeType, libpng and zlib compiled for wasm from
# Debian's sources by scripts/web/build_libs.sh into TIGHTSPOT_WEB_PREFIX; the
# header-only nlohmann-json, CLI11 and tinygltf from the host's Debian packages; OpenGL
# ES (WebGL2) from emscripten itself. Nothing is looked up on the host beyond
# those header folders.
set(TIGHTSPOT_WEB_PREFIX "" CACHE PATH "The wasm libraries built by scripts/web/build_libs.sh")
if(NOT EXISTS "${TIGHTSPOT_WEB_PREFIX}/.stamp")
  message(FATAL_ERROR "no wasm libraries in '${TIGHTSPOT_WEB_PREFIX}': build them with "
    "scripts/web/build_libs.sh (make web does)")
endif()
set(web_lib ${TIGHTSPOT_WEB_PREFIX}/lib)
set(web_include ${TIGHTSPOT_WEB_PREFIX}/include)

function(tightspot_web_library name includes libs)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

tightspot_web_library(PkgConfig::BULLET ${web_include}/bullet
  "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")
tightspot_web_library(SQLite::SQLite3 ${web_include} ${web_lib}/libsqlite3.a)
tightspot_web_library(SDL2::SDL2 ${web_include}/SDL2 ${web_lib}/libSDL2.a)
tightspot_web_library(PkgConfig::SDL2_TTF "${web_include}/SDL2"
  "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libz.a")
tightspot_web_library(PNG::PNG ${web_include} "${web_lib}/libpng16.a;${web_lib}/libz.a")
tightspot_web_library(ZLIB::ZLIB ${web_include} ${web_lib}/libz.a)
tightspot_web_library(PkgConfig::GLES "" "")
tightspot_web_library(Threads::Threads "" "")

# The host's header-only libraries, each in a folder of its own so that no
# other host header can be reached.
foreach(dir nlohmann CLI)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-headers/${dir})
  file(CREATE_LINK /usr/include/${dir} ${CMAKE_BINARY_DIR}/host-headers/${dir}/${dir} SYMBOLIC)
endforeach()
tightspot_web_library(nlohmann_json::nlohmann_json ${CMAKE_BINARY_DIR}/host-headers/nlohmann "")
tightspot_web_library(CLI11::CLI11 ${CMAKE_BINARY_DIR}/host-headers/CLI "")
# On the desktop they sit in /usr/include, which every target sees.
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/host-headers/nlohmann)
# The glTF reader is one header too, compiled into the engine as on the desktop.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-headers/tinygltf)
file(CREATE_LINK /usr/include/tiny_gltf.h ${CMAKE_BINARY_DIR}/host-headers/tinygltf/tiny_gltf.h
  SYMBOLIC)
set(TINYGLTF_INCLUDE_DIR ${CMAKE_BINARY_DIR}/host-headers/tinygltf)

# GoogleTest from the sources Debian ships with libgtest-dev.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# (Its build names the GTest:: targets itself.)

# Exceptions are on in every object (the game's error paths throw), and
# nothing uses threads.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
