// Unit quaternions in three stored words: the largest component is left out
// and rebuilt from the other three, whose ranges are picked from a fixed
// table of scales and offsets. The top bits of the words carry the left-out
// index and its sign.
#include "ModelFile/Animation/CurveQuantisedKnots.h"

namespace sinew {

namespace {

// Converts curves of unit quaternions between plain floats and packed words of 16 or 8 bits.
// Encode fits a table range to each component over all knots, then quantises every knot against
// the chosen entries. Extract reverses this from the record; BindLane and ExtractLanes do so for
// four lanes, BindLane first, since it fills the scales and offsets that ExtractLanes reads. All
// of them depend on ScaleOffsetTableEntries, four bits per component for the whole curve, and on
// the words following the left-out component in wrapping order. ScaleOffsetSwizzle edits both
// without decoding to floats.
constexpr float Root2 = 1.4142135f;

// Entries 8 to 15 are entries 0 to 7 negated, so one bit flips a component's
// sign without touching its stored value.
constexpr ScaleOffset QuaternionScaleOffsetTable[16] = {
    { Root2, -Root2 / 2 },
    { Root2 / 2, -Root2 / 4 },
    { Root2 / 4, -3 * Root2 / 8 },
    { Root2 / 4, -Root2 / 8 },
    { Root2 / 4, Root2 / 8 },
    { Root2 / 8, -Root2 / 8 },
    { Root2 / 8, -Root2 / 16 },
    { Root2 / 8, 0.0f },
    { -Root2, Root2 / 2 },
    { -Root2 / 2, Root2 / 4 },
    { -Root2 / 4, 3 * Root2 / 8 },
    { -Root2 / 4, Root2 / 8 },
    { -Root2 / 4, -Root2 / 8 },
    { -Root2 / 8, Root2 / 8 },
    { -Root2 / 8, Root2 / 16 },
    { -Root2 / 8, -0.0f },
};

// One knot integer and three words make the four entries per knot. All knots come first, then all
// words: with 10 knots, the words of knot 2 start at entry 10 + 2 * 3 = 16.
template <typename Stored> struct Quaternion : KnotsControlsFormat<SinewCurveDataD4nQuaternion<Stored>, 4>
{
    using Base = KnotsControlsFormat<SinewCurveDataD4nQuaternion<Stored>, 4>;
    using Base::Data;
    using Base::KnotCount;
    using typename Base::Record;
    static constexpr uint32_t TopBit = sizeof(Stored) == 2 ? 0x8000u : 0x80u;
    static constexpr uint32_t ValueMask = TopBit - 1;
    // Maps the full value range 0 to ValueMask onto 0 to 1, so that a stored ValueMask decodes to
    // Offset + Scale of its table entry.
    static constexpr float Step = sizeof(Stored) == 2 ? 1.0f / 32767.0f : 1.0f / 127.0f;

    static int32_t Dimension(const SinewCurve2*) { return 4; }

    // The record's OneOverKnotScale is used as it is, without the expansion that TruncatedKnots
    // needs.
    static KnotSpan FindKnot(const SinewCurve2* curve, float time, int32_t hint)
    {
        const Record* data = Data(curve);
        return FindQuantisedKnot(data->KnotsControls.Items, KnotCount(curve), time, data->OneOverKnotScale, hint);
    }

    // Component 0 sits in the lowest four bits: for entries 0x0340, component 1 has entry 4 and
    // component 2 entry 3.
    static int32_t Entry(uint16_t entries, int32_t component) { return (entries >> (4 * component)) & 15; }

    // The three stored words of a control, unpacked by component index; the
    // left-out component's slot is unused.
    struct Unpacked
    {
        uint32_t Values[4];
        int32_t LeftOut;
        bool Negative;
    };

    // The words belong to the components after the left-out one, wrapping past 3. With component 2
    // left out, words 0, 1 and 2 hold components 3, 0 and 1. The index is split over two flags:
    // its 2 in the top bit of word 1, its 1 in that of word 2.
    static Unpacked Unpack(const Stored* words)
    {
        Unpacked control = {};
        control.LeftOut = static_cast<int32_t>(2 * ((words[1] & TopBit) != 0) + ((words[2] & TopBit) != 0));
        control.Negative = (words[0] & TopBit) != 0;
        for (int32_t n = 0; n < 3; ++n)
            control.Values[(control.LeftOut + 1 + n) & 3] = words[n] & ValueMask;
        return control;
    }

    // The inverse of Unpack. Values must already fit in ValueMask, since they are not masked here
    // and a stray top bit would read back as a flag. Each word is assigned before its flag is
    // added, so no flag of the old contents survives.
    static void Pack(const Unpacked& control, Stored* words)
    {
        for (int32_t n = 0; n < 3; ++n)
            words[n] = static_cast<Stored>(control.Values[(control.LeftOut + 1 + n) % 4]);
        if (control.Negative)
            words[0] = static_cast<Stored>(words[0] | TopBit);
        if (control.LeftOut & 2)
            words[1] = static_cast<Stored>(words[1] | TopBit);
        if (control.LeftOut & 1)
            words[2] = static_cast<Stored>(words[2] | TopBit);
    }

    static void Extract(
        const SinewCurve2* curve, int32_t first, int32_t count, float* knots, float* controls, const float*)
    {
        const Record* data = Data(curve);
        if (knots)
            DecodeKnots(data->KnotsControls.Items, first, count, data->OneOverKnotScale, knots);
        if (!controls)
            return;
        // The table entries hold for the whole curve, so they are looked up once, ahead of the
        // loop over the knots. Step is folded into the scale, leaving one multiplication and one
        // addition per value.
        float scales[4], offsets[4];
        for (int32_t c = 0; c < 4; ++c) {
            const ScaleOffset entry = QuaternionScaleOffsetTable[Entry(data->ScaleOffsetTableEntries, c)];
            scales[c] = entry.Scale * Step;
            offsets[c] = entry.Offset;
        }
        const Stored* words = data->KnotsControls.Items + KnotCount(curve) + first * 3;
        for (int32_t k = 0; k < count; ++k) {
            // The words unpacked in place, in the order Unpack gives them.
            const Stored* control = words + k * 3;
            const int32_t leftOutIndex
                = static_cast<int32_t>(2 * ((control[1] & TopBit) != 0) + ((control[2] & TopBit) != 0));
            float* q = controls + k * 4;
            float sumOfSquares = 0.0f;
            // The sum runs in word order, not component order. ExtractLanes adds in the same
            // order, because float addition depends on it and the two would otherwise round
            // differently.
            for (int32_t n = 0; n < 3; ++n) {
                const int32_t c = (leftOutIndex + 1 + n) & 3;
                q[c] = static_cast<float>(control[n] & ValueMask) * scales[c] + offsets[c];
                sumOfSquares += q[c] * q[c];
            }
            // Only damaged words can push the sum past 1: the left-out component
            // is the largest, so the others hold at most three quarters.
            const float leftOut = std::sqrt(std::max(1.0f - sumOfSquares, 0.0f));
            // The square root loses the sign, so it comes from the top bit of word 0.
            q[leftOutIndex] = (control[0] & TopBit) != 0 ? -leftOut : leftOut;
        }
    }

    // Scales get the same Step factor as in Extract, so ExtractLanes can apply them to the raw
    // integers. Each lane may come from a curve with other table entries, hence one scale and
    // offset per component and lane.
    static void BindLane(const SinewCurve2* curve, int32_t lane, KnotLanes& lanes)
    {
        const Record* data = Data(curve);
        const Stored* stored = data->KnotsControls.Items;
        BindKnotsOfLane(lanes, lane, stored, stored + KnotCount(curve), 1.0f / data->OneOverKnotScale);
        for (int32_t c = 0; c < 4; ++c) {
            const ScaleOffset entry = QuaternionScaleOffsetTable[Entry(data->ScaleOffsetTableEntries, c)];
            lanes.Scales[c][lane] = entry.Scale * Step;
            lanes.Offsets[c][lane] = entry.Offset;
        }
    }

    // Extract's arithmetic over four lanes, each with its own left-out
    // component: word n holds component (left out + 1 + n) & 3, so that
    // masks of the left-out index pick each component's word and, in word
    // order as Extract adds them, the squares of the words' values.
    static void ExtractLanes(const KnotLanes& lanes, const int32_t* index, uint32_t laneBits, int32_t, Lanes* knot,
        Lanes* key, Lanes* controls)
    {
        const LaneResults results = KnotAndKeyLanes<Stored>(lanes, index, laneBits, knot, key);
        if (!controls)
            return;
        const LaneRows<Stored> rows(lanes.Controls, index, 3, laneBits);
        const LaneIntegers words[3] = { rows.Integers(0), rows.Integers(1), rows.Integers(2) };
        const int32_t topBit = TopBit, valueMask = ValueMask;
        // A true lane comparison is a mask of all ones, so the & with 2 or 1 leaves just that bit
        // of the index.
        const LaneIntegers leftOutIndex = (((words[1] & topBit) != 0) & 2) | (((words[2] & topBit) != 0) & 1);
        LaneMask leftOutIs[4];
        for (int32_t c = 0; c < 4; ++c)
            leftOutIs[c] = leftOutIndex == c;
        // Word n holds component c where the left-out index is (c - 1 - n) & 3.
        const auto holding = [&](int32_t c, int32_t n) { return leftOutIs[(c + 3 - n) & 3]; };
        // The component a lane leaves out matches none of the three masks, so its word is 0 and
        // its q is just the offset. That value does no harm: no word claims its square below, and
        // the final Select replaces it.
        Lanes q[4], squares[4];
        for (int32_t c = 0; c < 4; ++c) {
            const LaneIntegers word
                = (holding(c, 0) & words[0]) | (holding(c, 1) & words[1]) | (holding(c, 2) & words[2]);
            q[c] = __builtin_convertvector(word & valueMask, Lanes) * lanes.Scales[c] + lanes.Offsets[c];
            squares[c] = q[c] * q[c];
        }
        Lanes sumOfSquares = {};
        for (int32_t n = 0; n < 3; ++n) {
            // For each lane exactly one component holds word n, so or-ing the masked bit patterns
            // picks that component's square. The integer form is needed because the masks work on
            // bits.
            LaneIntegers square = {};
            for (int32_t c = 0; c < 4; ++c)
                square |= holding(c, n) & BitsOf(squares[c]);
            sumOfSquares += FloatsOf(square);
        }
        const Lanes rest = 1.0f - sumOfSquares;
        // Clamps negative rests to 0 before the root, as std::max does in Extract.
        const Lanes leftOut = SquareRoot(Select(rest < 0.0f, Lanes {}, rest));
        const Lanes signedLeftOut = Select((words[0] & topBit) != 0, -leftOut, leftOut);
        for (int32_t c = 0; c < 4; ++c)
            results.Keep(&controls[c], Select(leftOutIs[c], signedLeftOut, q[c]));
    }

    // The highest table entry whose range holds [minimum, maximum].
    static int32_t ChooseEntry(float minimum, float maximum)
    {
        // Ranges never widen as the entry number rises, so the first hit from the top has the
        // finest step. For -0.1 to 0.1, entry 6 (about -0.088 to 0.088) is too narrow and entry 3
        // (about -0.177 to 0.177) is taken. The negated entries 8 to 15 are not tried; they arise
        // through ScaleOffsetSwizzle.
        for (int32_t entry = 7; entry >= 0; --entry) {
            const ScaleOffset range = QuaternionScaleOffsetTable[entry];
            if (range.Offset <= minimum && maximum <= range.Offset + range.Scale)
                return entry;
        }
        // Entry 0 is the widest, about -0.707 to 0.707. A component that is not the largest of a
        // unit quaternion cannot exceed that, so only rounding at the limits should lead here for
        // finite input.
        return 0;
    }

    // A quaternion of almost no length has no usable direction and becomes 0, 0, 0, 1, which also
    // avoids dividing by zero.
    static void Normalise(const float* from, float* to)
    {
        const float length = std::sqrt(from[0] * from[0] + from[1] * from[1] + from[2] * from[2] + from[3] * from[3]);
        if (length <= 0.00001f) {
            to[0] = to[1] = to[2] = 0.0f;
            to[3] = 1.0f;
            return;
        }
        for (int32_t c = 0; c < 4; ++c)
            to[c] = from[c] / length;
    }

    // On a tie the lowest index wins, so 0.5, 0.5, 0.5, 0.5 leaves out component 0.
    static int32_t LargestComponent(const float* q)
    {
        int32_t largest = 0;
        for (int32_t c = 1; c < 4; ++c)
            if (std::fabs(q[c]) > std::fabs(q[largest]))
                largest = c;
        return largest;
    }

    // Works in two passes, because the table entries must cover every knot before any word can be
    // quantised. The record must already be laid out for knotCount. If the knot scale cannot be
    // computed, nothing has been written yet.
    static bool Encode(SinewCurve2* curve, int32_t knotCount, int32_t, const float* knots, const float* controls)
    {
        Record* data = CurveRecord<Record>(curve);
        float oneOverKnotScale;
        if (!ComputeOneOverKnotScale(knotCount, knots, QuantisedMaximum<Stored>(), &oneOverKnotScale))
            return false;
        data->OneOverKnotScale = oneOverKnotScale;
        EncodeKnots(knots, knotCount, oneOverKnotScale, data->KnotsControls.Items);

        // The starting bounds lie outside what a unit quaternion can reach, so the first stored
        // value replaces both. A component left out at every knot keeps minimum above maximum,
        // which marks it as never stored below.
        float minimum[4] = { 2.0f, 2.0f, 2.0f, 2.0f };
        float maximum[4] = { -2.0f, -2.0f, -2.0f, -2.0f };
        for (int32_t k = 0; k < knotCount; ++k) {
            float q[4];
            Normalise(controls + k * 4, q);
            const int32_t leftOut = LargestComponent(q);
            for (int32_t c = 0; c < 4; ++c) {
                // The left-out component must not widen its range, since it is rebuilt and not
                // read from the table range.
                if (c == leftOut)
                    continue;
                minimum[c] = std::min(minimum[c], q[c]);
                maximum[c] = std::max(maximum[c], q[c]);
            }
        }
        uint16_t entries = 0;
        for (int32_t c = 0; c < 4; ++c) {
            const bool everStored = minimum[c] <= maximum[c];
            entries
                = static_cast<uint16_t>(entries | ((everStored ? ChooseEntry(minimum[c], maximum[c]) : 0) << (4 * c)));
        }
        data->ScaleOffsetTableEntries = entries;

        Stored* words = data->KnotsControls.Items + knotCount;
        for (int32_t k = 0; k < knotCount; ++k) {
            // Must repeat the first pass exactly: if another component were left out here, a
            // stored one could fall outside the range chosen for it.
            float q[4];
            Normalise(controls + k * 4, q);
            Unpacked control = {};
            control.LeftOut = LargestComponent(q);
            control.Negative = q[control.LeftOut] < 0.0f;
            for (int32_t c = 0; c < 4; ++c) {
                const ScaleOffset entry = QuaternionScaleOffsetTable[Entry(entries, c)];
                // Solves the decoding formula for the stored integer. With 8-bit words and entry
                // 3, a component of 0.1 gives (0.1 + 0.1768) / (0.3536 / 127), about 99.4, before
                // rounding. The left-out slot is computed as well, but Pack does not read it.
                control.Values[c]
                    = RoundQuantised((q[c] - entry.Offset) / (entry.Scale * Step), static_cast<float>(ValueMask));
            }
            Pack(control, words + k * 3);
        }
        return true;
    }

    // Only permutations and sign changes can be expressed without decoding:
    // offsets and the magnitudes of the scales are not used.
    static void ScaleOffsetSwizzle(
        SinewCurve2* curve, int32_t dimension, const float* scales, const float*, const int32_t* swizzle)
    {
        if (dimension != 4)
            return;
        Record* data = CurveRecord<Record>(curve);
        const uint16_t oldEntries = data->ScaleOffsetTableEntries;
        uint16_t entries = 0;
        for (int32_t c = 0; c < 4; ++c) {
            // Flipping bit 3 swaps an entry with its negated twin, which changes the component's
            // sign at all knots at once; a second negative scale flips it back.
            const int32_t entry = Entry(oldEntries, swizzle[c]) ^ (scales[c] < 0.0f ? 8 : 0);
            entries = static_cast<uint16_t>(entries | (entry << (4 * c)));
        }
        data->ScaleOffsetTableEntries = entries;

        const int32_t knotCount = KnotCount(curve);
        Stored* words = data->KnotsControls.Items + knotCount;
        for (int32_t k = 0; k < knotCount; ++k) {
            const Unpacked old = Unpack(words + k * 3);
            Unpacked control = old;
            for (int32_t c = 0; c < 4; ++c)
                control.Values[c] = old.Values[swizzle[c]];
            // Finds where the left-out component went: with swizzle 1, 0, 2, 3 and component 0
            // left out, the new index is 1. Pack then reorders the words, because their places are
            // counted from the left-out component.
            const int32_t* moved = std::find(swizzle, swizzle + 4, old.LeftOut);
            control.LeftOut = moved != swizzle + 4 ? static_cast<int32_t>(moved - swizzle) : old.LeftOut;
            // The left-out component has no table entry in use for its knot, so its sign change
            // goes into the knot's own flag. The scale is read at the new position, as for the
            // table entries.
            control.Negative = old.Negative != (scales[control.LeftOut] < 0.0f);
            Pack(control, words + k * 3);
        }
    }
};

} // namespace

// Both knots and words are 16-bit here, leaving 15 bits for each value beside its flag.
const CurveFormat D4nK16uC15uFormat
    = MakeCurveFormat<Quaternion<uint16_t>>(SinewCurveDataD4nK16uC15uType, "D4nK16uC15u");
// The same code with bytes: 7 value bits, so each range is divided into 127 steps.
const CurveFormat D4nK8uC7uFormat = MakeCurveFormat<Quaternion<uint8_t>>(SinewCurveDataD4nK8uC7uType, "D4nK8uC7u");

} // namespace sinew
