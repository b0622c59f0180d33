/*
 * Implements a text type whose characters lie either in an inline buffer or in a block from a
 * string heap, with length and capacity kept beside them. Other text enters through Append, which
 * adds at the end, or Splice, which replaces a range; Append turns to Grow when the room runs out.
 * A source may be part of the string being changed, and Holds is how that is noticed. Positions
 * and counts from callers are signed and are mostly clipped to the text rather than refused, and
 * searches answer -1 for no match. Letter case means A to Z only.
 */
#include "Library/Core/Base/String.h"

#include "Library/Core/Base/Debug.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <emmintrin.h>
#include <string_view>

namespace {

unsigned char LowerCase(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

unsigned char UpperCase(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Both texts are NUL-terminated; stops at the first difference or the end.
int CompareLowered(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // Bytes are compared unsigned, so those above 127 sort after the ASCII letters, as they do
        // in strcmp.
        const int difference
            = LowerCase(static_cast<unsigned char>(a[i])) - LowerCase(static_cast<unsigned char>(b[i]));
        // With no difference, a NUL in a means that b ends here too, and the texts are equal.
        if (difference != 0 || a[i] == '\0')
            return Sign(difference);
    }
    return 0;
}

// Brings a caller's position or count into 0 to limit: with limit 10, -3 becomes 0 and 25 becomes
// 10.
uint32_t Clip(int value, uint32_t limit)
{
    return value < 0 ? 0 : std::min(static_cast<uint32_t>(value), limit);
}

int Position(size_t found)
{
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// A character as the hash feeds it: a signed byte, widened with its sign.
uint32_t HashCharacter(const char* text, uint32_t at)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[at])));
}

// The hash takes eight characters at a time as h * 33^8 + the sum of each
// character times 33 to the power of the characters after it in the block.
// Those eight products are made as 16-bit multiplies: each power is split
// into signed 16-bit halves, low + high * 2^16, which gives the same product
// modulo 2^32 as the plain one.
constexpr int HashBlock = 8;
constexpr uint32_t HashBlockPower = 33u * 33u * 33u * 33u * 33u * 33u * 33u * 33u;

constexpr uint32_t PowerOf33(int exponent)
{
    uint32_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 33u;
    return power;
}

// Entry k holds one half of 33^(7-k), the weight of character k in a block. The low half is
// signed, so when it comes out negative the high half is one larger: 33^3 = 35937 splits into
// -29599 and 1, and -29599 + 65536 is 35937 again.
constexpr std::array<int16_t, HashBlock> PowerHalves(bool high)
{
    std::array<int16_t, HashBlock> halves {};
    for (int k = 0; k < HashBlock; ++k) {
        const uint32_t power = PowerOf33(HashBlock - 1 - k);
        const auto low = static_cast<int16_t>(power & 0xFFFFu);
        halves[k] = high ? static_cast<int16_t>((power - static_cast<uint32_t>(static_cast<int32_t>(low))) >> 16) : low;
    }
    return halves;
}

constexpr std::array<int16_t, HashBlock> LowPowers = PowerHalves(false);
constexpr std::array<int16_t, HashBlock> HighPowers = PowerHalves(true);

// Reads eight bytes at text, so the caller must have that many left.
uint32_t HashBlockSum(const char* text)
{
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text));
    // Doubling each byte into a 16-bit lane and shifting right by 8 widens it with its sign: 0xE9
    // becomes 0xE9E9, then 0xFFE9, which is -23.
    const __m128i characters = _mm_srai_epi16(_mm_unpacklo_epi8(bytes, bytes), 8);
    // Each madd multiplies eight lanes and adds neighbours, leaving four 32-bit partial sums.
    const __m128i low = _mm_madd_epi16(characters, _mm_loadu_si128(reinterpret_cast<const __m128i*>(LowPowers.data())));
    const __m128i high
        = _mm_madd_epi16(characters, _mm_loadu_si128(reinterpret_cast<const __m128i*>(HighPowers.data())));
    __m128i sum = _mm_add_epi32(low, _mm_slli_epi32(high, 16));
    // Adds the two halves, then the two neighbours, so that the lowest lane holds the sum of all
    // four.
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
}

} // namespace

Heap& String::Pool()
{
    return StringAllocator::Pool();
}

String::String(const String& other)
    : String()
{
    Append(other.CStr(), other.length);
}

String::String(const char* text)
    : String()
{
    if (text != nullptr)
        Append(text, static_cast<uint32_t>(std::strlen(text)));
}

