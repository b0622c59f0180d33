/*
 * Checks how the two spatial trees sort boxes into nodes and how queries walk them. Items are
 * added first and take their place in nodes only on Build, after which a traversal hands each
 * reached node to a callback that collects keys or counts. The quadtree cuts on x and z and keeps
 * an item that crosses a cut in the parent, so each item is reported once at most. The octree
 * instead puts such an item in every child it meets, so the same item can be seen several times.
 */
#include "Library/Graphics/Models/Octree.h"
#include "Library/Graphics/Models/Quadtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Answers one fixed classification for every node.
class FixedTester : public Quadtree::IIntersectionTester
{
public:
    // The answer follows the codes the traversal expects: 0 for wholly inside, 1 for partly
    // inside, 2 for outside.
    explicit FixedTester(int answer)
        : answer(answer)
    {
    }
    int Classify(const AABB&, const Sphere&) const override { return answer; }
    int answer;
};

// Collects what a traversal reports.
struct Hits
{
    // Keys are appended in visiting order, parent before children, while flags get one entry per
    // node and not per item.
    void OnHit(const Quadtree::IIntersectionTester&, const Quadtree::Node* node, bool inside)
    {
        for (const Quadtree::Item& item : node->items)
            keys.push_back(item.key);
        flags.push_back(inside);
    }
    // Binds this object by address, so it must stay in place while the traversal runs.
    Quadtree::HitDelegate Delegate() { return Quadtree::HitDelegate(this, &Hits::OnHit); }
    std::vector<uintptr_t> keys;
    std::vector<bool> flags;
};

// x and z give the centre; y always spans 0 to 1.
AABB Box(float x, float z, float half = 0.5f)
{
    return AABB(Vector3(x - half, 0.0f, z - half), Vector3(x + half, 1.0f, z + half));
}

// Four small boxes in the corners of a 10 x 10 field and one across its
// centre lines.
class QuadtreeTest : public ::testing::Test
{
protected:
    QuadtreeTest()
        : boxes { Box(0.5f, 0.5f), Box(0.5f, 9.5f), Box(9.5f, 0.5f), Box(9.5f, 9.5f), Box(5.0f, 5.0f, 1.0f) }
    {
        // Keys match the positions in boxes, and data is ten times the key so that a mix-up of the
        // two would show.
        for (uintptr_t key = 0; key < 5; ++key)
            tree.AddItem(key, &boxes[key], key * 10);
    }

    AABB boxes[5];
    Quadtree tree;
};

TEST_F(QuadtreeTest, ItemsCrossingTheCutsStayInTheRootAndTheOthersGoToQuarters)
{
    // The boxes span 0 to 10 on x and z, so the cuts lie at 5. Box 4 covers 4 to 6 on both axes
    // and stays in the root; the four quarters hold one item each, below the split count of 2, and
    // become leaves.
    tree.Build(4, 2);
    const Quadtree::Node* root = tree.GetRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->items.size(), 1u);
    EXPECT_EQ(root->items[0].key, 4u);
    ASSERT_EQ(root->children.size(), 4u);
    // Quarter order: (low x, low z), (low x, high z), (high x, low z), (high x, high z).
    for (uintptr_t i = 0; i < 4; ++i) {
        ASSERT_EQ(root->children[i]->items.size(), 1u);
        EXPECT_EQ(root->children[i]->items[0].key, i);
        EXPECT_EQ(root->children[i]->items[0].data, i * 10);
    }
    EXPECT_EQ(tree.GetNodeCount(), 5);
    EXPECT_FLOAT_EQ(root->box.max.x, 10.0f);
    // The node's sphere must enclose its box, or sphere tests could reject items that lie near the
    // corners.
    for (const Vector3& corner : { root->box.min, root->box.max })
        EXPECT_TRUE(root->sphere.Contains(corner));
}

TEST_F(QuadtreeTest, FewerItemsThanTheSplitCountMakeALeaf)
{
    // Without the centre box four items are left, one fewer than the split count of 5.
    tree.RemoveItem(4);
    tree.Build(4, 5);
    ASSERT_NE(tree.GetRoot(), nullptr);
    EXPECT_TRUE(tree.GetRoot()->children.empty());
    EXPECT_EQ(tree.GetRoot()->items.size(), 4u);
    EXPECT_EQ(tree.GetNodeCount(), 1);
}

TEST_F(QuadtreeTest, TraversalCountsVisitsAndSkipsTestsBelowAnInsideNode)
{
    tree.Build(4, 2);
    Hits inside;
    tree.Traverse(FixedTester(0), inside.Delegate());
    // Once the root is found inside, the four children are reported without a test. The visit
    // count therefore covers tested nodes, not reported ones, and starts again with each
    // traversal.
    EXPECT_EQ(tree.GetVisitCount(), 1);
    EXPECT_EQ(inside.keys.size(), 5u);
    EXPECT_TRUE(std::all_of(inside.flags.begin(), inside.flags.end(), [](bool flag) { return flag; }));

    Hits cut;
    tree.Traverse(FixedTester(1), cut.Delegate());
    // A partial answer settles nothing for the children, so the root and all four quarters are
    // tested.
    EXPECT_EQ(tree.GetVisitCount(), 5);
    EXPECT_EQ(cut.keys.size(), 5u);
    EXPECT_TRUE(std::none_of(cut.flags.begin(), cut.flags.end(), [](bool flag) { return flag; }));

    Hits outside;
    tree.Traverse(FixedTester(2), outside.Delegate());
    EXPECT_EQ(tree.GetVisitCount(), 1);
    EXPECT_TRUE(outside.keys.empty());

    // A sphere in one corner reaches the root (whose node is reported whole)
    // and that corner's quarter only.
    Hits near;
    tree.Traverse(Quadtree::SphereTester(Sphere(Vector3(0.5f, 0.5f, 0.5f), 0.2f)), near.Delegate());
    // Key 4 is reported although the small sphere does not touch its box: the traversal tests
    // nodes, not single items.
    EXPECT_EQ(near.keys, std::vector<uintptr_t>({ 4, 0 }));

    // A sphere or a ray never finds a node wholly inside, however large:
    // each item is left to the callback to test.
    Hits everything;
    tree.Traverse(Quadtree::SphereTester(Sphere(Vector3(5.0f, 0.5f, 5.0f), 100.0f)), everything.Delegate());
    Hits crossing;
    tree.Traverse(
        Quadtree::RayTester(Ray(Vector3(-1.0f, 0.5f, 0.5f), Vector3(1.0f, 0.0f, 0.0f), 20.0f)), crossing.Delegate());
    EXPECT_EQ(everything.keys.size(), 5u);
    // The ray runs along x at z = 0.5, through the two low z quarters, 0 and 2, after the root's
    // item 4.
    EXPECT_EQ(crossing.keys, std::vector<uintptr_t>({ 4, 0, 2 }));
    for (const Hits* hits : { &everything, &crossing })
        EXPECT_TRUE(std::none_of(hits->flags.begin(), hits->flags.end(), [](bool flag) { return flag; }));
}

