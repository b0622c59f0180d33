/*
 * Works out which terrain elements the ground hides from the cells of a grid, and keeps the answer
 * as bits on the elements. BuildPvs turns ground sectors into collision meshes, lays the grid over
 * their joint bounds and has BuildCell cast sight lines from sample points; Write and Read carry
 * the bits to and from bytes, Save and Load to and from a file. The set itself holds only the
 * grid's size, origin and cell size, so looking up a cell makes sense once a build or a load has
 * filled these in.
 */
#include "Library/World/TerrainPvSet.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/ByteStream.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Ray.h"
#include "Library/World/Collision/CollisionMesh.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainSector.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A vertical ray over the whole height of a level.
constexpr float RayTop = 1000.0f;
constexpr float RayLength = 2000.0f;
// The occluders' triangles are filed into a grid of this many cells.
constexpr int GridCellsX = 4;
constexpr int GridCellsY = 1;
constexpr int GridCellsZ = 4;
// Progress is logged every this many elements of a cell.
constexpr int ProgressInterval = 100;
// A record without its bits: the name length and the six floats.
constexpr int RecordFixedBytes = 4 + 6 * 4;

void BoxFloats(const AABB& box, float (&floats)[6])
{
    const float values[6] = { box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z };
    std::copy(values, values + 6, floats);
}

// A name of 255 characters just fits, since its zero byte makes 256. A null name does not, which
// lets the second loop of Write skip the same elements as the first.
bool NameFits(const TerrainElement& element)
{
    return element.GetName() != nullptr && int(std::strlen(element.GetName())) < TerrainPvSet::MaxNameBytes;
}

} // namespace

TerrainPvSet::TerrainPvSet(int requestedSize)
    : gridSize(NextPowerOfTwo(std::max(requestedSize, 1)))
{
}

TerrainPvSet::~TerrainPvSet() = default;

// With 8 cells of size 25 from origin -100, position 60 gives 6.4 and so cell 6, while 500 gives
// 24 and is held at 7.
int TerrainPvSet::CellOf(float position, float origin, float cellSize, int count)
{
    // Compared as floats first: a point far off the grid (or not a number)
    // must not reach the integer conversion.
    const float cell = (position - origin) / cellSize;
    if (!(cell >= 1.0f))
        return 0;
    if (cell >= float(count - 1))
        return count - 1;
    return int(cell);
}

int TerrainPvSet::GetCellX(float x) const
{
    return CellOf(x, originX, cellSizeX, gridSize);
}

int TerrainPvSet::GetCellZ(float z) const
{
    return CellOf(z, originZ, cellSizeZ, gridSize);
}

// The cell is not range-checked, so both indexes must lie in 0 to gridSize - 1, as GetCellX and
// GetCellZ return them. A set bit means hidden. With a grid of 8, cell (2, 3) is bit 3 + 8 x 2 =
// 19, found as bit 3 of byte 2.
bool TerrainPvSet::IsVisible(const TerrainElement& element, int cellX, int cellZ) const
{
    const uint8_t* bits = element.GetPvsBits();
    if (bits == nullptr)
        return true;
    const int bit = cellZ + gridSize * cellX;
    return (bits[bit / 8] & (1u << (bit % 8))) == 0;
}

void TerrainPvSet::SetBit(uint8_t* bits, int bit, bool on)
{
    const uint8_t mask = uint8_t(1u << (bit % 8));
    if (on)
        bits[bit / 8] |= mask;
    else
        bits[bit / 8] &= uint8_t(~mask);
}

// Only sectors with a mesh widen gridBounds, so the grid spans the ground and not what stands
// beyond it. IsOccluded relies on the sector test here when it casts these elements to
// TerrainSector.
std::vector<TerrainPvSet::Occluder> TerrainPvSet::MakeOccluders(
    const std::vector<TerrainElement*>& elements, AABB& gridBounds)
{
    std::vector<Occluder> occluders;
    for (TerrainElement* element : elements) {
        Mesh* mesh = element->GetFirstLodMesh();
        if (!element->IsSector() || mesh == nullptr)
            continue;
        auto collision = std::make_unique<CollisionMesh>();
        collision->SetMesh(mesh, *element->GetTransform());
        collision->BuildGrid(GridCellsX, GridCellsY, GridCellsZ);
        gridBounds.Extend(element->GetBounds());
        occluders.push_back(Occluder { element, std::move(collision) });
    }
    return occluders;
}