String::String(int value)
    : String()
{
    Format("%d", value);
}

String::String(float value)
    : String()
{
    Format("%1.2f", value);
}

String String::FromFormat(const char* format, ...)
{
    String text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatList(format, arguments);
    va_end(arguments);
    return text;
}

void String::ReleaseBlock()
{
    allocator.Free(storage.block);
}

String& String::operator=(const String& other)
{
    if (this != &other && !(*this == other))
        Splice(0, length, other.CStr(), other.length);
    return *this;
}

// The old text ends up in taken and goes away with it. When the two compare equal nothing moves,
// and other keeps its text.
String& String::operator=(String&& other) noexcept
{
    if (this != &other && !(*this == other)) {
        String taken(static_cast<String&&>(other));
        Swap(taken);
    }
    return *this;
}

String& String::operator=(const char* text)
{
    Assign(text, text != nullptr ? text + std::strlen(text) : text);
    return *this;
}

String& String::operator+=(const String& other)
{
    Append(other.CStr(), other.length);
    return *this;
}

String& String::operator+=(const char* text)
{
    if (text != nullptr)
        Append(text, static_cast<uint32_t>(std::strlen(text)));
    return *this;
}

void String::AssignAnyText(const char* first, uint32_t count)
{
    // A part of this very text cannot go the way below: Append would copy it to the start of the
    // buffer it is read from, where the ranges may overlap. Splice makes a copy first.
    if (count > 0 && Holds(first)) {
        Splice(0, length, first, count);
        return;
    }
    // A text from elsewhere replaces the old one outright: nothing of the old
    // text is copied, even when the block has to grow.
    length = 0;
    if (count > 0)
        Append(first, count);
    else
        SetLength(0);
}

void String::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatList(format, arguments);
    va_end(arguments);
}

void String::FormatList(const char* format, va_list arguments)
{
    // Formatted apart first: an argument may be this very text.
    char text[FormatBytes];
    // Longer results are cut to FormatBytes - 1 characters. The length is measured from the buffer
    // because vsnprintf returns the uncut one.
    std::vsnprintf(text, sizeof text, format, arguments);
    Splice(0, length, text, static_cast<uint32_t>(std::strlen(text)));
}

void String::Resize(int newLength, char fill)
{
    const uint32_t target = newLength < 0 ? 0 : static_cast<uint32_t>(newLength);
    if (target > length) {
        // Reserve may move the text, so Data is asked for only afterwards. Resizing "ab" to 5 with
        // '.' gives "ab...".
        Reserve(target);
        std::memset(Data() + length, fill, target - length);
    }
    SetLength(target);
}

void String::Clear()
{
    if (!IsInline())
        allocator.Free(storage.block);
    BecomeEmpty();
}

// A count past the end is cut: on 10 characters, Erase(7, 20) removes 3. A negative start counts
// as 0 and does not shorten the count.
void String::Erase(int start, int count)
{
    const uint32_t at = Clip(start, length);
    Splice(at, Clip(count, length - at), nullptr, 0);
}

void String::RemoveLeft(int n)
{
    Erase(0, n);
}

void String::RemoveRight(int n)
{
    SetLength(length - Clip(n, length));
}

char String::ToUpper(char c)
{
    return static_cast<char>(UpperCase(static_cast<unsigned char>(c)));
}

char String::ToLower(char c)
{
    return static_cast<char>(LowerCase(static_cast<unsigned char>(c)));
}

