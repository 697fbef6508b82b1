# The web build's programs. `tightspot` and every test program run under node
# (the real file system through NODERAWFS, the environment passed in, the exit
# code kept) so that the tests and playtests run as on the desktop; they link
# the same WebGL 2 bindings as the page, unused under node. The page,
# `tightspot_page`, is the same program for a browser: page/index.html with
# its .js, .wasm and .data (the content and the fonts cut down to the game's
# characters).
set(web_dir ${PROJECT_SOURCE_DIR}/src/platform/web/page)

set(TIGHTSPOT_NODE_LINK_OPTIONS
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sMAX_WEBGL_VERSION=2
  "SHELL:--pre-js ${web_dir}/node_env.js")
target_link_options(tightspot PRIVATE ${TIGHTSPOT_NODE_LINK_OPTIONS})
set_property(TARGET tightspot APPEND PROPERTY LINK_DEPENDS ${web_dir}/node_env.js)

# The fonts the labels use, holding only the characters the game can show.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(page_fonts ${CMAKE_BINARY_DIR}/page-fonts/DejaVuSans.ttf
  ${CMAKE_BINARY_DIR}/page-fonts/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/assets/*.json)
add_custom_command(OUTPUT ${page_fonts}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/web/subset_fonts.py
    --out ${CMAKE_BINARY_DIR}/page-fonts --text ${PROJECT_SOURCE_DIR}/src
    --text ${PROJECT_SOURCE_DIR}/assets ${font_dir}/DejaVuSans.ttf ${font_dir}/DejaVuSans-Bold.ttf
  DEPENDS ${text_sources} ${PROJECT_SOURCE_DIR}/scripts/web/subset_fonts.py
  COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(tightspot_page_fonts DEPENDS ${page_fonts})

# The linker writes the page into page-link/; scripts/web/finish_page.py makes
# it into page/, what is served: names carrying their content's hash, the
# manifest and icons of an installable app, the service worker that keeps
# the game for offline play, and the compressed copies.
add_executable(tightspot_page src/app/main.cpp)
target_link_libraries(tightspot_page PRIVATE tightspot_app)
set_target_properties(tightspot_page PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page-link)
add_dependencies(tightspot_page tightspot_page_fonts)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET tightspot_page APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html
  ${web_dir}/page.js ${page_fonts} ${asset_files})
target_link_options(tightspot_page PRIVATE
  -sENVIRONMENT=web -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0 -lidbfs.js
  # SDL2's sound resumes itself on the first tap with these.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString]"
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/page-fonts/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/page-fonts/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")

# Every test program built after this runs under node like `tightspot`. Its
# code is optimised as the game's is; the link skips the final whole-program
# pass, which takes most of a test program's build and gains a test nothing.
add_link_options(${TIGHTSPOT_NODE_LINK_OPTIONS} -O1)

# The home-screen icons and the favicon, drawn by the game's own icon code.
set(icon_dir ${CMAKE_BINARY_DIR}/page-icons)
set(page_icons "")
foreach(icon "icon-192:192:" "icon-512:512:" "icon-maskable-512:512:--maskable"
    "apple-touch-icon-180:180:--maskable" "favicon-32:32:")
  string(REPLACE ":" ";" parts "${icon}")
  list(GET parts 0 name)
  list(GET parts 1 size)
  list(LENGTH parts count)
  set(shape "")
  if(count GREATER 2)
    list(GET parts 2 shape)
  endif()
  add_custom_command(OUTPUT ${icon_dir}/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:tightspot> --write-icon
      ${icon_dir}/${name}.png --icon-size ${size} ${shape}
    DEPENDS tightspot
    COMMENT "Drawing the page's icon ${name}")
  list(APPEND page_icons ${icon_dir}/${name}.png)
endforeach()

set(page_stamp ${CMAKE_BINARY_DIR}/page/index.html)
add_custom_command(OUTPUT ${page_stamp}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/web/finish_page.py
    ${CMAKE_BINARY_DIR}/page-link ${CMAKE_BINARY_DIR}/page --icons ${icon_dir}
    --loader ${web_dir}/loader.js --worker ${web_dir}/service_worker.js
  DEPENDS tightspot_page ${page_icons} ${PROJECT_SOURCE_DIR}/scripts/web/finish_page.py
    ${web_dir}/loader.js ${web_dir}/service_worker.js
    ${CMAKE_BINARY_DIR}/page-link/index.html
  COMMENT "Finishing the page: hashed names, manifest, service worker, compressed copies")
add_custom_target(tightspot_web ALL DEPENDS ${page_stamp})
