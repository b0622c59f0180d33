// Small questions about files that the file system answers.
#pragma once

namespace FileUtil {

// The size of a file as it would be delivered: a packed file's contents
// (inflated size for a compressed entry), else the disk file's size. A
// missing file gives 0 and a warning.
int FileLength(const char* path);

} // namespace FileUtil
