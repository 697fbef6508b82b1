# The web build: Debian's emscripten (clang 14, libc++ 13) for WebAssembly.
# Programs built for the tests run under node; the page runs in a browser.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# node 20 finds the modules Debian installs only through NODE_PATH, and its
# own fetch would make the generated loader fetch the .wasm as a URL.
set(CMAKE_CROSSCOMPILING_EMULATOR
  /usr/bin/env;NODE_PATH=/usr/share/nodejs;/usr/bin/node;--no-experimental-fetch)
