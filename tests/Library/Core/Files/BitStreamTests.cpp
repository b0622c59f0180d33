/*
 * Pins how BitStream packs bits from the top of each byte down, and what a read past the last bit
 * gives.
 */
#include "Library/Core/Files/BitStream.h"

#include <gtest/gtest.h>

TEST(BitStream, WritesMostSignificantBitFirst)
{
    BitStream bits;
    bits.WriteBits(3, 5);
    ASSERT_EQ(bits.Bytes().size(), 1u);
    EXPECT_EQ(bits.Bytes()[0], 0xA0);
    // Bits 101 and nine ones make 10111111 1111, so the second byte is four ones over zero
    // padding: 0xF0.
    bits.WriteBits(9, 0x1FF);
    EXPECT_EQ(bits.BitCount(), 12);
    EXPECT_EQ(bits.Bytes()[1], 0xF0);
}

TEST(BitStream, ReadsBackWhatSetDataGives)
{
    const uint8_t bytes[] = { 0xA0, 0xFF };
    BitStream bits;
    bits.SetData(bytes, 3);
    EXPECT_EQ(bits.Bytes().size(), 1u);
    EXPECT_EQ(bits.ReadBits(3), 5u);
    EXPECT_FALSE(bits.HasError());
}

TEST(BitStream, ReadingPastTheBitsGivesZeroAndAnError)
{
    const uint8_t one[] = { 0x80 };
    BitStream bits;
    bits.SetData(one, 1);
    // The one real bit is 1 and three missing bits read as 0: binary 1000, or 8.
    EXPECT_EQ(bits.ReadBits(4), 8u);
    EXPECT_TRUE(bits.HasError());
    bits.Clear();
    EXPECT_FALSE(bits.HasError());
    EXPECT_EQ(bits.BitCount(), 0);
}
