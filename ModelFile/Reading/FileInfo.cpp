#include "ModelFile/Api/SinewFiles.h"

#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/FileLayout.h"

namespace sinew {

SINEW_API SinewFileInfo* SinewGetFileInfo(SinewLoadedFile* file)
{
    const uint32_t tag = SinewGetFileTypeTag(file);
    if (file->Header == nullptr)
        return nullptr;
    if (tag == FileInfoTypeTag) {
        SinewDataTree tree;
        SinewGetDataTreeFromFile(file, &tree);
        // The game reads the tree by the library's layouts; a tree stored
        // under other definitions would be read past its objects.
        if (DataTypeHasLayoutOf(static_cast<const SinewDataTypeMember*>(tree.RootType), SinewFileInfoType))
            return static_cast<SinewFileInfo*>(tree.RootObject);
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File info is not stored in the layout its type tag promises");
        return nullptr;
    }
    if (file->ConvertedRoot)
        return static_cast<SinewFileInfo*>(file->ConvertedRoot);
    SINEW_LOG_WARNING(SinewFileReadingLogMessage,
        "File has run-time type tag of 0x%x, which doesn't match this version of Sinew (0x%x).  Automatic "
        "conversion will be attempted.",
        tag, FileInfoTypeTag);
    SinewDataTree tree;
    SinewGetDataTreeFromFile(file, &tree);
    file->ConvertedRoot
        = SinewConvertTree(static_cast<const SinewDataTypeMember*>(tree.RootType), tree.RootObject, SinewFileInfoType);
    return static_cast<SinewFileInfo*>(file->ConvertedRoot);
}

} // namespace sinew
