// Readers of the number lists in object-settings lines, and a name matcher.
//
// Numbers are separated by spaces only; every other character that is not
// part of a number (tabs included) is skipped, so "1\t2" reads as 12 and
// "5-3" as -53. A float takes "." or "," as its decimal separator and an
// exponent after "e" or "E". Both readers store at most expectedCount
// values, ignore the rest of a longer line and answer how many they stored.
// Outside data cannot make them slow or wrong-sized: mantissa digits beyond
// what a float can hold are dropped (keeping the magnitude), exponents are
// capped, floats beyond the float range are clamped to it and integers to
// the 32-bit range.
#pragma once

int ParseFloatList(const char* text, int expectedCount, float* values);
int ParseIntList(const char* text, int expectedCount, int* values);

// Whether the whole text matches the whole pattern: "*" matches any run of
// characters (also none), "?" exactly one, anything else itself, letter case
// counting. Time grows with the product of the lengths at worst, never more.
bool WildcardMatch(const char* pattern, const char* text);
// The same with letter case aside, as file names match on disk.
bool WildcardMatchNoCase(const char* pattern, const char* text);
