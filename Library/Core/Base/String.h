// The engine's character string.
//
// A String is a growable run of 8-bit characters that always ends in a NUL,
// so CStr() can go to any call that takes a C text. No encoding is assumed.
// Texts of up to 15 characters live inside the object; longer ones take a
// block from the one "StringPool" heap (1 MiB), never from the general
// allocator, so string churn does not fragment the main heap. A String owns
// its block and copies never share one; a text that shrinks keeps its block
// until Clear or destruction. Blocks come through the String's
// StringAllocator, which says what happens should the pool ever run out.
//
// Case-insensitive operations fold only the letters A-Z, whatever the locale.
// Formatting writes at most 16,383 characters and cuts the rest. Positions
// and counts that reach outside the text are clipped to it.
//
// Hash() is djb2 over the text with its first character fed twice, reading
// characters as signed bytes; it only places keys in memory and is never
// stored.
#pragma once

#include "Library/Core/Base/StringAllocator.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

// Lets the compiler check printf-style formats against their arguments.
#define FENHAVEN_PRINTF(formatIndex) __attribute__((format(printf, formatIndex, formatIndex + 1)))

class Heap;

class String
{
public:
    static constexpr uint32_t InlineCapacity = 15;
    static constexpr uint32_t MaxLength = 0x7FFFFFFE;
    static constexpr int FormatBytes = 16384;
    static constexpr int PoolBytes = StringAllocator::PoolBytes;

    String() { BecomeEmpty(); }
    String(const String& other);
    // Moves and destruction of texts that own no block are inline: trees of
    // names and values are built and torn down by the thousand.
    String(String&& other) noexcept
        : storage(other.storage)
        , length(other.length)
        , capacity(other.capacity)
    {
        other.BecomeEmpty();
    }
    String(const char* text);
    // "%d"
    explicit String(int value);
    // "%1.2f", of any magnitude
    explicit String(float value);
    static String FromFormat(const char* format, ...) FENHAVEN_PRINTF(1);
    ~String()
    {
        if (!IsInline())
            ReleaseBlock();
    }

    // Assigning an equal text does nothing, so the block is kept.
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const char* text);
    String& operator+=(const String& other);
    String& operator+=(const char* text);
    // Short texts into a String that holds no block, the most common case
    // by far (names and values of every document read), are done inline.
    void Assign(const char* first, const char* last)
    {
        const uint32_t count = last > first ? static_cast<uint32_t>(last - first) : 0;
        if (count <= InlineCapacity && IsInline()) {
            std::memmove(storage.local, first, count);
            SetLength(count);
            return;
        }
        AssignAnyText(first, count);
    }
    void Format(const char* format, ...) FENHAVEN_PRINTF(2);
    void Resize(int length, char fill);
    void Clear();
    void Erase(int start, int count);
    void RemoveLeft(int n);
    void RemoveRight(int n);
    void MakeUpper();
    void MakeLower();
    // The case mapping of MakeUpper and MakeLower for one character.
    static char ToUpper(char c);
    static char ToLower(char c);
    // Spaces, tabs and line feeds from both ends; carriage returns stay.
    void Trim();
    // Replaces what by with from start on, once or everywhere. Returns the
    // position after a single replacement, or -1 once nothing more is found
    // (always -1 when all is set). The inserted text is never searched again.
    int Replace(const String& what, const String& with, int start, bool all);
    int ReplaceNoCase(const String& what, const String& with, int start, bool all);
    void Swap(String& other) noexcept;

    const char* CStr() const { return IsInline() ? storage.local : storage.block; }
    uint32_t Length() const { return length; }
    uint32_t Capacity() const { return capacity; }

    // -1, 0 or 1 as strcmp orders bytes taken unsigned.
    int Compare(const char* text) const;
    // -1, 0 or 1 with both sides in lower case.
    int CompareNoCase(const char* text) const;
    bool StartsWith(const char* prefix) const;
    int Find(const String& s, int start = 0) const;
    int Find(char c, int start = 0) const;
    int ReverseFind(const String& s, int start = 0x7FFFFFFF) const;
    int ReverseFind(char c, int start = 0x7FFFFFFF) const;
    // An empty s is never found.
    int FindNoCase(const String& s, int start = 0) const;
    int FindNoCase(char c, int start = 0) const;
    int Count(char c) const;
    String SubString(int start, int count) const;
    String Left(int count) const;
    String Right(int count) const;
    // 0 when the text does not begin with a number.
    int ToInt() const;
    float ToFloat() const;
    // True only for "true" in any letter case.
    bool ToBool() const;
    bool operator==(const char* text) const { return Compare(text) == 0; }
    // Inline, as keys are compared on every hash-table lookup.
    bool operator==(const String& other) const
    {
        return length == other.length && SameText(CStr(), other.CStr(), length);
    }
    bool EqualsNoCase(const char* text) const { return CompareNoCase(text) == 0; }
    bool operator<(const String& other) const { return Compare(other.CStr()) < 0; }
    int32_t Hash() const;

    // The heap behind every String's block, with the freed blocks its
    // allocator keeps for reuse given back, so that its figures are whole.
    static Heap& Pool();

private:
    bool IsInline() const { return capacity <= InlineCapacity; }
    // Eight characters at a time while eight remain, then one at a time.
    static bool SameText(const char* a, const char* b, uint32_t count)
    {
        for (; count >= 8; count -= 8, a += 8, b += 8) {
            uint64_t x, y;
            std::memcpy(&x, a, sizeof x);
            std::memcpy(&y, b, sizeof y);
            if (x != y)
                return false;
        }
        for (; count > 0; --count)
            if (*a++ != *b++)
                return false;
        return true;
    }
    char* Data() { return IsInline() ? storage.local : storage.block; }
    void SetLength(uint32_t newLength)
    {
        length = newLength;
        Data()[length] = '\0';
    }
    // Only growing leaves the object: most edits fit the block they have.
    void Reserve(uint32_t needed)
    {
        if (needed > capacity)
            Grow(needed);
    }
    // Moves to a block for needed characters, appending extra on the way.
    void Grow(uint32_t needed, const char* extra = "", uint32_t extraLength = 0);
    void Append(const char* text, uint32_t textLength);
    void AssignAnyText(const char* first, uint32_t count);
    // Whether text points into this String's own storage.
    bool Holds(const char* text) const;
    void Splice(uint32_t at, uint32_t removed, const char* text, uint32_t textLength);
    void BecomeEmpty()
    {
        storage.local[0] = '\0';
        length = 0;
        capacity = InlineCapacity;
    }
    void ReleaseBlock();
    void FormatList(const char* format, va_list arguments);
    int ReplaceWith(
        int (String::*find)(const String&, int) const, const String& what, const String& with, int start, bool all);

    // Every String's points at the same pool; a swap leaves it where it is.
    StringAllocator allocator;
    union {
        char local[InlineCapacity + 1];
        char* block;
    } storage;
    uint32_t length;
    uint32_t capacity;
};

String operator+(const String& a, const String& b);
