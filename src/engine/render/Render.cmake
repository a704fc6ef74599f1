# The renderer's UI font, DejaVu Sans (HEXPILE_FONT_FILE, found in cmake/Dependencies.cmake),
# compiled into the engine library as a byte array so no build needs the file at run time.
# Only the glyphs the game draws are embedded: printable ASCII and Latin-1, the two ranges of
# Font.cpp (kRange0First.., kRange1First..). pyftsubset (Debian package fonttools) cuts them
# out with their outlines unchanged, so the atlas is pixel for pixel the whole font's
# (tests/engine/render/FontTest.cpp compares them). Hinting and layout tables are dropped:
# stb_truetype reads neither.
# Included from src/engine/CMakeLists.txt after the engine layer target exists.
find_program(HEXPILE_PYFTSUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(_font_subset ${CMAKE_CURRENT_BINARY_DIR}/generated/DejaVuSans-subset.ttf)
set(_font_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/EmbeddedFont.cpp)
add_custom_command(
  OUTPUT ${_font_subset}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${HEXPILE_PYFTSUBSET} ${HEXPILE_FONT_FILE} --unicodes=U+0020-007E,U+00A0-00FF
          --output-file=${_font_subset} --no-hinting --layout-features= --notdef-outline
          --name-IDs=* --drop-tables+=GSUB,GPOS,GDEF,kern,FFTM
  DEPENDS ${HEXPILE_FONT_FILE} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Cutting the drawn glyphs out of ${HEXPILE_FONT_FILE}"
  VERBATIM)
add_custom_command(
  OUTPUT ${_font_cpp}
  COMMAND ${CMAKE_COMMAND} -DIN=${_font_subset} -DOUT=${_font_cpp} -DSYMBOL=kEmbeddedFont
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
  DEPENDS ${_font_subset} ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
  COMMENT "Embedding the font subset"
  VERBATIM)
target_sources(engine PRIVATE ${_font_cpp})
