# The renderer's UI font, DejaVu Sans (HEXPILE_FONT_FILE, found in cmake/Dependencies.cmake),
# compiled into the engine library as a byte array so no build needs the file at run time.
# Included from src/engine/CMakeLists.txt after the engine layer target exists.
set(_font_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/EmbeddedFont.cpp)
add_custom_command(
  OUTPUT ${_font_cpp}
  COMMAND ${CMAKE_COMMAND} -DIN=${HEXPILE_FONT_FILE} -DOUT=${_font_cpp} -DSYMBOL=kEmbeddedFont
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
  DEPENDS ${HEXPILE_FONT_FILE} ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
  COMMENT "Embedding ${HEXPILE_FONT_FILE}")
target_sources(engine PRIVATE ${_font_cpp})
