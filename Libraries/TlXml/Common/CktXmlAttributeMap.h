// An ordered map of the attributes of an element, ordered by the name traits.
// A few attributes sit in one sorted array behind a single pointer (a position is a pair's
// address and stays valid until the map changes); past a few dozen the map becomes a tree, so
// that thousands of attributes on one element cost no more than their logarithm each.
// An entry may stand for its attribute without an attribute object (IsHeld): it holds the value
// itself, or points at the element's direct member that keeps the value. The element keeps such
// a value without an attribute object until something asks for the attribute itself.
#pragma once

#include "CRBMap.h"
#include "CktXmlNameElementTraits.h"

#include <cstddef>
#include <cstdint>

class CktXmlContext;
class CktXmlAttribute;
class CktXmlDirectAttributeBase;

class CktXmlAttributeMap {
public:
    using CPair = CRBMap<CktXmlName, CktXmlAttribute*, CktXmlNameElementTraits>::CPair;

    // The array holds at most this many pairs; one more makes a tree.
    static constexpr uint32_t MaximumArrayCount = 32;

    // The entry has no attribute object: IsHeldValue or IsHeldInMember.
    static bool IsHeld(const CktXmlAttribute* value) { return (reinterpret_cast<uintptr_t>(value) & (HeldTag | MemberTag)) != 0; }
    // A held value is kept in the entry shifted left by one with the low bit set.
    static bool IsHeldValue(const CktXmlAttribute* value) { return (reinterpret_cast<uintptr_t>(value) & HeldTag) != 0; }
    // The entry points at the direct member that keeps the value, with the second bit set.
    static bool IsHeldInMember(const CktXmlAttribute* value)
    {
        return (reinterpret_cast<uintptr_t>(value) & (HeldTag | MemberTag)) == MemberTag;
    }
    static CktXmlDirectAttributeBase* HeldMember(const CktXmlAttribute* value)
    {
        return reinterpret_cast<CktXmlDirectAttributeBase*>(reinterpret_cast<uintptr_t>(value) & ~MemberTag);
    }
    static CktXmlAttribute* MemberEntry(CktXmlDirectAttributeBase* member)
    {
        return reinterpret_cast<CktXmlAttribute*>(reinterpret_cast<uintptr_t>(member) | MemberTag);
    }
    static bool CanHold(uint64_t bits) { return (bits >> 63) == 0; }
    static uint64_t HeldBits(const CktXmlAttribute* value) { return reinterpret_cast<uintptr_t>(value) >> 1; }
    static CktXmlAttribute* HeldEntry(uint64_t bits) { return reinterpret_cast<CktXmlAttribute*>((bits << 1) | HeldTag); }

    CktXmlAttributeMap() = default;
    ~CktXmlAttributeMap() { RemoveAll(); }
    CktXmlAttributeMap(const CktXmlAttributeMap&) = delete;
    CktXmlAttributeMap& operator=(const CktXmlAttributeMap&) = delete;

    size_t GetCount() const;
    bool IsEmpty() const { return m_storage == 0 || (!IsTree() && GetBlock()->count == 0); }
    // The context of the first node held; null when empty.
    CktXmlContext* GetContext() const;

    POSITION GetHeadPosition() const
    {
        if (m_storage == 0 || IsTree())
            return GetTreeHeadPosition();
        return GetBlock()->count != 0 ? GetBlock()->Pairs() : nullptr;
    }
    POSITION GetTailPosition() const;
    const CPair* GetNext(POSITION& pos) const { return const_cast<CktXmlAttributeMap*>(this)->GetNext(pos); }
    CPair* GetNext(POSITION& pos)
    {
        if (IsTree() || pos == nullptr)
            return GetTreeNext(pos);
        CPair* pair = static_cast<CPair*>(pos);
        pos = pair + 1 != GetBlock()->End() ? pair + 1 : nullptr;
        return pair;
    }
    const CPair* GetPrev(POSITION& pos) const { return const_cast<CktXmlAttributeMap*>(this)->GetPrev(pos); }
    CPair* GetPrev(POSITION& pos);
    const CPair* GetAt(POSITION pos) const { return PairAt(pos); }
    CPair* GetAt(POSITION pos) { return PairAt(pos); }
    const CktXmlName& GetKeyAt(POSITION pos) const { return PairAt(pos)->m_key; }
    CktXmlAttribute* const& GetValueAt(POSITION pos) const { return PairAt(pos)->m_value; }
    CktXmlAttribute*& GetValueAt(POSITION pos) { return PairAt(pos)->m_value; }
    void SetValueAt(POSITION pos, CktXmlAttribute* value) { PairAt(pos)->m_value = value; }

    const CPair* Lookup(const CktXmlName& key) const { return const_cast<CktXmlAttributeMap*>(this)->Lookup(key); }
    CPair* Lookup(const CktXmlName& key);
    bool Lookup(const CktXmlName& key, CktXmlAttribute*& value) const;
    // Replaces the value of the key, or inserts it.
    POSITION SetAt(const CktXmlName& key, CktXmlAttribute* value);
    // The same, giving back the value the key held before (null when it held none).
    CktXmlAttribute* Exchange(const CktXmlName& key, CktXmlAttribute* value);
    // Room for this many pairs in all, when they fit the array (a reader knows how many come).
    void Reserve(size_t count);
    bool RemoveKey(const CktXmlName& key);
    void RemoveAt(POSITION pos);
    void RemoveAll();

private:
    // The pairs follow the header.
    struct Block {
        uint32_t count;
        uint32_t capacity;

        CPair* Pairs() { return reinterpret_cast<CPair*>(this + 1); }
        CPair* End() { return Pairs() + count; }
    };
    class Tree;
    static constexpr uintptr_t TreeTag = 1;
    static constexpr uintptr_t HeldTag = 1;
    static constexpr uintptr_t MemberTag = 2;

    static CPair* PairAt(POSITION pos);
    // The tree's (or an empty map's) part of the inline functions.
    POSITION GetTreeHeadPosition() const;
    CPair* GetTreeNext(POSITION& pos);
    bool IsTree() const { return (m_storage & TreeTag) != 0; }
    Block* GetBlock() const { return reinterpret_cast<Block*>(m_storage); }
    Tree* GetTree() const { return reinterpret_cast<Tree*>(m_storage & ~TreeTag); }
    // The first pair whose key is not before the key (the end when none).
    CPair* LowerBound(const CktXmlName& key) const;
    // SetAt and Exchange.
    POSITION Store(const CktXmlName& key, CktXmlAttribute* value, CktXmlAttribute*& replaced);
    void MakeTree();
    Block* Grow(uint32_t capacity);

    uintptr_t m_storage = 0;  // null, a Block, or a Tree tagged with TreeTag
};
