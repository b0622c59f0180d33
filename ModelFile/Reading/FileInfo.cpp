#include "ModelFile/Api/SinewFiles.h"

#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/ConversionContext.h"
#include "ModelFile/Format/FileLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace sinew {

namespace {

// Entries of a packed array of references, which may lie unaligned.
template <typename T> const T* Entry(const SinewArrayOfReferences<T>& array, int32_t index)
{
    T* const* items;
    std::memcpy(&items, &array.Items, sizeof items);
    const T* entry;
    std::memcpy(&entry, reinterpret_cast<const uint8_t*>(items) + sizeof(T*) * size_t(index), sizeof entry);
    return entry;
}

bool TransformTrackIsSound(const SinewTransformTrack* track)
{
    return track == nullptr
        || (SinewCurveIsWellFormed(&track->OrientationCurve, 4) && SinewCurveIsWellFormed(&track->PositionCurve, 3)
            && SinewCurveIsWellFormed(&track->ScaleShearCurve, 9));
}

bool TrackGroupIsSound(const SinewTrackGroup* group)
{
    if (group == nullptr)
        return true;
    for (int32_t t = 0; t < group->TransformTracks.Count; ++t) {
        if (!TransformTrackIsSound(&group->TransformTracks.Items[t]))
            return false;
    }
    for (int32_t t = 0; t < group->VectorTracks.Count; ++t) {
        const SinewVectorTrack& track = group->VectorTracks.Items[t];
        if (!SinewCurveIsWellFormed(&track.ValueCurve, track.Dimension))
            return false;
    }
    return TransformTrackIsSound(group->RootMotion);
}

// The file was checked under its own definitions, where what the library
// reads as a track need not have been one; the samplers trust every curve
// of a track, so the converted tracks are checked as tracks.
bool ConvertedTracksAreSound(const SinewFileInfo* info)
{
    for (int32_t g = 0; g < info->TrackGroups.Count; ++g) {
        if (!TrackGroupIsSound(Entry(info->TrackGroups, g)))
            return false;
    }
    for (int32_t a = 0; a < info->Animations.Count; ++a) {
        const SinewAnimation* animation = Entry(info->Animations, a);
        for (int32_t g = 0; animation != nullptr && g < animation->TrackGroups.Count; ++g) {
            if (!TrackGroupIsSound(Entry(animation->TrackGroups, g)))
                return false;
        }
    }
    return true;
}

// What the converted tree may take: many times the file's own sections,
// room for every pointer to double and every object to gain members, but no
// more, since a damaged file could otherwise make the conversion run for
// hours by sharing arrays among arrays.
int64_t ConversionLimit(const SinewLoadedFile* file)
{
    constexpr int64_t Growth = 16;
    constexpr int64_t Headroom = 1 << 20;
    int64_t bytes = 0;
    const SinewSectionEntry* sections = SinewGetSNWSectionArray(file->Header);
    for (int32_t i = 0; i < file->SectionCount; ++i)
        bytes += sections[i].ExpandedSize;
    return std::min<int64_t>(bytes * Growth + Headroom, INT32_MAX);
}

} // namespace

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
    file->ConvertedRoot = ConvertTreeWithin(static_cast<const SinewDataTypeMember*>(tree.RootType), tree.RootObject,
        SinewFileInfoType, ConversionLimit(file));
    if (file->ConvertedRoot && !ConvertedTracksAreSound(static_cast<SinewFileInfo*>(file->ConvertedRoot))) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Converted file has a track that cannot be sampled; file refused");
        Free(file->ConvertedRoot);
        file->ConvertedRoot = nullptr;
    }
    return static_cast<SinewFileInfo*>(file->ConvertedRoot);
}

} // namespace sinew
