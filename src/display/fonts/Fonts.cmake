# The six character sets are kept as ASCII art (fonts/set0.txt .. set5.txt)
# and turned into C++ tables at build time by fontgen, which also checks them.
add_executable(lumicast_fontgen ${CMAKE_CURRENT_LIST_DIR}/fontgen.cpp)

set(LUMICAST_FONT_SOURCES)
foreach(set RANGE 0 5)
  list(APPEND LUMICAST_FONT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/set${set}.txt)
endforeach()
set(LUMICAST_FONT_TABLES ${CMAKE_CURRENT_BINARY_DIR}/character_set_tables.cpp)

add_custom_command(
  OUTPUT ${LUMICAST_FONT_TABLES}
  COMMAND lumicast_fontgen --out ${LUMICAST_FONT_TABLES} ${LUMICAST_FONT_SOURCES}
  DEPENDS lumicast_fontgen ${LUMICAST_FONT_SOURCES}
  COMMENT "Generating the character set tables"
  VERBATIM)

target_sources(lumicast_display PRIVATE ${LUMICAST_FONT_TABLES})
target_include_directories(lumicast_display PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../src)