bool TerrainPvSet::BuildPvs(const std::vector<TerrainElement*>& elements, int samplesPerCell, float eyeHeight)
{
    AABB gridBounds;
    const std::vector<Occluder> occluders = MakeOccluders(elements, gridBounds);
    Debug::Print("BuildPvs: Elements: %d Occluders: %d\n", int(elements.size()), int(occluders.size()));
    if (occluders.empty()) {
        // Without ground there is no grid to lay out, and nothing hides.
        Debug::Print("BuildPvs: no ground sector with a mesh; nothing built\n");
        return false;
    }
    // The trailing parentheses zero the bytes. Allocating after the occluder check lets a refused
    // build leave old bits alone, and BuildCell needs the arrays in place before it writes.
    for (TerrainElement* element : elements)
        element->SetPvsBits(new uint8_t[size_t(GetBitBytes())]());
    originX = gridBounds.min.x;
    originZ = gridBounds.min.z;
    cellSizeX = (gridBounds.max.x - gridBounds.min.x) / float(gridSize);
    cellSizeZ = (gridBounds.max.z - gridBounds.min.z) / float(gridSize);
    Debug::Print("BuildPvs: Steps %f / %f\n", cellSizeX, cellSizeZ);
    const int samples = std::max(samplesPerCell, 1);
    for (int cellX = 0; cellX < gridSize; ++cellX) {
        for (int cellZ = 0; cellZ < gridSize; ++cellZ)
            BuildCell(elements, occluders, cellX, cellZ, samples, eyeHeight);
    }
    return true;
}

// Samples start at the cell's low corner: a cell 40 wide with 4 samples per side is tried at
// offsets 0, 10, 20 and 30. The sight lines can grow with the square of samplesPerCell.
void TerrainPvSet::BuildCell(const std::vector<TerrainElement*>& elements, const std::vector<Occluder>& occluders,
    int cellX, int cellZ, int samplesPerCell, float eyeHeight)
{
    const float x0 = originX + float(cellX) * cellSizeX;
    const float x1 = x0 + cellSizeX;
    const float z0 = originZ + float(cellZ) * cellSizeZ;
    const float z1 = z0 + cellSizeZ;
    Debug::Print("BuildPvs: Processing Grid: %d / %d (X: %f <-> %f, Z: %f <-> %f)\n", cellX, cellZ, x0, x1, z0, z1);
    const AABB cell(Vector3(x0, -RayTop, z0), Vector3(x1, RayTop, z1));
    const float stepX = cellSizeX / float(samplesPerCell);
    const float stepZ = cellSizeZ / float(samplesPerCell);
    int visible = 0;
    int hidden = 0;
    for (int i = 0; i < int(elements.size()); ++i) {
        if (i % ProgressInterval == 0)
            Debug::Print("          Processing Grid: %d / %d -> %d\n", cellX, cellZ, i);
        const TerrainElement& element = *elements[size_t(i)];
        // An element in the cell is seen from it, whatever the ground does.
        bool isHidden = !element.GetBounds().Intersects(cell);
        // Hidden means hidden from all samples, so both loops stop at the first one that sees the
        // element, and an element overlapping the cell skips them.
        for (int sx = 0; sx < samplesPerCell && isHidden; ++sx) {
            for (int sz = 0; sz < samplesPerCell && isHidden; ++sz)
                isHidden = IsOccluded(x0 + float(sx) * stepX, z0 + float(sz) * stepZ, eyeHeight, element, occluders);
        }
        SetBit(const_cast<uint8_t*>(element.GetPvsBits()), cellZ + gridSize * cellX, isHidden);
        ++(isHidden ? hidden : visible);
    }
    const int count = int(elements.size());
    // Never without elements: the occluders are elements too.
    Debug::Print("BuildPvs: Finished Grid: %d + %d = %d %d%% visible\n", visible, hidden, count, visible * 100 / count);
}

