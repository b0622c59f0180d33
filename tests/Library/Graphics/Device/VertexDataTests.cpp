/*
 * Checks how vertex layouts are described and how vertex and index data is converted on its way
 * into and out of device buffers. The VertexFormat tests need no device: they add elements and
 * read back the offsets, strides and usage indices worked out from them. The stream tests create
 * their buffers through the fixture's graphics manager, write an array along with a VertexElement
 * describing its layout, then read the stored values back. Index streams are handed back with
 * Release, while vertex buffers are deleted.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"

#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(VertexFormat, TheCommonLayoutIsTwentyFourBytesWithItsElementsAtZeroTwelveAndSixteen)
{
    const VertexFormat format = VertexFormat::PositionColorTexCoord();
    // An assertion that stops the test, because the loop below indexes three elements.
    ASSERT_EQ(format.GetElementCount(), 3);
    // Three floats take 12 bytes, the packed colour 4 and two floats 8, which gives 0, 12, 16 and
    // a stride of 24.
    const int offsets[] = { 0, 12, 16 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(format.GetElement(i).offset, offsets[i]);
        EXPECT_EQ(format.GetElement(i).stride, 24);
        EXPECT_EQ(format.GetElement(i).usageIndex, 0);
    }
    EXPECT_EQ(format.GetStreamCount(), 1);
    EXPECT_EQ(format.GetStride(0), 24);
    // A stream that no element uses reports -1, not 0.
    EXPECT_EQ(format.GetStride(1), -1);
}

TEST(VertexFormat, UsageIndicesCountEarlierElementsOfTheSameUsage)
{
    VertexFormat format;
    format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    format.AddElement(VertexUsage::TexCoord, ElementType::Float32, 2);
    // The first TexCoord gets 0 and the second 1; the Position between them counts separately and
    // starts at 0 again.
    EXPECT_EQ(format.GetElement(0).usageIndex, 0);
    EXPECT_EQ(format.GetElement(1).usageIndex, 0);
    EXPECT_EQ(format.GetElement(2).usageIndex, 1);
    EXPECT_EQ(format.CountUsage(VertexUsage::TexCoord), 2);
    EXPECT_FALSE(format.HasUsage(VertexUsage::Normal));
}

TEST(VertexFormat, EachStreamStartsAtOffsetZeroWithItsOwnStride)
{
    VertexFormat format;
    // The last two arguments are the fixed-point shift and the stream number. Stream 0 adds up to
    // 12 + 12 = 24 bytes, stream 1 to 4 + 2 * 2 = 8.
    format.AddElement(VertexUsage::Position, ElementType::Float32, 3, 0, 0);
    format.AddElement(VertexUsage::Normal, ElementType::Float32, 3, 0, 0);
    format.AddElement(VertexUsage::Color, ElementType::UInt32, 1, 0, 1);
    format.AddElement(VertexUsage::TexCoord, ElementType::Int16, 2, 0, 1);
    EXPECT_EQ(format.GetStreamCount(), 2);
    EXPECT_EQ(format.GetStride(0), 24);
    EXPECT_EQ(format.GetStride(1), 8);
    EXPECT_EQ(format.GetElement(2).offset, 0);
    EXPECT_EQ(format.GetElement(3).offset, 4);
    // The result is an index into the whole format, not into the stream: the colour is element 2
    // although it comes first in stream 1.
    EXPECT_EQ(format.FirstElementOfStream(1), 2);
    EXPECT_EQ(format.ElementCountOfStream(1), 2);
    EXPECT_EQ(format.FirstElementOfStream(2), -1);
}

TEST(VertexFormat, EqualityIgnoresStreamShiftAndUsageIndex)
{
    VertexFormat a;
    a.AddElement(VertexUsage::Position, ElementType::Int16, 3, 4, 0);
    VertexFormat b;
    // Only the shift (4 against 9) and the stream (0 against 2) differ from the first format, and
    // neither counts.
    b.AddElement(VertexUsage::Position, ElementType::Int16, 3, 9, 2);
    EXPECT_TRUE(a == b);
    VertexFormat c;
    c.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(VertexFormat::PositionColorTexCoord().StreamEquals(0, VertexFormat::PositionColorTexCoord()));
    EXPECT_FALSE(VertexFormat::PositionColorTexCoord().StreamEquals(0, c));
}

class AttributeStreamTest : public GraphicsTest
{
protected:
    // A one-element vertex buffer of that type, four items.
    VertexBuffer* MakeBuffer(int type, int components, int shift = 0)
    {
        VertexFormat format;
        format.AddElement(VertexUsage::Other, type, components, shift);
        return graphics->CreateVertexBuffer(format, 4);
    }

    // Copies item i out of stream 0 while it is locked, since the locked pointer is only good
    // until the unlock. T must be the stored type: nothing is converted, and a T wider than the
    // stride would run into the next item.
    template <class T> T Item(VertexBuffer& buffer, int i)
    {
        T value {};
        buffer.LockStream(0, 0, -1, LockMode::ReadOnly);
        std::memcpy(&value, buffer.GetLockedData() + i * buffer.GetFormat().GetStride(0), sizeof(T));
        buffer.UnlockStream();
        return value;
    }
};

TEST_F(AttributeStreamTest, LocksNestAndKeepTheFirstRange)
{
    AttributeStream* stream = graphics->CreateIndexStream(ElementType::UInt16, 10);
    // The range starts at element 2, so the data pointer is not the start of the stream. The
    // nested lock below asks for everything and still gets this same pointer.
    ASSERT_TRUE(stream->Lock(2, 3, LockMode::Write));
    uint8_t* first = stream->GetData();
    EXPECT_TRUE(stream->Lock(0, -1, LockMode::Write));
    EXPECT_EQ(stream->GetData(), first);
    stream->Unlock();
    // Two locks need two unlocks; the first one only undoes the nesting.
    EXPECT_TRUE(stream->IsLocked());
    stream->Unlock();
    EXPECT_FALSE(stream->IsLocked());
    stream->Unlock(); // without a lock: nothing
    stream->Release();
}

TEST_F(AttributeStreamTest, ThirtyTwoBitIndicesKeepTheirLowBitsInASixteenBitStreamAndSaySo)
{
    AttributeStream* stream = graphics->CreateIndexStream(ElementType::UInt16, 3);
    const uint32_t indices[] = { 0, 1, 70000 };
    // The capture has to exist before the write, which is what prints the message. 70000 - 65536 =
    // 4464 is what the low 16 bits keep.
    ConsoleCapture console;
    stream->WriteElements(indices, VertexElement(VertexUsage::Index, ElementType::UInt32, 1), 0, 3, LockMode::Write);
    EXPECT_TRUE(console.Contains("value 70000 does not fit 16 bits, stored as 4464"));
    uint16_t read[3] = {};
    stream->ReadElements(read, VertexElement(VertexUsage::Index, ElementType::UInt16, 1), 0, 3);
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[1], 1);
    EXPECT_EQ(read[2], 4464);
    stream->Release();
}

TEST_F(AttributeStreamTest, FloatsBecomeClampedFixedPoint)
{
    // A shift of 8 scales by 256: 1.2 becomes 307 and -0.5 becomes -128, both outside 0 to 255.
    VertexBuffer* buffer = MakeBuffer(ElementType::UInt8, 1, 8);
    const float values[] = { 1.2f, -0.5f };
    buffer->GetElementStream(0)->WriteElements(
        values, VertexElement(VertexUsage::Other, ElementType::Float32, 1), 0, 2, LockMode::Write);
    EXPECT_EQ(Item<uint8_t>(*buffer, 0), 255); // 307 clamped
    EXPECT_EQ(Item<uint8_t>(*buffer, 1), 0);
    delete buffer;

    // A shift of 4 scales by 16: -2.75 becomes exactly -44, while 5000 becomes 80000 and stops at
    // the largest Int16.
    VertexBuffer* shorts = MakeBuffer(ElementType::Int16, 1, 4);
    const float more[] = { -2.75f, 5000.0f };
    shorts->GetElementStream(0)->WriteElements(
        more, VertexElement(VertexUsage::Other, ElementType::Float32, 1), 0, 2, LockMode::Write);
    EXPECT_EQ(Item<int16_t>(*shorts, 0), -44);
    EXPECT_EQ(Item<int16_t>(*shorts, 1), 32767);
    // Starts at zero so that an untouched array can be told from a converted one, which would hold
    // -2.75.
    float back[2] = {};
    // Int16 to float has no rule: nothing is written.
    shorts->GetElementStream(0)->ReadElements(back, VertexElement(VertexUsage::Other, ElementType::Float32, 1), 0, 2);
    EXPECT_EQ(back[0], 0.0f);
    delete shorts;
}

TEST_F(AttributeStreamTest, FloatColoursPackAsArgb)
{
    VertexBuffer* buffer = MakeBuffer(ElementType::UInt32, 1);
    struct Case
    {
        // With three components alpha is filled in as 0xFF and the fourth float is ignored.
        // Channels are scaled by 255 and truncated, so 0.5 gives 127, or 0x7F.
        int components;
        float rgba[4];
        uint32_t packed;
    } cases[] = {
        { 3, { 1.0f, 0.5f, 0.0f, 0.0f }, 0xFFFF7F00 }, { 4, { 1.0f, 0.5f, 0.0f, 0.5f }, 0x7FFF7F00 },
        { 3, { 1.5f, 0.0f, 0.0f, 0.0f }, 0xFF7E0000 }, // 382 cut to 8 bits
    };
    for (const Case& c : cases) {
        VertexElement source(VertexUsage::Color, ElementType::Float32, c.components);
        buffer->GetElementStream(0)->WriteElements(c.rgba, source, 0, 1, LockMode::Write);
        EXPECT_EQ(Item<uint32_t>(*buffer, 0), c.packed);
    }
    delete buffer;
}

TEST_F(AttributeStreamTest, AVertexBufferCopiesMatchingAttributesAndLeavesTheRest)
{
    VertexFormat target;
    target.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    target.AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    VertexBuffer* buffer = graphics->CreateVertexBuffer(target, 2);
    ASSERT_NE(buffer, nullptr);
    // Index 1 asks for a second Position, which this format lacks.
    EXPECT_EQ(buffer->FindStream(VertexUsage::Position, 1), nullptr);
    // Two vertices of 16 bytes each: three floats of position, then a 4-byte colour in slots 3 and
    // 7.
    float marker[8] = { 9, 9, 9, 0, 9, 9, 9, 0 };
    // The colour slot holds raw bytes, not a float value. Read as a little-endian integer they are
    // 0x44332211, the number expected at the end.
    std::memcpy(marker + 3, "\x11\x22\x33\x44", 4);
    buffer->WriteElements(marker, target, 0, 2, LockMode::Write); // one run, same layout

    VertexFormat source;
    source.AddElement(VertexUsage::Position, ElementType::Float32, 3);
    source.AddElement(VertexUsage::Normal, ElementType::Float32, 3);
    const float data[12] = { 1, 2, 3, 0, 1, 0, 4, 5, 6, 0, 1, 0 };
    // A count of -1 covers the whole buffer, here two vertices of six floats. The normals have no
    // place in the target and are dropped; the source has no colour, so the stored one must
    // survive.
    buffer->WriteElements(data, source, 0, -1, LockMode::Write);
    float position[3] = {};
    buffer->GetElementStream(0)->ReadElements(position, VertexElement(VertexUsage::Position, 0, 3), 1, 1);
    EXPECT_EQ(position[2], 6.0f);
    uint32_t color = 0;
    // Streams are picked here by element index: the colour is element 1, though it shares stream 0
    // with the position.
    buffer->GetElementStream(1)->ReadElements(&color, VertexElement(VertexUsage::Color, ElementType::UInt32, 1), 0, 1);
    EXPECT_EQ(color, 0x44332211u);
    delete buffer;
}

TEST_F(AttributeStreamTest, EveryIndexStreamIsSixteenBit)
{
    ConsoleCapture console;
    // Asking for 32 bits still yields a stream, but a 16-bit one with a warning, so callers must
    // keep their indices within 65535.
    AttributeStream* stream = graphics->CreateIndexStream(ElementType::UInt32, 4);
    EXPECT_TRUE(console.Contains("!!Warning!! IndexStreamType is not supported! !!Warning!!\n"));
    EXPECT_EQ(stream->GetElement().elementType, ElementType::UInt16);
    EXPECT_EQ(stream->GetElement().stride, 2);
    stream->Release();
}

} // namespace
