// The stand-ins a topic holds, one per place, kept in one word: while every stand-in held has
// a handle (a process-wide number of 12 bits given to each stand-in some topic holds), the word
// packs the five handles; once a stand-in is given none (4,095 held at once), the topic's word
// points to an array of its own instead. Holding a stand-in here does not count as holding it in
// the pool: the topic does that.
#pragma once

#include <cstddef>
#include <cstdint>

class CktDataModelValueProperty;

class CktTopicStandInSlots {
public:
    static constexpr unsigned PlaceCount = 5;
    static constexpr unsigned HandleBits = 12;
    static constexpr uint32_t HandleCount = uint32_t{1} << HandleBits;

    CktTopicStandInSlots() = default;
    ~CktTopicStandInSlots() { Clear(); }
    CktTopicStandInSlots(const CktTopicStandInSlots&) = delete;
    CktTopicStandInSlots& operator=(const CktTopicStandInSlots&) = delete;

    // The stand-in of the place, or null.
    CktDataModelValueProperty* Get(unsigned place) const
    {
        if ((m_word & ArrayTag) != 0)
            return reinterpret_cast<CktDataModelValueProperty* const*>(m_word & ~ArrayTag)[place];
        return s_standIns[(m_word >> Shift(place)) & HandleMask];
    }
    void Set(unsigned place, CktDataModelValueProperty* standIn);
    // Whether no place was ever set since the last clearing (packed, every place null).
    bool IsEmpty() const { return m_word == 0; }
    // Every place null, the array (if any) freed.
    void Clear();

    // Whether the places are packed in the word (else in an array of the topic's own).
    bool IsPacked() const { return (m_word & ArrayTag) == 0; }
    // Stand-ins that have a handle now.
    static size_t GetHandleCount();

private:
    static constexpr uint64_t ArrayTag = 1;
    static constexpr uint64_t HandleMask = HandleCount - 1;
    static constexpr unsigned Shift(unsigned place) { return 1 + HandleBits * place; }
    static_assert(1 + HandleBits * PlaceCount <= 64, "the handles fit in the word");

    // Gives the array the places' stand-ins and lets their handles go.
    void MoveToArray();

    // The stand-in of each handle in use; handle 0 is null.
    static CktDataModelValueProperty* s_standIns[HandleCount];

    uint64_t m_word = 0;
};