// Stands the eye on the ground at (x, z) and looks at three points on top of the element's box;
// one free line of sight makes it visible.
bool TerrainPvSet::IsOccluded(
    float x, float z, float eyeHeight, const TerrainElement& element, const std::vector<Occluder>& occluders)
{
    const Ray down(Vector3(x, RayTop, z), Vector3(0.0f, -1.0f, 0.0f), RayLength);
    float ground = -RayTop;
    for (const Occluder& occluder : occluders) {
        const TerrainSector* sector = static_cast<const TerrainSector*>(occluder.element);
        Vector3 point;
        // The hit point is asked for last because the cast before it finds it. The highest hit
        // wins: sectors hit at 12 and 30 put an eye of height 2 at 32.
        if (sector->IsWalkable() && occluder.element->GetBounds().IntersectsRay(down)
            && occluder.mesh->IntersectRay(down, true) && occluder.mesh->GetNearestHitPoint(point))
            ground = std::max(ground, point.y);
    }
    const Vector3 eye(x, ground + eyeHeight, z);
    const AABB& box = element.GetBounds();
    const Vector3 centre = box.GetCenter();
    // A box from (0, 0, 0) to (10, 6, 20) is tested at (10, 6, 20), (0, 6, 0) and (5, 6, 10).
    const Vector3 targets[]
        = { box.max, Vector3(box.min.x, box.max.y, box.min.z), Vector3(centre.x, box.max.y, centre.z) };
    for (const Vector3& target : targets) {
        if (!IsBlocked(eye, target, occluders))
            return false;
    }
    return true;
}

bool TerrainPvSet::IsBlocked(const Vector3& eye, const Vector3& target, const std::vector<Occluder>& occluders)
{
    Ray sight;
    sight.SetFromPoints(eye, target);
    for (const Occluder& occluder : occluders) {
        if (occluder.element->GetBounds().IntersectsRay(sight) && occluder.mesh->IntersectRay(sight, true))
            return true;
    }
    return false;
}

