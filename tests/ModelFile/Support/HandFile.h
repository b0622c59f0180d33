// The hand-assembled file of the reading tests: a root object with a name,
// an array of 16-bit values (half-word part of section 1), an array of mixed
// objects (byte part, marshalling fix-up) and a pointer into the empty
// section 2; sections 2 to 7 are empty.
#pragma once

#include "tests/ModelFile/Support/FileAssembler.h"

#include <cstdint>

#pragma pack(push, 1)
struct HandMixed
{
    uint32_t w;
    uint16_t h;
    uint8_t b[2];
};

struct HandRoot
{
    uint32_t id;
    const char* name;
    int32_t shortCount;
    uint16_t* shorts;
    int32_t mixedCount;
    HandMixed* mixed;
    uint16_t* missing;
};
#pragma pack(pop)

using assembler::FileAssembler;
using assembler::Place;
using assembler::Record;

struct HandFile
{
    FileAssembler file;
    Place rootType;
    Place root;

    // pointerSize 32 makes the twin a 32-bit platform would have written.
    explicit HandFile(bool bigEndian, uint32_t alignment = 4, int32_t pointerSize = 64)
        : file(bigEndian, 8)
    {
        file.header.pointerSize = pointerSize;
        for (int s = 0; s < 8; ++s)
            file.SectionAt(s).alignment = alignment;
        const Place int16Type = file.Type(0, { { SinewInt16Member, "v", {} } });
        const Place mixedType = file.Type(
            0, { { SinewUInt32Member, "w", {} }, { SinewUInt16Member, "h", {} }, { SinewUInt8Member, "b", {}, 2 } });
        rootType = file.Type(0,
            { { SinewUInt32Member, "Id", {} }, { SinewStringMember, "Name", {} },
                { SinewReferenceToArrayMember, "Shorts", int16Type },
                { SinewReferenceToArrayMember, "Mixed", mixedType }, { SinewReferenceMember, "Missing", int16Type } });
        const Place name = file.String(0, "thing");
        const Place shorts = file.Begin(1, assembler::HalfWords).U16(0x1234).U16(0xBEEF).U16(7).End();
        const Place mixed
            = file.Begin(1, assembler::Bytes).U32(0xA1B2C3D4).U16(0x0102).U8(9).U8(10).U32(5).U16(6).U8(7).U8(8).End();
        file.Marshal(mixed, 2, mixedType);
        root = file.Begin(0, assembler::Words)
                   .U32(42)
                   .Pointer(name)
                   .U32(3)
                   .Pointer(shorts)
                   .U32(2)
                   .Pointer(mixed)
                   .Pointer(Place { 2, 0, 0 })
                   .End();
        file.SetRoot(rootType, root);
    }
};