void String::MakeUpper()
{
    char* text = Data();
    for (uint32_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(UpperCase(static_cast<unsigned char>(text[i])));
}

void String::MakeLower()
{
    char* text = Data();
    for (uint32_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(LowerCase(static_cast<unsigned char>(text[i])));
}

void String::Trim()
{
    const std::string_view text(CStr(), length);
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) {
        SetLength(0);
        return;
    }
    // The end is cut first because that leaves first valid; erasing the left side would shift the
    // positions found. For "  ab " the length becomes 4, then two characters go from the front.
    SetLength(static_cast<uint32_t>(text.find_last_not_of(" \t\n") + 1));
    Erase(0, static_cast<int>(first));
}

int String::Replace(const String& what, const String& with, int start, bool all)
{
    return ReplaceWith(&String::Find, what, with, start, all);
}

int String::ReplaceNoCase(const String& what, const String& with, int start, bool all)
{
    return ReplaceWith(&String::FindNoCase, what, with, start, all);
}

// Returns the position after the replacement when one was asked for, and -1 when nothing more is
// found, which is also how a replacement of all matches ends.
int String::ReplaceWith(
    int (String::*find)(const String&, int) const, const String& what, const String& with, int start, bool all)
{
    // An empty text is found at each position, so replacing all of them would never finish.
    if (what.length == 0)
        return -1;
    for (;;) {
        const int found = (this->*find)(what, start);
        if (found < 0)
            return -1;
        Splice(static_cast<uint32_t>(found), what.length, with.CStr(), with.length);
        // Searching on behind the inserted text keeps a replacement from being replaced again: "a"
        // to "aa" turns "aba" into "aabaa".
        start = found + static_cast<int>(with.length);
        if (!all)
            return start;
    }
}

void String::Swap(String& other) noexcept
{
    std::swap(storage, other.storage);
    std::swap(length, other.length);
    std::swap(capacity, other.capacity);
}

int String::Compare(const char* text) const
{
    return Sign(std::strcmp(CStr(), text != nullptr ? text : ""));
}

int String::CompareNoCase(const char* text) const
{
    // The extra character takes in the terminator, so "ab" sorts before "abc" instead of counting
    // as equal.
    return CompareLowered(CStr(), text != nullptr ? text : "", static_cast<size_t>(length) + 1);
}

bool String::StartsWith(const char* prefix) const
{
    const size_t count = prefix != nullptr ? std::strlen(prefix) : 0;
    return count <= length && std::memcmp(CStr(), prefix, count) == 0;
}

// An empty s is found at start itself when that lies within the text, whereas FindNoCase answers
// -1 for it.
int String::Find(const String& s, int start) const
{
    if (start < 0)
        start = 0;
    return Position(std::string_view(CStr(), length).find(std::string_view(s.CStr(), s.length), start));
}

int String::Find(char c, int start) const
{
    if (start < 0)
        start = 0;
    return Position(std::string_view(CStr(), length).find(c, start));
}

int String::ReverseFind(const String& s, int start) const
{
    // Converted to an unsigned position, a negative start would become huge and search from the
    // end. Otherwise start is the last place a match may begin: "bc" in "abcabc" from 3 is found
    // at 1.
    if (start < 0)
        return -1;
    return Position(std::string_view(CStr(), length).rfind(std::string_view(s.CStr(), s.length), start));
}

int String::ReverseFind(char c, int start) const
{
    if (start < 0)
        return -1;
    return Position(std::string_view(CStr(), length).rfind(c, start));
}

int String::FindNoCase(const String& s, int start) const
{
    // Also keeps the unsigned length - s.length in the loop from wrapping when s is the longer
    // text.
    if (s.length == 0 || s.length > length)
        return -1;
    const char* text = CStr();
    const unsigned char first = LowerCase(static_cast<unsigned char>(s.CStr()[0]));
    for (uint32_t p = Clip(start, length); p <= length - s.length; ++p) {
        if (LowerCase(static_cast<unsigned char>(text[p])) == first
            && CompareLowered(text + p, s.CStr(), s.length) == 0)
            return static_cast<int>(p);
    }
    return -1;
}

int String::FindNoCase(char c, int start) const
{
    const char* text = CStr();
    const unsigned char wanted = LowerCase(static_cast<unsigned char>(c));
    for (uint32_t p = Clip(start, length); p < length; ++p) {
        if (LowerCase(static_cast<unsigned char>(text[p])) == wanted)
            return static_cast<int>(p);
    }
    return -1;
}

int String::Count(char c) const
{
    return static_cast<int>(std::count(CStr(), CStr() + length, c));
}

// Out-of-range arguments are clipped: SubString(4, 10) of "engine" is "ne".
String String::SubString(int start, int count) const
{
    const uint32_t at = Clip(start, length);
    String part;
    part.Append(CStr() + at, Clip(count, length - at));
    return part;
}

String String::Left(int count) const
{
    return SubString(0, count);
}

String String::Right(int count) const
{
    const uint32_t taken = Clip(count, length);
    return SubString(static_cast<int>(length - taken), static_cast<int>(taken));
}

int String::ToInt() const
{
    int value = 0;
    // Leading white space is skipped and trailing text ignored: "12px" gives 12, "px" gives 0.
    return std::sscanf(CStr(), "%d", &value) == 1 ? value : 0;
}

float String::ToFloat() const
{
    float value = 0.0f;
    return std::sscanf(CStr(), "%f", &value) == 1 ? value : 0.0f;
}

bool String::ToBool() const
{
    return EqualsNoCase("true");
}

int32_t String::Hash() const
{
    // There is no first character to feed twice here, so the starting value itself is the answer.
    if (length == 0)
        return 5381;
    const char* text = CStr();
    // The first character is fed twice, then h = h * 33 + c for each one;
    // keys are hashed on every lookup, so whole blocks go at once.
    uint32_t h = 5381u * 33u + HashCharacter(text, 0);
    uint32_t i = 0;
    // A text of 20 characters goes as two blocks and four single steps. The result equals feeding
    // them one by one, as both work modulo 2^32.
    for (; i + HashBlock <= length; i += HashBlock)
        h = h * HashBlockPower + HashBlockSum(text + i);
    for (; i < length; ++i)
        h = h * 33u + HashCharacter(text, i);
    return static_cast<int32_t>(h);
}

// Moves the text to storage for at least needed characters and appends extra; needed must cover
// length + extraLength.
void String::Grow(uint32_t needed, const char* extra, uint32_t extraLength)
{
    if (needed > MaxLength)
        Debug::Fatal("String: a text of %u characters is longer than any String can hold\n", needed);
    // Rounds up so that the block with its terminator is a multiple of 16 bytes, then takes one
    // and a half times the old capacity if that is clearly more, which keeps repeated appends
    // cheap. From capacity 100, a need of 101 rounds to 111 and then becomes 150.
    uint32_t grown = needed | 15u;
    if (grown / 3 < capacity / 2)
        grown = capacity + capacity / 2;
    grown = std::min(grown, MaxLength);
    // A block with free room beside it grows where it lies and spares the
    // copy; extra may not lie in it then, as the text may move.
    char* block = IsInline() || Holds(extra) ? nullptr : allocator.Expand(storage.block, grown + 1);
    char* old = nullptr;
    if (block == nullptr) {
        block = allocator.Allocate(grown + 1);
        std::memcpy(block, CStr(), length);
        old = IsInline() ? nullptr : storage.block;
    }
    // The old storage is given up only after extra is copied: it may lie in
    // it, inline buffer included.
    std::memcpy(block + length, extra, extraLength);
    block[length + extraLength] = '\0';
    if (old != nullptr)
        allocator.Free(old);
    storage.block = block;
    capacity = grown;
    length += extraLength;
}

void String::Append(const char* text, uint32_t textLength)
{
    if (textLength > capacity - length) {
        const uint64_t needed = static_cast<uint64_t>(length) + textLength;
        // The sum is made in 64 bits; one that is too long is passed as MaxLength + 1, enough to
        // trigger the Fatal in Grow.
        Grow(needed > MaxLength ? MaxLength + 1u : static_cast<uint32_t>(needed), text, textLength);
        return;
    }
    // Appending a part of this very text never overlaps: the copy lands
    // past its end.
    std::memcpy(Data() + length, text, textLength);
    SetLength(length + textLength);
}

bool String::Holds(const char* text) const
{
    const uintptr_t own = reinterpret_cast<uintptr_t>(CStr());
    const uintptr_t at = reinterpret_cast<uintptr_t>(text);
    // The upper end is included because a full text has its terminator at own + capacity.
    return at >= own && at <= own + capacity;
}

// Needs at + removed to be no more than length, or the unsigned tail wraps. For "abcdef" with 1
// character at 2 replaced by "XY", the tail "def" moves from 3 to 4 and the result is "abXYdef".
void String::Splice(uint32_t at, uint32_t removed, const char* text, uint32_t textLength)
{
    if (text != nullptr && Holds(text)) {
        // The new text is part of this one: copy it before this one moves.
        String source;
        source.Append(text, textLength);
        // source has storage of its own, so this second call does not come back here.
        Splice(at, removed, source.CStr(), textLength);
        return;
    }
    const uint32_t tail = length - at - removed;
    const uint64_t newLength = static_cast<uint64_t>(length) - removed + textLength;
    Reserve(newLength > MaxLength ? MaxLength + 1u : static_cast<uint32_t>(newLength));
    char* data = Data();
    // The tail moves before the new text is written, which could otherwise overwrite it; old and
    // new place may overlap, hence memmove.
    if (tail > 0)
        std::memmove(data + at + textLength, data + at + removed, tail);
    if (textLength > 0)
        std::memcpy(data + at, text, textLength);
    SetLength(static_cast<uint32_t>(newLength));
}

String operator+(const String& a, const String& b)
{
    String sum(a);
    sum += b;
    return sum;
}
