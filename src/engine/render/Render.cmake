# Renderer build pieces: the embedded UI font and the GL ES 3 libraries.
# Included from src/engine/CMakeLists.txt after the engine layer target exists.

find_file(HEXPILE_FONT_FILE DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
  NO_DEFAULT_PATH)
if(NOT HEXPILE_FONT_FILE)
  message(FATAL_ERROR "DejaVuSans.ttf not found: install the Debian package fonts-dejavu-core")
endif()

set(_font_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/EmbeddedFont.cpp)
add_custom_command(
  OUTPUT ${_font_cpp}
  COMMAND ${CMAKE_COMMAND} -DIN=${HEXPILE_FONT_FILE} -DOUT=${_font_cpp} -DSYMBOL=kEmbeddedFont
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
  DEPENDS ${HEXPILE_FONT_FILE} ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
  COMMENT "Embedding ${HEXPILE_FONT_FILE}")
target_sources(engine PRIVATE ${_font_cpp})

if(NOT EMSCRIPTEN)
  # libGLESv2 (glvnd) dispatches to whichever context is current: EGL or GLFW.
  find_library(HEXPILE_GLES_LIB GLESv2 REQUIRED)
  target_link_libraries(engine PUBLIC ${HEXPILE_GLES_LIB})
endif()
