# Third-party libraries as imported targets, the same names on the desktop and in the browser
# build, so layers link `hexpile::gles` and friends and never test EMSCRIPTEN themselves.
#   hexpile::gles    OpenGL ES 3 (libGLESv2 / WebGL2)
#   hexpile::egl     EGL (desktop only; offscreen contexts)
#   hexpile::glfw    GLFW 3 (desktop window)
#   hexpile::openal  OpenAL (OpenAL Soft / emscripten's Web Audio backend)
#   hexpile::curl    libcurl (desktop only; HEXPILE_HAVE_CURL is defined where it is linked)
#   hexpile::stb     stb single-file headers: #include "stb_truetype.h"
#   nlohmann_json::nlohmann_json, CLI11::CLI11
# HEXPILE_FONT_FILE is the DejaVu Sans file; code reads it from the same path in both builds
# (the browser build embeds it at that path).

find_file(HEXPILE_FONT_FILE DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT HEXPILE_FONT_FILE)
  message(FATAL_ERROR "DejaVuSans.ttf not found: run scripts/install-deps (fonts-dejavu-core)")
endif()
add_compile_definitions(HEXPILE_FONT_FILE="${HEXPILE_FONT_FILE}")

if(EMSCRIPTEN)
  # Emscripten has its own libc; the host's /usr/include must not be on its search path. The
  # header-only libraries are reached through a folder holding only them.
  set(_hdr ${PROJECT_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${_hdr})
  foreach(_d nlohmann CLI stb)
    if(NOT EXISTS ${_hdr}/${_d})
      file(CREATE_LINK /usr/include/${_d} ${_hdr}/${_d} SYMBOLIC)
    endif()
  endforeach()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_hdr})
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${_hdr})
  add_library(hexpile::stb INTERFACE IMPORTED GLOBAL)
  target_include_directories(hexpile::stb SYSTEM INTERFACE ${_hdr}/stb)

  add_library(hexpile::gles INTERFACE IMPORTED GLOBAL)
  target_link_options(hexpile::gles INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  add_library(hexpile::egl INTERFACE IMPORTED GLOBAL)
  add_library(hexpile::glfw INTERFACE IMPORTED GLOBAL)
  target_compile_options(hexpile::glfw INTERFACE -sUSE_GLFW=3)
  target_link_options(hexpile::glfw INTERFACE -sUSE_GLFW=3)
  add_library(hexpile::openal INTERFACE IMPORTED GLOBAL)
  target_link_options(hexpile::openal INTERFACE -lopenal)
  # No HTTP client library in the browser build (the remote ad document is not fetched there).
  add_library(hexpile::curl INTERFACE IMPORTED GLOBAL)

  add_compile_options(-fexceptions)
  add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(CLI11 QUIET CONFIG)
  if(NOT TARGET CLI11::CLI11)
    add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  endif()
  find_path(HEXPILE_STB_DIR stb_truetype.h PATHS /usr/include/stb REQUIRED)
  add_library(hexpile::stb INTERFACE IMPORTED GLOBAL)
  target_include_directories(hexpile::stb SYSTEM INTERFACE ${HEXPILE_STB_DIR})

  find_library(HEXPILE_GLES_LIB GLESv2 REQUIRED)
  find_path(HEXPILE_GLES_INCLUDE GLES3/gl3.h REQUIRED)
  add_library(hexpile::gles INTERFACE IMPORTED GLOBAL)
  target_link_libraries(hexpile::gles INTERFACE ${HEXPILE_GLES_LIB})
  target_include_directories(hexpile::gles SYSTEM INTERFACE ${HEXPILE_GLES_INCLUDE})

  find_library(HEXPILE_EGL_LIB EGL REQUIRED)
  add_library(hexpile::egl INTERFACE IMPORTED GLOBAL)
  target_link_libraries(hexpile::egl INTERFACE ${HEXPILE_EGL_LIB})

  find_package(glfw3 3.3 REQUIRED)
  add_library(hexpile::glfw INTERFACE IMPORTED GLOBAL)
  target_link_libraries(hexpile::glfw INTERFACE glfw)

  find_package(OpenAL REQUIRED)
  add_library(hexpile::openal INTERFACE IMPORTED GLOBAL)
  target_link_libraries(hexpile::openal INTERFACE ${OPENAL_LIBRARY})

  find_package(CURL REQUIRED)
  add_library(hexpile::curl INTERFACE IMPORTED GLOBAL)
  target_link_libraries(hexpile::curl INTERFACE CURL::libcurl)
  target_compile_definitions(hexpile::curl INTERFACE HEXPILE_HAVE_CURL=1)
endif()
