// The rooms of the game: one row for each folder of rooms/ (the list is made by rooms/rooms.cmake
// from the folders), and the order the room choice shows them in.
#pragma once
#include <string>
#include <vector>

#include "services/flow.h"

// A room's row with the name of the folder that declares it.
struct FolderRow {
    std::string folder;
    RoomRow row;
};

// Every room folder's row, in the folders' order (by name).
std::vector<FolderRow> roomRows();

// The rows in the order of the room choice: by their numbers. Two rooms with the same number would
// both be stored as the same "character": then `clash` is set to one line naming both, and the
// rows are returned as they are.
std::vector<RoomRow> orderedRooms(std::vector<FolderRow> rows, std::string& clash);