TEST_F(QuadtreeTest, TheTerrainsRuleGivesARootOverFourLeaves)
{
    // Four quadrant objects and one across them all, with the terrain's
    // minimum of entries and the depth of five objects.
    tree.Build(2, Quadtree::MinEntries);
    const Quadtree::Node* root = tree.GetRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->items.size(), 1u);
    ASSERT_EQ(root->children.size(), 4u);
    for (const auto& child : root->children) {
        EXPECT_TRUE(child->children.empty());
        EXPECT_EQ(child->items.size(), 1u);
    }
    // The depth grows by one at each power of four: 0 gives 1, 1 to 3 give 2, 4 to 15 give 3, 16
    // to 63 give 4. The pairs sit on both sides of these steps.
    const int depths[][2] = { { 0, 1 }, { 1, 2 }, { 3, 2 }, { 4, 3 }, { 15, 3 }, { 16, 4 }, { 63, 4 }, { 64, 5 } };
    for (const auto& [count, depth] : depths)
        EXPECT_EQ(Quadtree::DepthFor(count), depth) << count;
}

TEST_F(QuadtreeTest, EntriesAndNodesAreClearedApart)
{
    tree.Build(2, Quadtree::MinEntries);
    tree.ClearEntries();
    EXPECT_EQ(tree.GetItemCount(), 0);
    EXPECT_NE(tree.GetRoot(), nullptr);
    // The new entry must survive DeleteNodes, which drops the built nodes but not the list they
    // are built from.
    tree.AddItem(9, &boxes[0], 0);
    tree.DeleteNodes();
    EXPECT_EQ(tree.GetRoot(), nullptr);
    EXPECT_EQ(tree.GetItemCount(), 1);
}

TEST(QuadtreeEmptyTest, NoItemsBuildNoRootAndReportNothing)
{
    Quadtree tree;
    tree.Build(4, 1);
    EXPECT_EQ(tree.GetRoot(), nullptr);
    Hits hits;
    // Even a tester that accepts everything reports nothing, since without a root no node is ever
    // tested.
    tree.Traverse(FixedTester(0), hits.Delegate());
    EXPECT_TRUE(hits.keys.empty());
    EXPECT_EQ(tree.GetVisitCount(), 0);
}

struct Leaves
{
    void OnLeaf(const OctreeNode& node, bool flag)
    {
        // Counts an item once for each leaf that holds it, so the total can exceed the number of
        // items added.
        count += int(node.items.size());
        EXPECT_TRUE(flag);
    }
    int count = 0;
};

TEST(OctreeTest, ItemsMeetingSeveralChildrenAreHeldByEachAndPointsFindTheirLeaf)
{
    const AABB low(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    const AABB high(Vector3(9.0f, 9.0f, 9.0f), Vector3(10.0f, 10.0f, 10.0f));
    const AABB middle(Vector3(4.0f, 4.0f, 4.0f), Vector3(6.0f, 6.0f, 6.0f));
    Octree tree;
    tree.AddItem(1, &low);
    tree.AddItem(2, &high);
    tree.AddItem(3, &middle);
    tree.Build(1);
    // The root spans 0 to 10 on each axis and is cut at 5. The low and high boxes fall into one
    // child each, while the middle box, from 4 to 6, crosses all three cuts.
    ASSERT_EQ(tree.GetRoot().kind, OctreeNode::Inner);
    Leaves leaves;
    tree.VisitLeaves(Octree::LeafDelegate(&leaves, &Leaves::OnLeaf));
    // The middle box meets all eight children.
    EXPECT_EQ(leaves.count, 2 + 8);

    const OctreeNode& found = tree.FindLeaf(Vector3(0.5f, 0.5f, 0.5f));
    ASSERT_EQ(found.kind, OctreeNode::Leaf);
    // The low corner's leaf holds the low box and its share of the middle one.
    EXPECT_EQ(found.items.size(), 2u);
    // A point outside the root still gives a valid reference, to a node of kind Empty, so callers
    // check the kind and not a pointer.
    EXPECT_EQ(tree.FindLeaf(Vector3(50.0f, 0.0f, 0.0f)).kind, OctreeNode::Empty);

    tree.RemoveItem(3);
    tree.RemoveItem(2);
    tree.Build(3);
    EXPECT_EQ(tree.GetRoot().kind, OctreeNode::Leaf);
    tree.Reset();
    EXPECT_EQ(tree.GetRoot().kind, OctreeNode::Empty);
}

} // namespace
