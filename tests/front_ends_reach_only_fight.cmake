# cmake -DSOURCE_DIR=... -P front_ends_reach_only_fight.cmake: the window and
# the page are views over one fight of the core, so they include headers of
# fight/ (and the window of its platform layer), never of sim/, import/ or
# engine/ below it. Fails with every include that reaches past.
file(GLOB_RECURSE sources ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/web/*.cpp)
set(past "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^#include \"(sim|import|engine)/")
  foreach(line IN LISTS lines)
    string(APPEND past "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(past)
  message(FATAL_ERROR "A front end includes past fight/:${past}")
endif()
