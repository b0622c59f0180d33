/*
 * Matches a track name against a rule, gathers the characters the wildcards pass over, and
 * compares the gathered text exactly with the wanted name. Match walks rule and name together and
 * hands over to MatchStar at a star, which calls back into Match for the run and the rest of the
 * rule. Both write into one Capture that lives for a single call.
 */
#include "ModelFile/Animation/TrackNameRule.h"

#include <cstring>

namespace sinew {

namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsRun(char c)
{
    return c == '\0' || c == '*' || c == '?' || c == ';';
}

class Capture
{
public:
    bool Add(char c)
    {
        if (length_ >= MaximumRuleCapture)
            return false;
        text_[length_++] = c;
        return true;
    }
    bool AddRest(const char* name)
    {
        while (*name)
            if (!Add(*name++))
                return false;
        return true;
    }
    int32_t Mark() const { return length_; }
    void RollBack(int32_t mark) { length_ = mark; }
    bool Equals(const char* name)
    {
        // The array has one element more than the limit, so the terminator fits even at a length
        // of 511.
        text_[length_] = '\0';
        return std::strcmp(text_, name) == 0;
    }

private:
    char text_[MaximumRuleCapture + 1];
    int32_t length_ = 0;
};

bool Match(const char* rule, const char* name, Capture& capture);

// "*" and its literal run: try every place in the name where the run and the
// rest of the rule match, capturing what the star passes over.
bool MatchStar(const char* run, const char* name, Capture& capture)
{
    size_t runLength = 0;
    while (!EndsRun(run[runLength]))
        ++runLength;
    if (runLength == 0)
        return capture.AddRest(name);
    for (; *name; ++name) {
        if (std::strncmp(name, run, runLength) == 0) {
            const int32_t mark = capture.Mark();
            if (Match(run, name, capture))
                return true;
            // Drops what the failed attempt captured. With rule "*_L" and name "a_L_L" the first
            // "_L" leaves text over, so the star goes on and captures "a_L".
            capture.RollBack(mark);
        }
        if (!capture.Add(*name))
            return false;
    }
    return Match(run, name, capture);
}

bool Match(const char* rule, const char* name, Capture& capture)
{
    for (; *rule; ++rule) {
        if (*rule == '*')
            return MatchStar(rule + 1, name, capture);
        if (*rule == '?') {
            // At the end of the name nothing is captured and the rule goes on, so "Rig?" also
            // matches "Rig".
            if (*name && !capture.Add(*name++))
                return false;
            continue;
        }
        if (*name == '\0' || FoldAscii(*rule) != FoldAscii(*name))
            return false;
        ++name;
    }
    return *name == '\0';
}

} // namespace

bool RuleMapsNameToTrack(const char* rule, const char* trackName, const char* name)
{
    if (trackName == nullptr || name == nullptr)
        return false;
    Capture capture;
    const bool matched = rule ? Match(rule, trackName, capture) : capture.AddRest(trackName);
    return matched && capture.Equals(name);
}

} // namespace sinew