// The first loop sizes the buffer and the second fills it, so both must leave out the same
// elements; ReadRecords refuses a file with bytes left over. With a grid of 8, an element named
// Hill takes 28 fixed bytes, 5 for the name and 8 for its bits, so a file of that one record is 28
// + 41 = 69 bytes.
std::vector<uint8_t> TerrainPvSet::Write(const std::vector<TerrainElement*>& elements) const
{
    int count = 0;
    int size = HeaderBytes;
    for (const TerrainElement* element : elements) {
        if (element->GetName() == nullptr)
            continue;
        if (!NameFits(*element)) {
            Debug::Print("Pvs Save: the name of element %s is too long; it is left out!\n", element->GetName());
            continue;
        }
        ++count;
        size += RecordFixedBytes + int(std::strlen(element->GetName())) + 1 + GetBitBytes();
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ByteStream out(bytes.data(), size, false);
    out.WriteUInt32(Magic);
    out.WriteInt32(gridSize);
    for (const float value : { cellSizeX, cellSizeZ, originX, originZ })
        out.WriteFloat(value);
    out.WriteInt32(count);
    const std::vector<uint8_t> noBits(static_cast<size_t>(GetBitBytes()));
    for (const TerrainElement* element : elements) {
        if (!NameFits(*element))
            continue;
        const int length = int(std::strlen(element->GetName())) + 1;
        out.WriteInt32(length);
        out.WriteBytes(element->GetName(), length);
        float box[6];
        BoxFloats(element->GetBounds(), box);
        for (const float value : box)
            out.WriteFloat(value);
        out.WriteBytes(element->GetPvsBits() != nullptr ? element->GetPvsBits() : noBits.data(), GetBitBytes());
    }
    return bytes;
}

bool TerrainPvSet::Save(const std::vector<TerrainElement*>& elements, const char* path) const
{
    const std::vector<uint8_t> bytes = Write(elements);
    return FileSystem::Instance()->SaveFile(path, bytes.data(), int(bytes.size()));
}

// Collects pointers into the bytes, so the buffer must outlive the records. Neither the set nor an
// element is changed here, which lets Read give up on false with everything as it was.
bool TerrainPvSet::ReadRecords(const uint8_t* bytes, int size, const char* path, std::vector<Record>& records)
{
    ByteStream in(const_cast<uint8_t*>(bytes), size, false);
    if (size < HeaderBytes || in.ReadUInt32() != Magic) {
        Debug::Print("!!Warning !! Pvs loading failed: Invalid magic number!\n");
        return false;
    }
    if (in.ReadInt32() != gridSize) {
        Debug::Print("!!Warning !! Pvs loading failed: Invalid grid size!\n");
        return false;
    }
    const float sizeX = in.ReadFloat();
    const float sizeZ = in.ReadFloat();
    in.Skip(8);
    // Written as negations so that a size that is not a number is refused too.
    if (!(sizeX > 0.0f) || !(sizeZ > 0.0f)) {
        Debug::Print("!!Warning !! Pvs loading failed: %s has no cell size!\n", path);
        return false;
    }
    // The count is checked by dividing the space left, as multiplying a huge count could overflow.
    // With a grid of 8 the smallest record is 28 + 1 + 8 = 37 bytes, so a file of 69 bytes may
    // claim one record at most.
    const int count = in.ReadInt32();
    const int bitBytes = GetBitBytes();
    // Each record takes at least its fixed part, a name byte and its bits.
    if (count < 0 || count > (size - HeaderBytes) / (RecordFixedBytes + 1 + bitBytes)) {
        Debug::Print("!!Warning !! Pvs loading failed: %s cannot hold %d records!\n", path, count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int length = in.ReadInt32();
        const int start = in.GetPosition();
        // The order matters: the length is proved to lie inside the bytes before the last byte is
        // read and memchr runs. The first zero must also be the last byte, so the name can be used
        // as a C string.
        if (length < 1 || length > MaxNameBytes || length > size - start || bytes[start + length - 1] != 0
            || std::memchr(bytes + start, 0, size_t(length)) != bytes + start + length - 1) {
            Debug::Print("!!Warning !! Pvs loading failed: record %d of %s has a bad name!\n", i, path);
            return false;
        }
        Record record { reinterpret_cast<const char*>(bytes + start), {}, nullptr };
        in.Skip(length);
        for (float& value : record.box)
            value = in.ReadFloat();
        record.bits = bytes + in.GetPosition();
        in.Skip(bitBytes);
        if (in.HasError()) {
            Debug::Print("!!Warning !! Pvs loading failed: %s ends inside record %d!\n", path, i);
            return false;
        }
        records.push_back(record);
    }
    if (in.GetPosition() != size) {
        Debug::Print(
            "!!Warning !! Pvs loading failed: %s has %d bytes after its records!\n", path, size - in.GetPosition());
        return false;
    }
    return true;
}

// Returns false without a log line when there is no file or it is not a MemFile, since casting a
// null pointer gives null. The file object lives until Read returns, as the records point into its
// memory.
bool TerrainPvSet::Load(const std::vector<TerrainElement*>& elements, const char* path)
{
    std::unique_ptr<File> file(FileSystem::Instance()->OpenRead(path, FileSystem::Whole));
    MemFile* memory = dynamic_cast<MemFile*>(file.get());
    if (memory == nullptr)
        return false;
    return Read(elements, memory->Data(), memory->size(), path);
}

bool TerrainPvSet::Read(const std::vector<TerrainElement*>& elements, const uint8_t* bytes, int size, const char* path)
{
    std::vector<Record> records;
    if (!ReadRecords(bytes, size, path, records))
        return false;
    ByteStream header(const_cast<uint8_t*>(bytes) + 8, 16, false);
    cellSizeX = header.ReadFloat();
    cellSizeZ = header.ReadFloat();
    originX = header.ReadFloat();
    originZ = header.ReadFloat();
    for (const Record& record : records) {
        const auto found = std::find_if(elements.begin(), elements.end(),
            [&record](const TerrainElement* element) { return element->IsNamed(record.name); });
        if (found == elements.end()) {
            Debug::Print("Pvs Load: Element %s not found!\n", record.name);
            continue;
        }
        TerrainElement& element = **found;
        // Dropping the old bits first leaves an element whose box no longer matches visible from
        // everywhere. The comparison is exact, so even a tiny move counts as a mismatch.
        element.SetPvsBits(nullptr);
        float box[6];
        BoxFloats(element.GetBounds(), box);
        if (std::equal(box, box + 6, record.box)) {
            // Copied because the record points into the caller's bytes, which need not outlive
            // this call.
            uint8_t* bits = new uint8_t[size_t(GetBitBytes())];
            std::memcpy(bits, record.bits, size_t(GetBitBytes()));
            element.SetPvsBits(bits);
        } else {
            Debug::Print("Pvs Load: Element %s aabb does not match!\n", record.name);
        }
    }
    return true;
}
