# The browser build (emcmake): every library from Debian, nothing downloaded. Header-only ones are
# used in place through a folder of links (all of /usr/include would bring glibc's headers into
# the wasm build); Bullet comes prebuilt from scripts/web-deps (Debian's source package, compiled
# once for wasm and cached); stb's implementations are compiled here, since Debian ships them
# only in the host's libstb.
if(NOT HOPLINE_WEB_BULLET)
  message(FATAL_ERROR "HOPLINE_WEB_BULLET must name the folder scripts/web-deps built Bullet into")
endif()

set(web_include ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${web_include})
foreach(lib glm nlohmann fmt)
  file(CREATE_LINK /usr/include/${lib} ${web_include}/${lib} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${web_include})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

add_library(deps_stb STATIC ${CMAKE_SOURCE_DIR}/web/stb_implementation.c)
target_include_directories(deps_stb SYSTEM PUBLIC /usr/include/stb)
add_library(deps::stb ALIAS deps_stb)

add_library(deps_bullet INTERFACE)
target_include_directories(deps_bullet SYSTEM INTERFACE ${HOPLINE_WEB_BULLET}/include/bullet)
target_link_libraries(deps_bullet INTERFACE
  ${HOPLINE_WEB_BULLET}/lib/libBulletDynamics.a ${HOPLINE_WEB_BULLET}/lib/libBulletCollision.a
  ${HOPLINE_WEB_BULLET}/lib/libLinearMath.a)
add_library(deps::bullet ALIAS deps_bullet)

# The page gives WebGL 2 and the html5 callbacks; the game stays on one thread.
add_library(deps_engine_platform INTERFACE)
target_link_options(deps_engine_platform INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(deps::engine_platform ALIAS deps_engine_platform)

set(HOPLINE_ASSETS_DIR /assets)  # in the program's preloaded file system
# Coroutines come from <experimental/coroutine> there (engine/task/coroutine.h), which this clang
# warns is going away in a later version than the one Debian ships.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The site: the program, its data (assets and the two fonts, at the paths the game reads them
# from), the page, the manifest, the service worker, the icons and the server.
function(hopline_web_site target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=callMain
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set(site_files index.html durable_copy.js sw.js manifest.webmanifest icon.svg icon-192.png icon-512.png serve.mjs)
  foreach(f IN LISTS site_files)
    configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
  endforeach()
  # The string tables beside the program's own copy, for the page's messages before the game runs
  # (texts-de.json...: the site is one flat folder).
  file(GLOB texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/texts/*.json)
  foreach(f IN LISTS texts)
    get_filename_component(name ${f} NAME)
    configure_file(${f} ${CMAKE_BINARY_DIR}/texts-${name} COPYONLY)
  endforeach()
  # The preloaded data is made at the link: an edited asset must make it again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  # The page's loading bar needs the sizes the downloads will reach.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/web_sizes.cmake
    VERBATIM)
endfunction()
