/*
 * Builds packed nodes byte by byte and checks that the reader finds names, texts, attributes and
 * children in them. Packed::Bytes is the counterpart of the reader: it lays out one node and,
 * through recursion, the nodes inside it. Offsets count from the start of the node they belong to,
 * so a child's bytes can be placed in its parent unchanged. The tests then damage single bytes of
 * a good block, and the last one loads a block from a file through PackedXmlTree.
 */
#include "Library/Core/Data/PackedXmlNode.h"
#include "Library/Core/Data/PackedXmlTree.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Packs a node the way the packing tool lays it out: header, attribute
// offsets, children, then the node's own texts.
struct Packed
{
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Packed> children;

    std::string Bytes() const
    {
        std::string childBytes;
        for (const Packed& child : children)
            childBytes += child.Bytes();
        // The children have to be packed first, because the texts start behind them. For the
        // stable below this is 12 header bytes, 8 for two attributes, and 33 and 32 for the
        // children, which makes 85.
        const size_t textsAt
            = PackedXmlNode::HeaderBytes + attributes.size() * PackedXmlNode::AttributeBytes + childBytes.size();
        std::string texts;
        // Returns the offset at which the text begins and adds a closing zero, so an empty text
        // still takes one byte.
        const auto place = [&](const std::string& t) {
            const size_t at = textsAt + texts.size();
            texts += t + '\0';
            return at;
        };
        const size_t nameAt = place(name);
        const size_t textAt = place(text);
        std::vector<size_t> attributeAt;
        for (const auto& [key, value] : attributes) {
            attributeAt.push_back(place(key));
            attributeAt.push_back(place(value));
        }
        const size_t size = textsAt + texts.size();
        std::string bytes;
        // Stores the low 16 bits, low byte first. A node of more than 65535 bytes would lose part
        // of its offsets, so test nodes must stay below that.
        const auto put = [&bytes](size_t v) {
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>((v >> 8) & 0xFF);
        };
        // The order of the six header words: name, text, child count, attribute count, size and a
        // zero. The size covers the node with its children and texts, so it is known only now.
        for (const size_t v : { nameAt, textAt, children.size(), attributes.size(), size, size_t { 0 } })
            put(v);
        for (const size_t v : attributeAt)
            put(v);
        return bytes + childBytes + texts;
    }
};

const Packed stable { "stable", "straw", { { "boxes", "12" }, { "name", "North" } },
    { { "box", "", { { "horse", "Blaze" } }, {} }, { "box", "", { { "horse", "Star" } }, {} } } };

PackedXmlNode RootOf(const std::string& bytes)
{
    const auto* block = reinterpret_cast<const unsigned char*>(bytes.data());
    return PackedXmlNode(block, static_cast<int>(bytes.size()), 0, static_cast<int>(bytes.size()));
}

} // namespace

TEST(PackedXmlNode, ReadsNamesTextsAttributesAndChildren)
{
    const std::string bytes = stable.Bytes();
    const PackedXmlNode root = RootOf(bytes);
    ASSERT_TRUE(root.IsValid());
    EXPECT_STREQ(root.GetName(), "stable");
    EXPECT_STREQ(root.GetText(), "straw");
    EXPECT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.GetAttributeInt("boxes"), 12);
    EXPECT_STREQ(root.GetAttribute("name"), "North");
    EXPECT_TRUE(root.HasAttribute("name"));
    EXPECT_FALSE(root.HasAttribute("Name")); // names count their letter case
    EXPECT_STREQ(root.GetAttribute("missing"), "");
    EXPECT_STREQ(root.GetChild(1).GetAttribute("horse"), "Star");
    EXPECT_STREQ(root.GetChild(0).GetAttribute("horse"), "Blaze");
    // An index past the end or below zero gives an invalid node, which can still be asked
    // questions.
    EXPECT_FALSE(root.GetChild(2).IsValid());
    EXPECT_FALSE(root.GetChild(-1).IsValid());
}

