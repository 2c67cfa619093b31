// The predicates of an inclusive range [from, to] of topic text positions (UTF-16 units),
// shared by formatting runs and ignore-spelling ranges. All comparisons are unsigned.
#pragma once

#include <cstdint>

// Pure comparisons on the bounds of two ranges: the range being asked about comes first as from
// and to, and the one it is held against follows as a and b. The order matters, because several
// answers change when the pairs are swapped. The macro below turns these functions into members of
// a range class by passing its GetFrom and GetTo as the first pair, so they keep no state and read
// the bounds afresh on each call. Except for IsValid, they take it for granted that both pairs are
// in ascending order and do not check it.
struct CktTextRangePredicates {
    // A range of one unit has from equal to to, so an inclusive pair has no form for an empty
    // range. Computing to as start + length - 1 with start and length 0 wraps to 4294967295, and
    // the pair still passes here; a zero length has to be handled before the subtraction.
    static bool IsValid(uint32_t from, uint32_t to) { return from <= to; }
    static bool IsEqualTo(uint32_t from, uint32_t to, uint32_t a, uint32_t b) { return from == a && to == b; }
    // [from, to] lies inside [a, b].
    static bool IsCoveredBy(uint32_t from, uint32_t to, uint32_t a, uint32_t b) { return from >= a && to <= b; }
    // [from, to] contains [a, b].
    static bool IsCovering(uint32_t from, uint32_t to, uint32_t a, uint32_t b) { return from <= a && to >= b; }
    // Starts before a and reaches it.
    static bool IsOverlappingWithFromLeft(uint32_t from, uint32_t to, uint32_t a, uint32_t) { return from < a && a <= to; }
    // Reaches b and goes beyond it.
    static bool IsOverlappingWithFromRight(uint32_t from, uint32_t to, uint32_t, uint32_t b) { return from <= b && b < to; }
    // Both ends count: [3, 5] contains 3 and 5 but not 6, so of the neighbours [0, 4] and [5, 9]
    // only the second contains 5. A reversed pair contains no position.
    static bool Contains(uint32_t from, uint32_t to, uint32_t position) { return from <= position && position <= to; }
    // Contains a or b (misses a range strictly inside [a, b]).
    static bool IsOverlappingWith(uint32_t from, uint32_t to, uint32_t a, uint32_t b)
    {
        // Only the ends of [a, b] are tried, so the answer depends on which range asks: [0, 9]
        // against [4, 6] is true, [4, 6] against [0, 9] is false.
        return Contains(from, to, a) || Contains(from, to, b);
    }
    // Contains a or b, or lies inside [a, b].
    static bool IsTouching(uint32_t from, uint32_t to, uint32_t a, uint32_t b)
    {
        // The second test adds the case the first one misses: [4, 6] holds neither 0 nor 9 but
        // lies inside [0, 9]. Ranges that are merely adjacent do not touch: [0, 4] against [5, 9]
        // fails both tests, as a shared unit is needed.
        return IsOverlappingWith(from, to, a, b) || IsCoveredBy(from, to, a, b);
    }
    // Two ordered ranges are apart only when one starts after the other ends, so these two
    // comparisons give the same answer as IsTouching. With a reversed pair they can differ: for
    // [2, 5] against a = 4, b = 1 this is false, while IsTouching is true because 4 is contained.
    static bool IsIntersecting(uint32_t from, uint32_t to, uint32_t a, uint32_t b) { return from <= b && to >= a; }
};

// The predicate members of a class with GetFrom and GetTo, over CktTextRangePredicates.
#define DECLARE_TEXT_RANGE_PREDICATES(ClassName)                                                                          \
public:                                                                                                                   \
    bool IsValid() const { return CktTextRangePredicates::IsValid(GetFrom(), GetTo()); }                                  \
    bool IsEqualTo(uint32_t a, uint32_t b) const { return CktTextRangePredicates::IsEqualTo(GetFrom(), GetTo(), a, b); }  \
    bool IsCoveredBy(uint32_t a, uint32_t b) const { return CktTextRangePredicates::IsCoveredBy(GetFrom(), GetTo(), a, b); } \
    bool IsCovering(uint32_t a, uint32_t b) const { return CktTextRangePredicates::IsCovering(GetFrom(), GetTo(), a, b); }   \
    bool IsOverlappingWithFromLeft(uint32_t a, uint32_t b) const                                                          \
    {                                                                                                                     \
        return CktTextRangePredicates::IsOverlappingWithFromLeft(GetFrom(), GetTo(), a, b);                               \
    }                                                                                                                     \
    bool IsOverlappingWithFromRight(uint32_t a, uint32_t b) const                                                         \
    {                                                                                                                     \
        return CktTextRangePredicates::IsOverlappingWithFromRight(GetFrom(), GetTo(), a, b);                              \
    }                                                                                                                     \
    bool IsOverlappingWith(uint32_t a, uint32_t b) const                                                                  \
    {                                                                                                                     \
        return CktTextRangePredicates::IsOverlappingWith(GetFrom(), GetTo(), a, b);                                       \
    }                                                                                                                     \
    bool IsOverlappingWith(uint32_t position) const { return CktTextRangePredicates::Contains(GetFrom(), GetTo(), position); } \
    bool IsOverlappingWith(const ClassName* other) const                                                                  \
    {                                                                                                                     \
        return IsOverlappingWith(other->GetFrom()) || IsOverlappingWith(other->GetTo());                                  \
    }                                                                                                                     \
    bool IsTouching(uint32_t a, uint32_t b) const { return CktTextRangePredicates::IsTouching(GetFrom(), GetTo(), a, b); }     \
    bool IsGreaterThan(uint32_t, uint32_t b) const { return GetFrom() > b; }                                              \
    bool IsGreaterThan(uint32_t position) const { return GetFrom() > position; }                                          \
    bool IsGreaterThan(const ClassName* other) const { return GetFrom() > other->GetTo(); }
