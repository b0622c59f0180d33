#include "ModelFile/Reading/FileInfo.h"

#include "ModelFile/Runtime/Log.h"

SinewFileInfo* SinewGetFileInfo(SinewLoadedFile* file)
{
    const uint32_t tag = SinewGetFileTypeTag(file);
    if (file->Header == nullptr)
        return nullptr;
    if (tag == SinewFileInfoTypeTag) {
        SinewDataTree tree;
        SinewGetDataTreeFromFile(file, &tree);
        return static_cast<SinewFileInfo*>(tree.RootObject);
    }
    if (file->ConvertedRoot)
        return static_cast<SinewFileInfo*>(file->ConvertedRoot);
    SinewLogWarning(SinewFileReadingLogMessage,
        "File has run-time type tag of 0x%x, which doesn't match this version of Sinew (0x%x).  Automatic "
        "conversion will be attempted.",
        tag, SinewFileInfoTypeTag);
    SinewLogError(
        SinewFileReadingLogMessage, "Type tree conversion is not available; the file has no usable file info");
    return nullptr;
}
