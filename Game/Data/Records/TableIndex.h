// The one check of an index that a caller hands to a record of the game
// data: inside its table, or logged as a warning naming the class and
// operation. The record then answers 0, false or nothing, so a bad index
// never reaches past a table.
#pragma once

bool CheckTableIndex(const char* owner, const char* operation, int index, int count);
