// Whole objects to and from object-settings text.
//
// Save writes the object in the text format under the given object name,
// replacing the file whole: a crash or a failed write leaves the old file.
// Load reads the first group of the file into the object, whatever object
// name the file gives it; fields the file lacks keep their values, and a
// damaged file is refused whole, with a warning, leaving the object as it
// was. Copy moves one object's settings into another through memory, so
// it needs no writable working folder and two running games never meet.
#pragma once

class Object;

bool SaveObjectSettings(const char* path, Object& object, const char* name);
bool LoadObjectSettings(const char* path, Object& object);
void CopyObjectSettings(Object& source, Object& destination);
