/*
 * Exercises GameElement through CountingElement: its transform, its status flags after a round
 * trip through memory, and the message that changes them. Settings go through Serialize and state
 * through SerializeState, and the helper takes either as a step that it runs once to write and
 * once to read.
 */
#include "CastTestElements.h"

#include "Library/Core/Data/BinarySerializer.h"
#include "Library/Core/Files/MemFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes the element's state or settings into memory, then reads them back
// into the element.
class MemoryRoundTrip
{
public:
    MemoryRoundTrip()
        : bytes(BinarySerializer::BufferBytes)
    {
        file.setBuffer(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    }
    template <class Step> void Write(Step step)
    {
        BinarySerializer writer(file, true);
        step(writer);
        // The writer may still hold bytes in its buffer, and the reader would miss them without
        // this.
        writer.Flush();
    }
    template <class Step> void Read(Step step)
    {
        BinarySerializer reader(file, false);
        step(reader);
    }

private:
    // Declared before file, so the storage handed to the file is destroyed after it.
    std::vector<char> bytes;
    MemFile file;
};

} // namespace

TEST(GameElement, SetTransformCopiesAndMarksTheChange)
{
    CountingElement element;
    const Matrix4 moved = Matrix4::Translation(1.0f, 2.0f, 3.0f);
    element.SetTransform(moved);
    EXPECT_EQ(*element.GetTransform(), moved);
    EXPECT_TRUE(element.IsTransformChanged());
}

TEST(GameElement, ReadingSettingsResetsTheStatusButReadingStateRestoresIt)
{
    CountingElement element;
    MemoryRoundTrip settings;
    settings.Write([&](Serializer& s) { element.Serialize(s, "horse"); });
    // The 8 is set after writing and must not survive: reading the settings puts the flags at 3,
    // the initial status.
    element.SetStatusFlags(8);
    settings.Read([&](Serializer& s) { element.Serialize(s, "horse"); });
    EXPECT_EQ(element.GetStatusFlags(), 3);

    MemoryRoundTrip state;
    element.SetStatusFlags(12);
    state.Write([&](Serializer& s) { element.SerializeState(s, "horse"); });
    element.SetStatusFlags(0);
    state.Read([&](Serializer& s) { element.SerializeState(s, "horse"); });
    EXPECT_EQ(element.GetStatusFlags(), 12);
    EXPECT_EQ(element.GetInitialStatusFlags(), 3);
}

TEST(GameElement, TheStatusMessageSetsTheDefaultBitsForANumber)
{
    struct Case
    {
        int id;
        const char* text;
        int flags;
    };
    // With 0x10 already set, a number adds the bits of 3 and gives 0x13; the 12 itself is not
    // stored. Text that is no number, null and another id change nothing.
    const Case cases[] = {
        { GameElementBase::StatusMessageId, "12", 0x13 },
        { GameElementBase::StatusMessageId, "x", 0x10 },
        { GameElementBase::StatusMessageId, nullptr, 0x10 },
        { GameElementBase::StatusMessageId + 1, "12", 0x10 },
    };
    for (const Case& c : cases) {
        CountingElement element;
        element.SetStatusFlags(0x10);
        EXPECT_EQ(element.OnMessage(c.id, const_cast<char*>(c.text)), 0);
        EXPECT_EQ(element.GetStatusFlags(), c.flags) << (c.text ? c.text : "null");
    }
}
