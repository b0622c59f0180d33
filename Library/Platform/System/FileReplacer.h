// Writing a whole file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file in the same folder, which is
// flushed to the disk, renamed over the old file, and the folder flushed in
// turn. A failed write leaves the old file as it was and removes the
// temporary one; one that a killed process left is removed on request.
//
// Paths are engine paths (see DiskPathResolver). Nothing here prints;
// failures answer the system's error code. Any thread, one writer per path.
#pragma once

#include <cstddef>

namespace FileReplacer {

// 0 when the file now holds exactly the bytes, else the system's error code.
int WriteWholeFile(const char* enginePath, const void* data, size_t size);

// Removes the temporary file that a write ended between writing and
// renaming (a killed process, a lost machine) left beside the path; true
// when there was one. The file itself is not touched.
bool RemoveLeftover(const char* enginePath);

} // namespace FileReplacer
