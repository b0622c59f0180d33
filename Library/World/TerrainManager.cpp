/*
 * Holds the level's elements and triggers, shares archetypes and auxiliary meshes among them, and
 * finds and draws what the camera sees. Registering an element marks the quadtree stale; Update
 * rebuilds it if needed, walks it against the view frustum and fills two sorted lists, which
 * RenderOpaque and RenderTransparent then draw, so Update comes first in a frame. Archetypes and
 * auxiliary meshes are found by name and counted by reference; with deferred loading they stay
 * unread until LoadArchetypes reads them and binds the elements again. Init and Exit are counted,
 * and only the last Exit drops the archetypes that earlier ones keep.
 */
#include "Library/World/TerrainManager.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/World/AuxiliaryMesh.h"
#include "Library/World/Collision/CollisionMesh.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainConditions.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainPvSet.h"
#include "Library/World/TerrainRenderState.h"
#include "Library/World/TerrainTrigger.h"

#include <algorithm>

namespace {

// Takes out the first match and ignores a pointer that is not listed; the item itself is not
// deleted.
template <class T> void Forget(std::vector<T*>& list, const T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

} // namespace

// Reverses the cast made in RebuildQuadtree. The key is a bare address, valid only while the
// element lives, which is why Unregister empties the tree.
TerrainElement* TerrainManager::ElementOf(const Quadtree::Item& item)
{
    return reinterpret_cast<TerrainElement*>(item.key);
}

TerrainManager::TerrainManager()
{
    // The lambda captures nothing and looks the manager up at each call.
    GroundQuery::Set([](float x, float z) { return TerrainManager::Instance()->GetGroundHeight(x, z); });
}

TerrainManager::~TerrainManager()
{
    // Taken back before anything is cleared, so no ground question can reach a manager that is
    // being torn down.
    GroundQuery::Set(nullptr);
    Clear();
}

void TerrainManager::Init()
{
    ++initCount;
    // Reset by every Init, nested ones included; what follows the count test belongs to the first
    // alone.
    shadowOnAllElements = false;
    if (initCount != 1)
        return;
    deferredLoading = false;
    keepArchetypes = true;
    quadtreeDirty = false;
    nextArchetypeId = 0;
    for (CacheSlot& slot : collisionCache) {
        slot.lastFrame = -1;
        slot.mesh = std::make_unique<CollisionMesh>();
    }
}

void TerrainManager::Exit()
{
    // A surplus Exit does nothing and keeps the count from going below 0.
    if (initCount <= 0)
        return;
    // Has to precede Clear, which deletes the archetypes only when they are not to be kept. From a
    // count of 2 the flag stays and Clear spares them; from 1 it falls and they go.
    if (initCount-- == 1)
        keepArchetypes = false;
    Clear();
    if (initCount > 0)
        return;
    Debug::Print("TerrainManager::Exit - Final\n");
    archetypes.clear();
    auxiliaryMeshes.clear();
    for (CacheSlot& slot : collisionCache)
        slot.mesh.reset();
    pickList = {};
}

void TerrainManager::Clear()
{
    // The tree holds pointers into the elements, so it goes before the lists do.
    quadtree.DeleteNodes();
    quadtree.ClearEntries();
    quadtreeDirty = false;
    shadow = nullptr;
    shadowSphere.Clear();
    if (!keepArchetypes) {
        // Each goes through DeleteArchetype, which frees the collision cache from its meshes
        // first. Working from the end, no other entry has to move.
        while (!archetypes.empty())
            DeleteArchetype(archetypes.end() - 1);
        archetypes.clear();
    }
    ClearAuxMeshes();
    for (CacheSlot& slot : collisionCache) {
        slot.lastFrame = 0;
        if (slot.mesh != nullptr && slot.mesh->IsBound())
            slot.mesh->Clear();
    }
    pvSet.reset();
    // Elements belong to their casts, so those left over are reported and forgotten, not deleted.
    if (!elements.empty())
        Debug::Warning("There are still %d TerrainElements registered in TerrainManager", GetElementCount());
    elements = {};
    activeTriggers = {};
    opaqueList = {};
    transparentList = {};
    if (!triggers.empty())
        Debug::Warning("There are still %d TerrainTriggers registered in TerrainManager", GetTriggerCount());
    triggers = {};
}

void TerrainManager::ClearAuxMeshes()
{
    if (auxiliaryMeshes.empty())
        return;
    Debug::Print("!!Warning!! There are %d Auxiliary Meshes remaining:\n", GetAuxMeshCount());
    // Names what was not given back, then frees it regardless of the count. A late ReleaseAuxMesh
    // copes, because it looks the pointer up before using it.
    for (const std::unique_ptr<AuxiliaryMesh>& auxMesh : auxiliaryMeshes)
        Debug::Print("     %s (%d)\n", auxMesh->name.CStr(), auxMesh->references);
    auxiliaryMeshes.clear();
}

void TerrainManager::SetTerrainPath(const char* path)
{
    const String resolved = FileSystem::Instance()->ResolvePath(path);
    if (resolved == terrainFolder)
        return;
    // FindArchetype goes by name alone, so an unused archetype from the old folder would be handed
    // out for a file of the same name in the new one. Those still referenced stay.
    PurgeArchetypes();
    terrainFolder = resolved;
}

// The registry.

void TerrainManager::Register(TerrainElement* element, bool alreadyRegistered)
{
    const bool trigger = element->IsTrigger();
    if (!alreadyRegistered) {
        // The cast relies on IsTrigger being true for nothing but a TerrainTrigger.
        if (trigger)
            triggers.push_back(static_cast<TerrainTrigger*>(element));
        else
            elements.push_back(element);
    }
    // Set for listed elements too, because they register again after being placed anew. Triggers
    // are not in the tree and leave it valid.
    if (!trigger)
        quadtreeDirty = true;
}

void TerrainManager::Unregister(TerrainElement* element)
{
    // Compared as elements: a trigger unregisters itself before its element
    // part goes, and a dying element no longer answers as its kind.
    const auto trigger = std::find_if(triggers.begin(), triggers.end(),
        [element](const TerrainTrigger* registered) { return registered == element; });
    if (trigger != triggers.end()) {
        // The active list holds the same pointer and must lose it as well. Triggers are in neither
        // the tree nor the draw lists, so nothing more is to be done for them.
        Forget(activeTriggers, *trigger);
        triggers.erase(trigger);
        return;
    }
    const auto found = std::find(elements.begin(), elements.end(), element);
    if (found != elements.end()) {
        elements.erase(found);
        // The tree points at the element's bounds: it goes now and is built
        // again before the next question.
        quadtree.DeleteNodes();
        quadtree.ClearEntries();
        quadtreeDirty = true;
    }
    // These lists hold bare pointers from the last Update; emptied, they cannot lead a draw to a
    // dying element. The next Update fills them again.
    opaqueList = {};
    transparentList = {};
}

// Archetypes.

TerrainArchetype* TerrainManager::FindArchetype(const char* name)
{
    for (ArchetypeEntry& entry : archetypes) {
        if (entry.archetype->GetName() == name) {
            // Every successful find needs one ReleaseArchetype. An archetype kept at 0 references
            // comes back into use here without being read again.
            ++entry.references;
            return entry.archetype.get();
        }
    }
    auto archetype = std::make_unique<TerrainArchetype>(name, nextArchetypeId);
    // A name without files answers null; it is not listed and uses up no id.
    if (!archetype->ResolvePaths(terrainFolder.CStr())) {
        Debug::Print("!!Warning!! Archetype '%s' not found!\n", name);
        return nullptr;
    }
    // When loading is deferred the archetype is listed by name only, until LoadArchetypes reads
    // it.
    if (!deferredLoading)
        archetype->Load(false);
    ++nextArchetypeId;
    archetypes.push_back(ArchetypeEntry { std::move(archetype), 1 });
    return archetypes.back().archetype.get();
}

void TerrainManager::ReleaseArchetype(TerrainArchetype* archetype)
{
    const auto entry = std::find_if(archetypes.begin(), archetypes.end(),
        [archetype](const ArchetypeEntry& held) { return held.archetype.get() == archetype; });
    // A null or unknown pointer finds no entry and changes nothing. Otherwise the count drops
    // here: 2 becomes 1 and returns, 1 becomes 0 and goes on.
    if (entry == archetypes.end() || --entry->references >= 1)
        return;
    // Static archetypes wait for the next level, which likely wants them too.
    if (keepArchetypes && !archetype->IsAnimated())
        return;
    DeleteArchetype(entry);
}

void TerrainManager::DeleteArchetype(std::vector<ArchetypeEntry>::iterator entry)
{
    // The cache slots point at the archetype's meshes, so they must be unbound while those still
    // exist.
    UnbindCachedMeshes(*entry->archetype);
    archetypes.erase(entry);
}

void TerrainManager::UnbindCachedMeshes(const TerrainArchetype& archetype)
{
    for (CacheSlot& slot : collisionCache) {
        if (slot.mesh == nullptr || slot.mesh->GetMesh() == nullptr)
            continue;
        for (int i = 0; i < archetype.GetLodMeshCount(); ++i) {
            if (slot.mesh->GetMesh() == archetype.GetLodMesh(i)) {
                slot.mesh->Clear();
                // A slot holds one mesh, so the search goes on with the next slot.
                break;
            }
        }
    }
}

void TerrainManager::PurgeArchetypes()
{
    for (auto entry = archetypes.begin(); entry != archetypes.end();) {
        if (entry->references <= 0) {
            // The erase makes the iterator invalid, so the place is kept as an index. With entry 1
            // deleted, the former entry 2 now stands at 1 and is looked at next.
            const auto index = entry - archetypes.begin();
            DeleteArchetype(entry);
            entry = archetypes.begin() + index;
        } else {
            ++entry;
        }
    }
}

int TerrainManager::GetArchetypeReferences(const char* name) const
{
    for (const ArchetypeEntry& entry : archetypes) {
        if (entry.archetype->GetName() == name)
            return entry.references;
    }
    // Tells a name that is not listed from one kept with 0 references.
    return -1;
}

void TerrainManager::LoadArchetypes()
{
    // Drops what the previous level left and this one did not ask for, before time is spent on
    // loading.
    PurgeArchetypes();
    TextureManager* textures = TextureManager::Instance();
    const bool texturesDeferred = textures->IsDeferredLoading();
    // Textures asked for while the models load are put off and read together in LoadDeferred
    // below; the earlier setting is restored after that.
    textures->SetDeferredLoading(true);
    bool loadedAny = false;
    for (ArchetypeEntry& entry : archetypes) {
        if (entry.archetype->GetLoadState() != TerrainArchetype::Loaded) {
            entry.archetype->Load(true);
            loadedAny = true;
        }
    }
    // Two passes: the first only asks for every file to be preloaded, the second reads them.
    // Meshes read earlier have an empty path and are skipped in both.
    for (const std::unique_ptr<AuxiliaryMesh>& auxMesh : auxiliaryMeshes)
        LoadAuxMesh(*auxMesh, true);
    for (const std::unique_ptr<AuxiliaryMesh>& auxMesh : auxiliaryMeshes)
        LoadAuxMesh(*auxMesh, false);
    textures->LoadDeferred(true);
    textures->SetDeferredLoading(texturesDeferred);
    // Nothing new was read, so the elements already have what their archetypes give.
    if (!loadedAny)
        return;
    // Copies: binding again only marks the tree dirty, but stays safe if an
    // element's kind should ever re-register.
    for (TerrainElement* element : std::vector<TerrainElement*>(elements))
        element->RebindArchetype();
    for (TerrainTrigger* trigger : std::vector<TerrainTrigger*>(triggers))
        trigger->RebindArchetype();
}

// Auxiliary meshes.

AuxiliaryMesh* TerrainManager::AcquireAuxMesh(const char* name)
{
    for (const std::unique_ptr<AuxiliaryMesh>& auxMesh : auxiliaryMeshes) {
        if (auxMesh->name == name) {
            ++auxMesh->references;
            return auxMesh.get();
        }
    }
    // Looked up before the entry is made, so a name without a file leaves nothing in the list.
    const String path = TerrainArchetype::FindModelFile(name, terrainFolder.CStr());
    if (path.Length() == 0) {
        Debug::Print("!!Warning!! Auxiliary mesh '%s' not found!", name);
        return nullptr;
    }
    auto auxMesh = std::make_unique<AuxiliaryMesh>();
    auxMesh->name = name;
    auxMesh->path = path;
    auxMesh->references = 1;
    // The pointer has moved into the list, so the code below goes through back(). The mesh keeps
    // its address when the list grows, which keeps the pointers given out valid.
    auxiliaryMeshes.push_back(std::move(auxMesh));
    if (!deferredLoading)
        LoadAuxMesh(*auxiliaryMeshes.back(), false);
    return auxiliaryMeshes.back().get();
}

void TerrainManager::LoadAuxMesh(AuxiliaryMesh& auxMesh, bool preload)
{
    // An empty path marks a mesh that has been read already.
    if (auxMesh.path.Length() == 0)
        return;
    if (preload) {
        FileSystem::Instance()->Preload(auxMesh.path.CStr(), "rb");
        return;
    }
    Anim::Sinew* scene = Anim::Sinew::Instance();
    Anim::SinewFile* file = scene->LoadFile(auxMesh.path.CStr(), 0, false);
    if (file != nullptr) {
        // The template must bear the mesh's own name; if the file has none, the mesh stays null.
        if (Anim::SinewMeshTemplate* meshTemplate = scene->FindMeshTemplate(auxMesh.name.CStr()))
            auxMesh.mesh.reset(meshTemplate->CreateStaticMesh(true, true, true));
        scene->UnloadFile(file);
    }
    // Cleared after a failure too, so a file that cannot be read is tried once and not at every
    // LoadArchetypes.
    auxMesh.path.Clear();
}

void TerrainManager::ReleaseAuxMesh(AuxiliaryMesh* auxMesh)
{
    // Looked up first: a sector may outlive the level that shared the mesh.
    const auto found = std::find_if(auxiliaryMeshes.begin(), auxiliaryMeshes.end(),
        [auxMesh](const std::unique_ptr<AuxiliaryMesh>& held) { return held.get() == auxMesh; });
    // The end test must come first: the count may be touched only when the mesh is still in the
    // list.
    if (found == auxiliaryMeshes.end() || --auxMesh->references > 0)
        return;
    auxiliaryMeshes.erase(found);
}

// The quadtree and the cull pass.

void TerrainManager::BuildQuadtree(bool force)
{
    if (quadtreeDirty || force)
        RebuildQuadtree();
}

void TerrainManager::RebuildQuadtree()
{
    quadtree.ClearEntries();
    int count = 0;
    for (TerrainElement* element : elements) {
        // An element without an archetype has the empty box, which would
        // stretch the tree's root over half the world.
        if (element->GetBounds().IsEmpty())
            continue;
        // The tree gets the address of the element's own box, not a copy made here, so the element
        // must not go away while the tree stands.
        quadtree.AddItem(reinterpret_cast<uintptr_t>(element), &element->GetBounds(), 0);
        ++count;
    }
    // Counts only the items added, so elements with empty bounds do not deepen the tree.
    const int depth = Quadtree::DepthFor(count);
    Debug::Print("Quadtree Objects: %d Depth: %d\n", count, depth);
    quadtree.Build(depth, Quadtree::MinEntries);
    quadtreeDirty = false;
}

void TerrainManager::Update(float dt)
{
    // Must precede the walk below: after an Unregister the tree is empty, and after a Register it
    // may lack the new element.
    if (quadtreeDirty)
        RebuildQuadtree();
    const GraphicsManager* graphics = GraphicsManager::Instance();
    const Matrix4& view = graphics->GetMatrix(MatrixStack::View);
    frustum.Set(view * graphics->GetMatrix(MatrixStack::Projection));
    frustum.Normalize();
    // The view matrix leads from world to camera, so the translation of its inverse is the
    // camera's place in the world.
    cameraPosition = view.Inverse().GetTranslation();
    // Emptied, not freed: the lists are as long every frame.
    opaqueList.clear();
    transparentList.clear();
    // Advanced before the walk, because CullElement tells by this number whether an element was
    // met already in this frame or in the one before.
    ++frameNumber;
    frameTime = dt;
    if (pvSet != nullptr && pvsEnabled) {
        // The camera's cell is the same for all elements, so it is worked out once per frame.
        cameraCellX = pvSet->GetCellX(cameraPosition.x);
        cameraCellZ = pvSet->GetCellZ(cameraPosition.z);
    }
    quadtree.Traverse(Quadtree::FrustumTester(frustum), cullHit);
    // The whole key counts here, which brings elements of one archetype and level together.
    std::sort(opaqueList.begin(), opaqueList.end(),
        [](const TerrainElement* a, const TerrainElement* b) { return a->GetSortKey() < b->GetSortKey(); });
    // Farthest first; stamps, whose distance bits are inverted, nearest first.
    std::sort(transparentList.begin(), transparentList.end(), [](const TerrainElement* a, const TerrainElement* b) {
        // Only the distance counts for blending; grouping by archetype would break the order from
        // back to front.
        return (a->GetSortKey() & TerrainElement::DistanceBits) > (b->GetSortKey() & TerrainElement::DistanceBits);
    });
}

void TerrainManager::CullNode(const Quadtree::IIntersectionTester& tester, const Quadtree::Node* node, bool fullyInside)
{
    for (const Quadtree::Item& item : node->items)
        CullElement(*ElementOf(item), tester, fullyInside);
}

void TerrainManager::CullElement(TerrainElement& element, const Quadtree::IIntersectionTester& tester, bool fullyInside)
{
    // Keeps an element that the walk meets a second time from being updated and listed twice.
    if (element.GetFrameStamp() == frameNumber || !element.IsVisible())
        return;
    if (pvSet != nullptr && pvsEnabled && !pvSet->IsVisible(element, cameraCellX, cameraCellZ))
        return;
    // A node wholly inside the frustum spares its elements their own test.
    if (!fullyInside && tester.Classify(element.GetBounds(), element.GetBoundingSphere()) == Frustum::Outside)
        return;
    // Seen the frame before: a new level of detail fades in.
    element.SelectLod(cameraPosition, element.GetFrameStamp() + 1 != frameNumber);
    // Set after SelectLod, which needs the old stamp: in frame 42 a stamp of 41 allows a fade,
    // while 39 switches at once.
    element.SetFrameStamp(frameNumber);
    // Comes before the lists are chosen, because it derives the blending flag and the last bits of
    // the sort key.
    element.Update(frameTime);
    // Too far to draw, yet stamped and updated, so its clock runs on and it can fade in when the
    // camera comes nearer.
    if (element.IsFarCulled())
        return;
    // Sectors are always drawn with the opaque list, even while they fade.
    if (element.IsSector() || !element.NeedsBlending())
        opaqueList.push_back(&element);
    else
        transparentList.push_back(&element);
}

void TerrainManager::RenderOpaque()
{
    RenderList(opaqueList);
}

void TerrainManager::RenderTransparent()
{
    RenderList(transparentList);
}

void TerrainManager::RenderList(const std::vector<TerrainElement*>& list)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Each element sets its own world matrix, so the caller's is put aside here and restored at
    // the end.
    graphics->PushMatrix(MatrixStack::World);
    graphics->SetMatrix(Matrix4(), MatrixStack::World);
    TerrainRenderState renderState(lightingMode, shadow);
    for (TerrainElement* element : list) {
        // Without shadowOnAllElements the shadow falls on sectors alone, and in either case only
        // on bounds that the focus sphere touches.
        const bool focus = shadow != nullptr && (shadowOnAllElements || element->IsSector())
            && shadowSphere.Intersects(element->GetBounds());
        renderState.SetFocus(focus);
        element->RenderPass(renderState);
    }
    renderState.End();
    graphics->PopMatrix(MatrixStack::World);
}

