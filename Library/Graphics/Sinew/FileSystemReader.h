// The reader record the model library reads one open model file through: the
// library's own reader record, then the engine file it reads from.
//
// Made (zero-filled) by Sinew::OpenFileReaderCallback and freed by
// Sinew::CloseFileReaderCallback, which also closes the file it owns.
#pragma once

#include "ModelFile/Api/SinewFiles.h"

class File;

namespace Anim {

struct FileSystemReader
{
    SinewFileReader reader;
    File* file;
};

} // namespace Anim