TEST(PackedXmlNode, DumpPrintsEachNodeAndItsChildren)
{
    const std::string bytes = Packed { "a", "", { { "k", "v" } }, { { "b", "", {}, {} } } }.Bytes();
    ConsoleCapture console;
    RootOf(bytes).Dump();
    const std::string text = console.Text();
    // The numbers in brackets are offsets: 12 header bytes, 4 for the attribute and 15 for the
    // child put the texts at 31. "a" and the empty text take 3 bytes, so "k" is at 34 and "v" at
    // 36.
    EXPECT_EQ(text.substr(0, text.find("child 0 -> ")),
        "node name: a\nnum children: 1\nnum attributes: 1\n  attr0 name: (34) k\n  attr0 value: (36) v\n");
    EXPECT_NE(text.find("\nnode name: b\nnum children: 0\nnum attributes: 0\n"), std::string::npos);
}

TEST(PackedXmlNode, DamagedBlocksReadAsEmptyAndNeverOutsideTheBlock)
{
    const std::string good = stable.Bytes();
    const struct
    {
        const char* what;
        // Positions are single bytes of the header words. Byte 9 is the high byte of the size, so
        // 118 becomes 0x7F76, and byte 7 turns 2 attributes into 0x4002. The first child starts at
        // 20, behind the header and two attributes.
        size_t at;
        unsigned char value;
    } damage[] = {
        { "size beyond the block", 9, 0x7F },
        { "size smaller than its attributes", 8, 13 },
        { "attribute count beyond the size", 7, 0x40 },
        { "child count beyond the children", 4, 9 },
        { "name offset beyond the block", 1, 0x7F },
        { "child size beyond its parent", 20 + 9, 0x7F },
    };
    for (const auto& d : damage) {
        std::string bytes = good;
        bytes[d.at] = static_cast<char>(d.value);
        const PackedXmlNode root = RootOf(bytes);
        // No result is checked in this loop; what counts is that each call comes back. The child
        // count is read from the damaged block, so it may be wrong as well.
        for (int i = 0; i < root.GetChildCount(); ++i)
            root.GetChild(i).GetAttribute("horse");
        root.GetAttribute("boxes");
        root.GetName();
        ConsoleCapture quiet;
        root.Dump();
    }
    // A node of its header alone whose texts follow it: the name is read,
    // the text runs off the end of the block unterminated and reads as "".
    const std::string header("\x0c\x00\x0f\x00\x00\x00\x00\x00\x0c\x00\x00\x00", 12);
    EXPECT_STREQ(RootOf(header + std::string("ab\0cd", 5)).GetName(), "ab");
    EXPECT_STREQ(RootOf(header + std::string("ab\0cd", 5)).GetText(), "");
    // One byte less than a header.
    EXPECT_FALSE(RootOf(std::string(11, '\0')).IsValid());
    EXPECT_FALSE(PackedXmlNode().IsValid());
    EXPECT_STREQ(PackedXmlNode().GetName(), "");
}

// A fixture of its own, because gtest does not allow TEST and TEST_F to share a suite name.
class PackedXmlFile : public FileSystemFixture
{
};

TEST_F(PackedXmlFile, TreeLoadsAFileWholeAndFreesIt)
{
    folder.Write("stable.bxml", stable.Bytes());
    PackedXmlTree tree;
    ASSERT_TRUE(tree.Load("<PP>/stable.bxml"));
    EXPECT_STREQ(tree.GetRoot().GetChild(1).GetAttribute("horse"), "Star");
    tree.Free();
    // After Free the tree can still be asked for its root, but gets an invalid node.
    EXPECT_FALSE(tree.GetRoot().IsValid());
    ConsoleCapture console;
    EXPECT_FALSE(tree.Load("<PP>/missing.bxml"));
    EXPECT_TRUE(console.Contains("PackedXmlTree::Load: <PP>/missing.bxml cannot be read"));
}