void TerrainManager::SetFocusSphere(const Sphere& sphere, ProjectedShadow* projected)
{
    if (!TerrainConditions::ShadowsAvailable())
        return;
    // RenderList uses the two together; with a null shadow it gives no element the focus.
    shadowSphere = sphere;
    shadow = projected;
}

// Visibility sets.

String TerrainManager::PreparePvs(int gridSize)
{
    // The grid size counts only when the set is made; later calls keep the existing set until
    // Clear drops it.
    if (pvSet == nullptr)
        pvSet = std::make_unique<TerrainPvSet>(gridSize);
    return String::FromFormat("%s\\visibility.pvs", terrainFolder.CStr());
}

void TerrainManager::BuildAndSavePvs(int gridSize, int samplesPerCell, float eyeHeight)
{
    const String path = PreparePvs(gridSize);
    // A refused build has said why; there is nothing to save.
    if (!pvSet->BuildPvs(elements, samplesPerCell, eyeHeight))
        return;
    if (pvSet->Save(elements, path.CStr()))
        Debug::Print("Pvs successfully saved to %s!\n", path.CStr());
    else
        Debug::Print("Failed to save Pvs to %s!\n", path.CStr());
}

void TerrainManager::LoadPvs(int gridSize)
{
    const String path = PreparePvs(gridSize);
    if (!FileSystem::Instance()->Exists(path.CStr())) {
        Debug::Print("Pvs file %s does not exist.\n", path.CStr());
        return;
    }
    if (pvSet->Load(elements, path.CStr()))
        Debug::Print("Pvs successfully loaded from %s!\n", path.CStr());
    else
        Debug::Print("Failed to load Pvs from %s!\n", path.CStr());
}
