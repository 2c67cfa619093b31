// The relationships an arrangement met at one end and waits to meet at the other: where each
// waits in the pending list, and whether it was met inside a kept subtree. An open-addressed
// table of reused slots; emptying it is one count, whatever it held.
#pragma once

#include "Position.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CktRelationship;

class CktPendingRelationshipTable {
public:
    struct Slot {
        const CktRelationship* relationship = nullptr;
        POSITION position = nullptr;
        // A slot of an earlier filling reads as free.
        uint32_t filling = 0;
        // Met inside a kept subtree whose relationships the next layout may pass by.
        bool inKeptSubtree = false;
    };

    Slot* Find(const CktRelationship* relationship)
    {
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Hash(relationship) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.filling != m_filling)
                return nullptr;
            if (slot.relationship == relationship)
                return &slot;
        }
    }

    // For a relationship not in the table.
    Slot& Add(const CktRelationship* relationship)
    {
        if ((m_taken + 1) * 2 > m_slots.size())
            Grow();
        ++m_taken;
        return Place(relationship);
    }

    // Leaves a marker, so that the slots after it stay reachable.
    void Remove(Slot* slot) { slot->relationship = nullptr; }

    void Clear()
    {
        m_taken = 0;
        if (++m_filling == 0) {
            for (Slot& slot : m_slots)
                slot.filling = 0;
            m_filling = 1;
        }
    }

private:
    static size_t Hash(const CktRelationship* relationship)
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(relationship) >> 4) * 0x9E3779B97F4A7C15ull >> 16);
    }

    Slot& Place(const CktRelationship* relationship)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = Hash(relationship) & mask;
        while (m_slots[i].filling == m_filling)
            i = (i + 1) & mask;
        Slot& slot = m_slots[i];
        slot = Slot{relationship, nullptr, m_filling, false};
        return slot;
    }

    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        const uint32_t filling = m_filling;
        size_t kept = 0;
        for (const Slot& slot : old)
            kept += slot.filling == filling && slot.relationship != nullptr ? 1 : 0;
        // Mostly markers: the same size does.
        m_slots.assign(old.empty() ? 64 : kept * 4 > old.size() ? old.size() * 2 : old.size(), Slot{});
        m_filling = 1;
        m_taken = 0;
        for (const Slot& slot : old) {
            if (slot.filling == filling && slot.relationship != nullptr) {
                const Slot copy = slot;
                Slot& placed = Place(copy.relationship);
                placed.position = copy.position;
                placed.inKeptSubtree = copy.inKeptSubtree;
                ++m_taken;
            }
        }
    }

    std::vector<Slot> m_slots;
    uint32_t m_filling = 1;
    // Slots in use, the removed ones' markers counted.
    size_t m_taken = 0;
};
