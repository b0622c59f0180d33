/*
 * Checks ByteStream over buffers that the tests own: the byte layout of the writes, the reads that
 * mirror them, and the error state set by a step outside the buffer. Reads must come in the order
 * and widths of the writes, as in the first test. The error stays once set, so each test of it
 * starts with a new stream.
 */
#include "Library/Core/Files/ByteStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(ByteStream, WritesLittleEndianAndReadsItBack)
{
    uint8_t buffer[20] = {};
    ByteStream out(buffer, sizeof buffer, true);
    out.WriteInt32(1);
    out.WriteInt16(-2);
    out.WriteUInt8(0xAB);
    out.WriteBool(true);
    out.WriteFloat(1.5f);
    out.WriteUInt32(0xDEADBEEF);
    out.WriteBytes("xyz", 3);
    // 4 + 2 + 1 + 1 + 4 + 4 + 3 = 19, one byte short of the buffer's 20.
    EXPECT_EQ(out.GetPosition(), 19);
    EXPECT_FALSE(out.HasError());
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t> { 1, 0, 0, 0 }));

    ByteStream in(buffer, sizeof buffer, false);
    EXPECT_EQ(in.ReadInt32(), 1);
    // Written as the signed value -2; the same two bytes read unsigned are 65534, or 0xFFFE.
    EXPECT_EQ(in.ReadUInt16(), 0xFFFE);
    EXPECT_EQ(in.ReadUInt8(), 0xAB);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadFloat(), 1.5f);
    EXPECT_EQ(in.ReadUInt32(), 0xDEADBEEFu);
    char text[3];
    in.ReadBytes(text, 3);
    EXPECT_EQ(std::string(text, 3), "xyz");
    EXPECT_FALSE(in.HasError());
}

TEST(ByteStream, ReadBoolIsTrueForAnyByteButZero)
{
    uint8_t bytes[] = { 2, 0 };
    ByteStream in(bytes, 2, false);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_FALSE(in.ReadBool());
}

TEST(ByteStream, AccessPastTheEndMovesNothingAndTheErrorSticks)
{
    uint8_t buffer[6] = { 1, 2, 3, 4, 5, 6 };
    ByteStream stream(buffer, sizeof buffer, false);
    stream.Skip(4);
    stream.WriteUInt32(0xFFFFFFFF); // two bytes short
    EXPECT_TRUE(stream.HasError());
    EXPECT_EQ(stream.GetPosition(), 4);
    EXPECT_EQ(buffer[4], 5);
    EXPECT_EQ(stream.ReadUInt8(), 0); // still in bounds, but the stream is broken
    EXPECT_TRUE(stream.HasError());
}

TEST(ByteStream, EveryWayOutOfTheBufferIsRefused)
{
    uint8_t buffer[4] = {};
    // Runs one step on a stream of its own: with a shared one, the first error would stick and
    // make the later cases pass whatever they did.
    const auto broken = [&](void (*step)(ByteStream&)) {
        ByteStream stream(buffer, sizeof buffer, false);
        step(stream);
        return stream.HasError() && stream.GetPosition() <= 4;
    };
    EXPECT_TRUE(broken([](ByteStream& s) { s.SetPosition(5); }));
    EXPECT_TRUE(broken([](ByteStream& s) { s.SetPosition(-1); }));
    EXPECT_TRUE(broken([](ByteStream& s) { s.Skip(-1); }));
    EXPECT_TRUE(broken([](ByteStream& s) { s.Skip(0x7FFFFFFF); }));
    EXPECT_TRUE(broken([](ByteStream& s) {
        char out[8];
        s.ReadBytes(out, 8);
    }));
    EXPECT_TRUE(broken([](ByteStream& s) { s.ReadBytes(nullptr, -1); }));
    // The first read takes two of the four bytes, so the float finds only two left.
    EXPECT_TRUE(broken([](ByteStream& s) {
        s.ReadUInt16();
        s.ReadFloat();
    }));
    // Position 4 is the end itself, one past the last byte, and is still allowed; only going
    // beyond it is an error.
    EXPECT_FALSE(broken([](ByteStream& s) { s.SetPosition(4); }));
}
