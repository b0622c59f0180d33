/*
 * Checks how track groups and tracks are found by name or by wildcard rule, and how a group's
 * flags, placement and keys and a track's curves are read. The lookups run on a TrackGroupFixture,
 * a small group built in memory, and are judged by the index they write as well as by their return
 * value. Name comparison depends on one shared callback, which InstalledComparison sets before its
 * test and clears after it, so the other tests see the built-in comparison. Tests that expect a
 * refusal to be logged derive from SinewLogCapture.
 */
#include "tests/ModelFile/Support/CurveFixtures.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include "ModelFile/Animation/Animation.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/StringComparison.h"
#include "ModelFile/Format/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Transform tracks with the given names, every curve the identity.
struct TrackGroupFixture
{
    // Builds the storage first and the group last, because the group only points into the vectors.
    // Growing a vector afterwards, or copying the fixture, would leave the group with pointers to
    // the wrong storage.
    explicit TrackGroupFixture(std::vector<std::string> trackNames, int32_t flags = 0)
        : names(std::move(trackNames))
    {
        identity = BuildCurve(SinewCurveFormatDaIdentity, 0, 3, {}, {});
        // By reference, since each track keeps the pointer from c_str(); a copy of the name would
        // be gone after its turn of the loop.
        for (const std::string& name : names)
            tracks.push_back({ name.c_str(), 0, *identity, *identity, *identity });
        // A vector track has the same name and index as its transform track, so both kinds of
        // lookup can be checked against one list.
        for (const SinewTransformTrack& track : tracks)
            vectorTracks.push_back({ track.Name, 0, 3, *identity });
        // Fields that are not set below must read as zero or null.
        std::memset(&group, 0, sizeof group);
        group.Name = "horse";
        group.AccumulationFlags = flags;
        group.TransformTracks = { static_cast<int32_t>(tracks.size()), tracks.data() };
        group.VectorTracks = { static_cast<int32_t>(vectorTracks.size()), vectorTracks.data() };
    }

    // Returns the index the lookup wrote, whether or not it reported success. It starts at -2, so
    // an answer of -1 was really written and not just left over.
    int32_t Find(const char* name)
    {
        int32_t index = -2;
        return SinewFindTrackByName(&group, name, &index) ? index : index;
    }

    int32_t FindByRule(const char* name, const char* rule)
    {
        int32_t index = -2;
        const bool found = SinewFindTrackByRule(&group, name, rule, &index);
        // The return value and the index must agree: found means 0 or more.
        EXPECT_EQ(found, index >= 0);
        return index;
    }

    std::vector<std::string> names;
    CurvePtr identity;
    std::vector<SinewTransformTrack> tracks;
    std::vector<SinewVectorTrack> vectorTracks;
    SinewTrackGroup group;
};

} // namespace

