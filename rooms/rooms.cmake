# The rooms: every folder of rooms/ that has a room.cpp is a room. Its units (rooms/<room>/*.cpp)
# join the game, its tests (rooms/<room>/tests/*.cpp) the game's tests, and its play-through check
# (rooms/<room>/playthrough.sh, run on rooms/<room>/playthrough.script) becomes the test
# script.<room>_playthrough. The room's row is rooms/<room>/room.cpp's <room>::row(); the rows are
# gathered here into roomRows() (app/rooms.h), which the flow table orders by their numbers.
# Sets TIDYHOUSE_ROOM_SOURCES, TIDYHOUSE_ROOM_TESTS and TIDYHOUSE_ROOMS (the folders' names).
set(rooms_dir ${CMAKE_CURRENT_LIST_DIR})
file(GLOB room_units CONFIGURE_DEPENDS ${rooms_dir}/*/room.cpp)
set(TIDYHOUSE_ROOMS)
set(TIDYHOUSE_ROOM_SOURCES)
set(TIDYHOUSE_ROOM_TESTS)
set(room_declarations "")
set(room_calls "")
foreach(unit IN LISTS room_units)
  get_filename_component(dir ${unit} DIRECTORY)
  get_filename_component(room ${dir} NAME)
  if(NOT room MATCHES "^[a-z_][a-z0-9_]*$")
    message(FATAL_ERROR "rooms/${room}: a room's folder is named as its C++ namespace (lower case, digits, _)")
  endif()
  list(APPEND TIDYHOUSE_ROOMS ${room})
  file(GLOB units CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  list(APPEND TIDYHOUSE_ROOM_SOURCES ${units})
  list(APPEND TIDYHOUSE_ROOM_TESTS ${tests})
  string(APPEND room_declarations "namespace ${room} { RoomRow row(); }\n")
  string(APPEND room_calls "        {\"${room}\", ${room}::row()},\n")
endforeach()
set(room_list ${CMAKE_CURRENT_BINARY_DIR}/generated/room_rows.cpp)
file(CONFIGURE OUTPUT ${room_list} CONTENT "// Made by rooms/rooms.cmake from the folders of rooms/.
#include \"app/rooms.h\"

${room_declarations}
std::vector<FolderRow> roomRows() {
    return {
${room_calls}    };
}
")
list(APPEND TIDYHOUSE_ROOM_SOURCES ${room_list})

# The play-through checks of the rooms that keep theirs in their folder.
function(tidyhouse_room_playthroughs game resources)
  foreach(room IN LISTS TIDYHOUSE_ROOMS)
    if(EXISTS ${rooms_dir}/${room}/playthrough.sh)
      add_test(NAME script.${room}_playthrough
               COMMAND bash ${rooms_dir}/${room}/playthrough.sh ${game} ${resources})
    endif()
  endforeach()
endfunction()
