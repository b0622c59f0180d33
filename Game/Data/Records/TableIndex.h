// The one check of an index that a caller hands to a record of the game
// data: inside its table, or logged as a warning naming the class and
// operation. The record then answers 0, false or nothing, so a bad index
// never reaches past a table.
//
// Beside it, the one repair of a number a profile brought in: outside its
// range it is logged as damage and replaced by its default, so no loaded
// value is ever used as an index before it was brought back into range.
#pragma once

bool CheckTableIndex(const char* owner, const char* operation, int index, int count);

// Puts fallback in place of a value outside min..max, with a warning that
// names it and the value used instead; true when it had to.
bool RepairLoadedValue(int& value, int min, int max, int fallback, const char* what);