TEST(TrackGroupLookup, ModelNamesMatchWithoutRegardToCase)
{
    TrackGroupFixture fixture({ "Head" });
    SinewTrackGroup* groups[1] = { &fixture.group };
    SinewAnimation animation = { "walk", 1.0f, 1 / 30.0f, 1.0f, { 1, groups } };
    int32_t index = -1;
    EXPECT_TRUE(SinewFindTrackGroupForModel(&animation, "Horse", &index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(SinewFindTrackGroupForModel(&animation, "Horse2", &index));
    // A failed group lookup writes the number of groups, here 1, while the track lookups write -1.
    // Callers cannot use the same test for both.
    EXPECT_EQ(index, 1);
}

class TrackGroupLookupLog : public SinewLogCapture
{
};

TEST_F(TrackGroupLookupLog, MissingAnimationOrGroupIsRefusedWithItsLogLine)
{
    TrackGroupFixture fixture({ "Head" });
    // The matching group comes after the missing one, so the lookup must give up at the gap and
    // not step over it. The index is then 2, the group count.
    SinewTrackGroup* groups[2] = { nullptr, &fixture.group };
    SinewAnimation animation = { "walk", 1.0f, 1 / 30.0f, 1.0f, { 2, groups } };
    int32_t index = -1;
    EXPECT_FALSE(SinewFindTrackGroupForModel(&animation, "Horse", &index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(Logged("Animation walk has a missing track group"));
    EXPECT_FALSE(SinewFindTrackGroupForModel(nullptr, "Horse", &index));
    EXPECT_TRUE(Logged("Animation is missing"));
}

TEST(TrackGroupLookup, TrackNamesMatchExactlySortedOrNot)
{
    // The names are in byte order, which the sorted flag promises. The same list without the flag
    // must give the same answers.
    const std::vector<std::string> sorted = { "Head", "Hip", "Leg_L", "Leg_R", "Neck", "Root", "Tail" };
    TrackGroupFixture bySearch(sorted, SinewTrackGroupTracksSorted);
    TrackGroupFixture byWalk(sorted);
    for (int32_t i = 0; i < static_cast<int32_t>(sorted.size()); ++i) {
        EXPECT_EQ(bySearch.Find(sorted[i].c_str()), i);
        EXPECT_EQ(byWalk.Find(sorted[i].c_str()), i);
    }
    // In turn: wrong case, the start of a name, a name with more after it, one before the first
    // entry, one past the last, and an empty name.
    for (const char* missing : { "hip", "Hi", "Hipster", "A", "Z", "" }) {
        EXPECT_EQ(bySearch.Find(missing), -1) << missing;
        EXPECT_EQ(byWalk.Find(missing), -1) << missing;
    }
    int32_t index = 0;
    // A null group is an ordinary miss, and the index is still written.
    EXPECT_FALSE(SinewFindTrackByName(nullptr, "Hip", &index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(SinewFindVectorTrackByName(&byWalk.group, "Neck", &index));
    EXPECT_EQ(index, 4);
}

namespace {

// Compares names without their "Rig " prefix and without regard to case, as
// an application with its own naming might; the order is that of the rest.
int32_t CompareWithoutRigPrefix(const char* a, const char* b)
{
    // Skips the four characters of the prefix, so "Rig TAIL" and "Tail" are compared as "TAIL" and
    // "Tail" and come out equal. A name without the prefix is compared whole.
    const auto rest = [](const char* name) { return std::strncmp(name, "Rig ", 4) == 0 ? name + 4 : name; };
    return strcasecmp(rest(a), rest(b));
}

class InstalledComparison : public ::testing::Test
{
protected:
    void SetUp() override { SinewSetStringComparisonCallback(CompareWithoutRigPrefix); }
    // The callback outlives the test, so leaving it in place would change the name lookups of
    // tests run later.
    void TearDown() override { SinewSetStringComparisonCallback(nullptr); }
};

} // namespace

// With a comparison installed its answer decides every name lookup but the
// rule lookups, which stay exact.
TEST_F(InstalledComparison, DecidesTheNameLookups)
{
    EXPECT_EQ(SinewGetStringComparisonCallback(), CompareWithoutRigPrefix);
    // Every name has the prefix, so the list is in order with or without it, and the sorted flag
    // holds under the installed comparison too.
    const std::vector<std::string> sorted = { "Rig Head", "Rig Hip", "Rig Neck", "Rig Tail" };
    TrackGroupFixture bySearch(sorted, SinewTrackGroupTracksSorted);
    TrackGroupFixture byWalk(sorted);
    for (TrackGroupFixture* fixture : { &bySearch, &byWalk }) {
        EXPECT_EQ(fixture->Find("hip"), 1);
        EXPECT_EQ(fixture->Find("Rig TAIL"), 3);
        EXPECT_EQ(fixture->Find("Rig Hips"), -1);
    }
    int32_t index = -2;
    EXPECT_TRUE(SinewFindVectorTrackByName(&byWalk.group, "neck", &index));
    EXPECT_EQ(index, 2);
    // The rule captures "Head". The installed comparison would accept "head" for it, but a rule
    // lookup wants the exact text.
    EXPECT_EQ(byWalk.FindByRule("head", "Rig *"), -1);
    EXPECT_EQ(byWalk.FindByRule("Head", "Rig *"), 0);

    SinewTrackGroup* groups[1] = { &byWalk.group };
    SinewAnimation animation = { "walk", 1.0f, 1 / 30.0f, 1.0f, { 1, groups } };
    EXPECT_TRUE(SinewFindTrackGroupForModel(&animation, "Rig HORSE", &index));
    EXPECT_EQ(index, 0);
}

TEST(TrackGroupLookup, RulesCaptureTheBoneName)
{
    // The longer "Rig HeadNub" stands before "Rig Head", so a match on the mere beginning of a
    // capture would give 0 where 1 is expected.
    TrackGroupFixture fixture({ "Rig HeadNub", "Rig Head", "Arm_R", "Spine" });
    // A star captures a run of characters, a question mark exactly one, and the captures joined
    // together must equal the bone's name. For "*e*" on "Spine" they are "Spin" and nothing, which
    // gives "Spin". The rule must cover the whole track name, and its literal letters match in
    // either case, as "rig *" shows. A null rule compares the track name itself.
    const struct
    {
        const char* Rule;
        const char* Name;
        int32_t Index;
    } cases[] = {
        { "Rig *", "Head", 1 },
        { "Rig *", "HeadNub", 0 },
        { "Rig ?ead", "H", 1 },
        { "*_L", "Arm", -1 },
        { "*_R", "Arm", 2 },
        { "*_L", "Arm_R", -1 },
        { nullptr, "Spine", 3 },
        { "rig *", "Head", 1 },
        { "Rig *Nub", "Head", 0 },
        { "*e*", "Spin", 3 },
        { "Sp?ne", "i", 3 },
        { "Rig ???d", "Hea", 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixture.FindByRule(c.Name, c.Rule), c.Index) << (c.Rule ? c.Rule : "(null)") << " / " << c.Name;
    int32_t index = 0;
    EXPECT_FALSE(SinewFindVectorTrackByRule(nullptr, "Head", "*", &index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(SinewFindVectorTrackByRule(&fixture.group, "Head", "Rig *", &index));
    EXPECT_EQ(index, 1);
}

TEST(TrackGroupLookup, OverlongCapturesFailTheMatch)
{
    // A capture of 511 characters still matches, while one of 600 makes the rule fail instead of
    // matching on a shortened name.
    const std::string fits(511, 'b');
    const std::string tooLong(600, 'b');
    TrackGroupFixture fixture({ "Rig " + fits, "Rig " + tooLong });
    EXPECT_EQ(fixture.FindByRule(fits.c_str(), "Rig *"), 0);
    EXPECT_EQ(fixture.FindByRule(tooLong.c_str(), "Rig *"), -1);
    EXPECT_EQ(fixture.FindByRule(tooLong.c_str(), "Rig *x"), -1);
    // Without a rule the whole track name is compared, and the "Rig " in front makes it differ.
    EXPECT_EQ(fixture.FindByRule(tooLong.c_str(), nullptr), -1);
}

TEST(TrackGroupFlags, LowHalfFlagsHighHalfSignedValue)
{
    TrackGroupFixture fixture({});
    SinewSetTrackGroupFlags(&fixture.group, SinewTrackGroupTracksSorted, -1);
    // The flag is 2 and fills the low 16 bits; -1 cut to 16 bits is 0xFFFF and fills the high
    // ones. Reading it back must extend the sign, or the second value would come out as 65535.
    EXPECT_EQ(static_cast<uint32_t>(fixture.group.AccumulationFlags), 0xFFFF0002u);
    int32_t flags = 0, second = 0;
    SinewGetTrackGroupFlags(&fixture.group, &flags, &second);
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(second, -1);
}

TEST(TrackGroupPlacement, InitialPlacementAsAMatrix)
{
    TrackGroupFixture fixture({});
    SinewTransform& placement = fixture.group.InitialPlacement;
    SinewMakeIdentityTransform(&placement);
    // The flags tell which parts of a transform differ from the identity, so the position is
    // marked along with being set.
    placement.Flags = SinewHasPosition;
    placement.Position[1] = 4.0f;
    float matrix[16];
    SinewGetTrackGroupInitialPlacement4x4(&fixture.group, matrix);
    // The translation is in elements 12 to 14, so the height of 4 lands in 13.
    EXPECT_EQ(matrix[13], 4.0f);
    EXPECT_EQ(matrix[0], 1.0f);
    EXPECT_EQ(matrix[15], 1.0f);
}

class VectorTrackKeys : public SinewLogCapture
{
};

TEST_F(VectorTrackKeys, KeyIsTheCrcOfTheBoneChainAndTrackName)
{
    SinewBone bones[3] = {};
    bones[0].Name = "Root";
    bones[0].ParentIndex = -1;
    bones[1].Name = "Arm";
    bones[1].ParentIndex = 0;
    bones[2].Name = "Loop";
    bones[2].ParentIndex = 2; // a damaged skeleton: its own parent
    SinewSkeleton skeleton = { "rig", { 3, bones }, 0 };
    // The hashed text is the bone's name, then its parents' up to the root, then the track's name,
    // with no separators or closing zero. For the arm that is "ArmRootPos", 10 characters.
    EXPECT_EQ(SinewVectorTrackKeyForBone(&skeleton, 0, "Pos"), SinewComputeCRC32("RootPos", 7));
    EXPECT_EQ(SinewVectorTrackKeyForBone(&skeleton, 1, "Pos"), SinewComputeCRC32("ArmRootPos", 10));
    // The walk must end at a bone that is its own parent, with the name taken once.
    EXPECT_EQ(SinewVectorTrackKeyForBone(&skeleton, 2, "Pos"), SinewComputeCRC32("LoopPos", 7));

    // Index 3 is one past the last bone. Refused input gives key 0 and a log line.
    EXPECT_EQ(SinewVectorTrackKeyForBone(&skeleton, 3, "Pos"), 0u);
    EXPECT_TRUE(Logged("BoneIndex 3 is out of range [0, 3]"));
    EXPECT_EQ(SinewVectorTrackKeyForBone(&skeleton, 0, nullptr), 0u);
    EXPECT_TRUE(Logged("TrackName is not allowed to be 0"));
}

TEST(TransformTracks, ClassifiedByTheirCurves)
{
    const CurvePtr identity = BuildCurve(SinewCurveFormatDaIdentity, 0, 3, {}, {});
    const CurvePtr constant = BuildCurve(SinewCurveFormatDaConstant32f, 0, 3, {}, { 1, 2, 3 });
    const CurvePtr animated = BuildCurve(SinewCurveFormatDaK16uC16u, 1, 3, { 0, 1 }, { 0, 0, 0, 1, 1, 1 });
    const CurvePtr keyframed = BuildCurve(SinewCurveFormatDaKeyframes32f, 0, 3, {}, { 0, 0, 0, 1, 1, 1 });

    const SinewTransformTrack constants = { "a", 0, *constant, *constant, *constant };
    // A track lists orientation, position and scale in that order. Here only the position moves,
    // and one such curve makes the whole track animated.
    const SinewTransformTrack oneAnimated = { "b", 0, *constant, *animated, *constant };
    const SinewTransformTrack identities = { "c", 0, *identity, *identity, *identity };
    const SinewTransformTrack withFrames = { "d", 0, *identity, *keyframed, *identity };
    EXPECT_FALSE(SinewTransformTrackIsAnimated(&constants));
    EXPECT_TRUE(SinewTransformTrackIsAnimated(&oneAnimated));
    EXPECT_TRUE(SinewTransformTrackIsIdentity(&identities));
    // A constant curve does not move, but it still holds a value, so it is not an identity.
    EXPECT_FALSE(SinewTransformTrackIsIdentity(&constants));
    EXPECT_TRUE(SinewTransformTrackHasKeyframedCurves(&withFrames));
    EXPECT_FALSE(SinewTransformTrackHasKeyframedCurves(&oneAnimated));
}

TEST(TransformTracks, InitialTransformMarksOnlyPartsThatDiffer)
{
    const CurvePtr position = BuildCurve(SinewCurveFormatD3Constant32f, 0, 3, {}, { 1, 2, 3 });
    // A constant quaternion of 0, 0, 0, 1 is no rotation. The orientation therefore stays unmarked
    // although it has a curve: the value decides, not the kind of curve.
    const CurvePtr still = BuildCurve(SinewCurveFormatD4Constant32f, 0, 4, {}, { 0, 0, 0, 1 });
    const CurvePtr identity = BuildCurve(SinewCurveFormatDaIdentity, 0, 9, {}, {});
    const SinewTransformTrack track = { "bone", 0, *still, *position, *identity };
    SinewTransform transform;
    SinewGetTrackInitialTransform(&track, &transform);
    EXPECT_EQ(transform.Flags, static_cast<uint32_t>(SinewHasPosition));
    EXPECT_EQ(transform.Position[2], 3.0f);
    // Unmarked parts are still filled in with identity values, so they can be read without looking
    // at the flags.
    EXPECT_EQ(transform.Orientation[3], 1.0f);
    EXPECT_EQ(transform.ScaleShear[1][1], 1.0f);
}
