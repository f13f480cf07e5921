# One static library per source folder. Every area names its sources and the areas it uses;
# links are PRIVATE unless one of the area's public headers needs the other library.
#   vx_area(<name> SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
function(vx_area name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
endfunction()
