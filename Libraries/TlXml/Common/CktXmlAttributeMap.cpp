/*
 * Stores an element's attributes in name order behind one tagged word: zero when empty, the
 * address of a sorted array block, or a tree's address with the low bit set. Insertions go through
 * Store, which finds the place with LowerBound, enlarges the block with Grow and turns to MakeTree
 * when a new key meets a full array. The functions test the tag before they touch the storage,
 * since a block and a tree are read differently. The map manages only its entries; removing or
 * replacing one does not delete the attribute.
 */
#include "CktXmlAttributeMap.h"

#include "CktXmlAttribute.h"
#include "TlSmallBlockAllocator.h"

#include <cstring>
#include <new>



class CktXmlAttributeMap::Tree : public CRBMap<CktXmlName, CktXmlAttribute*, CktXmlNameElementTraits> {
public:
    Tree() : CRBMap(MaximumArrayCount) {}
};

namespace CktXmlAttributeMapDetail {

// A pair made in place in the array.
struct Slot : CktXmlAttributeMap::CPair {
    Slot(const CktXmlName& key, CktXmlAttribute* value) : CPair(key, value) {}
};

// Slot may add no fields: the array is indexed and moved in steps of CPair.
static_assert(sizeof(Slot) == sizeof(CktXmlAttributeMap::CPair));
// The pairs start right after the 8-byte block header, so a stricter alignment would not be met
// there.
static_assert(alignof(CktXmlAttributeMap::CPair) <= 8);

// Capacities that fill the small cells: 1, 2, 3, 4, then half as much again.
uint32_t NextCapacity(uint32_t capacity)
{
    // From 4 the capacities run 6, 9, 13, 19, 28; the next would be 42 and is cut to 32.
    const uint32_t next = capacity < 4 ? capacity + 1 : capacity + capacity / 2;
    return next < CktXmlAttributeMap::MaximumArrayCount ? next : CktXmlAttributeMap::MaximumArrayCount;
}

}  // namespace CktXmlAttributeMapDetail



CktXmlAttributeMap::CPair* CktXmlAttributeMap::PairAt(POSITION pos)
{
    if (pos == nullptr)
        AtlThrow(AtlResult::InvalidArgument);
    return static_cast<CPair*>(pos);
}

size_t CktXmlAttributeMap::GetCount() const
{
    if (m_storage == 0)
        return 0;
    return IsTree() ? GetTree()->GetCount() : GetBlock()->count;
}

CktXmlContext* CktXmlAttributeMap::GetContext() const
{
    // Held entries are tagged values, not attribute objects, and must not be dereferenced. A map
    // holding nothing else therefore gives null too.
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const CktXmlAttribute* attribute = GetNext(position)->m_value;
        if (!IsHeld(attribute))
            return attribute->GetContext();
    }
    return nullptr;
}

POSITION CktXmlAttributeMap::GetTreeHeadPosition() const
{
    return m_storage != 0 ? GetTree()->GetHeadPosition() : nullptr;
}

POSITION CktXmlAttributeMap::GetTailPosition() const
{
    if (IsEmpty())
        return nullptr;
    return IsTree() ? GetTree()->GetTailPosition() : GetBlock()->End() - 1;
}

CktXmlAttributeMap::CPair* CktXmlAttributeMap::GetTreeNext(POSITION& pos)
{
    // The inline GetNext also sends a null position here in array mode, so this test must come
    // before GetTree.
    if (pos == nullptr)
        AtlThrow(AtlResult::InvalidArgument);
    return GetTree()->GetNext(pos);
}

CktXmlAttributeMap::CPair* CktXmlAttributeMap::GetPrev(POSITION& pos)
{
    if (IsTree())
        return GetTree()->GetPrev(pos);
    CPair* pair = PairAt(pos);
    pos = pair != GetBlock()->Pairs() ? pair - 1 : nullptr;
    return pair;
}

CktXmlAttributeMap::CPair* CktXmlAttributeMap::LowerBound(const CktXmlName& key) const
{
    // Needs an array block: neither an empty map nor a tree may get here.
    Block* block = GetBlock();
    CPair* first = block->Pairs();
    size_t count = block->count;
    // Attributes mostly come in name order: the last pair first.
    if (count != 0 && CktXmlNameElementTraits::CompareElementsOrdered(first[count - 1].m_key, key) < 0)
        return first + count;
    // Pairs before first sort before the key, and those from first + count on do not. With 5 pairs
    // half is 2: if pair 2 sorts before the key, the search goes on with the 2 pairs from index 3,
    // otherwise with the first 2.
    while (count > 0) {
        const size_t half = count / 2;
        if (CktXmlNameElementTraits::CompareElementsOrdered(first[half].m_key, key) < 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

CktXmlAttributeMap::CPair* CktXmlAttributeMap::Lookup(const CktXmlName& key)
{
    if (m_storage == 0)
        return nullptr;
    if (IsTree())
        return GetTree()->Lookup(key);
    CPair* pair = LowerBound(key);
    // The lower bound may be the end, which must not be read, or a pair with a later key, hence
    // both tests.
    return pair != GetBlock()->End() && pair->m_key == key ? pair : nullptr;
}

bool CktXmlAttributeMap::Lookup(const CktXmlName& key, CktXmlAttribute*& value) const
{
    const CPair* pair = Lookup(key);
    if (pair == nullptr)
        return false;
    value = pair->m_value;
    return true;
}

void CktXmlAttributeMap::MakeTree()
{
    Block* block = GetBlock();
    Tree* tree = new Tree;
    for (CPair* pair = block->Pairs(); pair != block->End(); ++pair)
        tree->SetAt(pair->m_key, pair->m_value);
    TlSmallBlockAllocator::Free(block);
    // The tree's address leaves the low bit free, and GetTree masks the tag off again.
    m_storage = reinterpret_cast<uintptr_t>(tree) | TreeTag;
}

// Inlined into both callers: the replaced value stays in a register.
[[gnu::always_inline]] inline POSITION CktXmlAttributeMap::Store(const CktXmlName& key, CktXmlAttribute* value, CktXmlAttribute*& replaced)
{
    if (m_storage != 0 && IsTree()) {
        // Looked up first because SetAt overwrites the old value. When the key is new, replaced
        // keeps the null its callers put there.
        if (const CPair* pair = GetTree()->Lookup(key))
            replaced = pair->m_value;
        return GetTree()->SetAt(key, value);
    }
    Block* block = GetBlock();
    size_t index = 0;
    if (block != nullptr) {
        CPair* pair = LowerBound(key);
        if (pair != block->End() && pair->m_key == key) {
            replaced = pair->m_value;
            pair->m_value = value;
            return pair;
        }
        // Only a new key reaches this point, so replacing a value in a full array of 32 keeps the
        // array. The pair found above died with the block, so the tree finds the place itself.
        if (block->count == MaximumArrayCount) {
            MakeTree();
            return GetTree()->SetAt(key, value);
        }
        // Kept as an index because Grow moves the pairs to another address.
        index = static_cast<size_t>(pair - block->Pairs());
    }
    if (block == nullptr || block->count == block->capacity)
        block = Grow(block == nullptr ? 1 : CktXmlAttributeMapDetail::NextCapacity(block->capacity));
    CPair* slot = block->Pairs() + index;
    // Opens a gap: with 5 pairs and index 2, pairs 2 to 4 move to 3 to 5. The ranges overlap, so
    // memcpy would not do.
    std::memmove(static_cast<void*>(slot + 1), slot, (block->count - index) * sizeof(CPair));
    // Constructed, not assigned: the bytes left in the gap belong to the pair that has moved up.
    new (slot) CktXmlAttributeMapDetail::Slot(key, value);
    ++block->count;
    return slot;
}

POSITION CktXmlAttributeMap::SetAt(const CktXmlName& key, CktXmlAttribute* value)
{
    CktXmlAttribute* replaced = nullptr;
    return Store(key, value, replaced);
}

CktXmlAttribute* CktXmlAttributeMap::Exchange(const CktXmlName& key, CktXmlAttribute* value)
{
    CktXmlAttribute* replaced = nullptr;
    Store(key, value, replaced);
    return replaced;
}

CktXmlAttributeMap::Block* CktXmlAttributeMap::Grow(uint32_t capacity)
{
    // Not for tree mode, where GetBlock would return a tagged address. The capacity must be at
    // least the present count.
    Block* old = m_storage != 0 ? GetBlock() : nullptr;
    auto* block = static_cast<Block*>(TlSmallBlockAllocator::Allocate(sizeof(Block) + capacity * sizeof(CPair)));
    block->count = 0;
    if (old != nullptr) {
        block->count = old->count;
        // The pairs move as raw bytes without constructors or destructors, so the old block is
        // freed as plain memory while they live on in the new one.
        std::memcpy(static_cast<void*>(block->Pairs()), old->Pairs(), old->count * sizeof(CPair));
        TlSmallBlockAllocator::Free(old);
    }
    block->capacity = capacity;
    m_storage = reinterpret_cast<uintptr_t>(block);
    return block;
}

void CktXmlAttributeMap::Reserve(size_t count)
{
    // A count above 32 reserves nothing; the array then grows step by step until it becomes a
    // tree.
    if (count > MaximumArrayCount || (m_storage != 0 && (IsTree() || GetBlock()->capacity >= count)) || count == 0)
        return;
    Grow(static_cast<uint32_t>(count));
}

bool CktXmlAttributeMap::RemoveKey(const CktXmlName& key)
{
    CPair* pair = Lookup(key);
    if (pair == nullptr)
        return false;
    RemoveAt(pair);
    return true;
}

void CktXmlAttributeMap::RemoveAt(POSITION pos)
{
    if (IsTree()) {
        GetTree()->RemoveAt(pos);
        // IsEmpty takes any tree for non-empty, so an emptied one must go. A tree that merely
        // shrinks below 32 stays a tree.
        if (GetTree()->IsEmpty())
            RemoveAll();
        return;
    }
    CPair* pair = PairAt(pos);
    Block* block = GetBlock();
    if (--block->count == 0) {
        TlSmallBlockAllocator::Free(block);
        m_storage = 0;
        return;
    }
    // The count is already reduced, so End is the new end: removing index 1 of 5 moves 4 - 1 = 3
    // pairs down.
    std::memmove(static_cast<void*>(pair), pair + 1, static_cast<size_t>(block->End() - pair) * sizeof(CPair));
}

void CktXmlAttributeMap::RemoveAll()
{
    if (m_storage == 0)
        return;
    if (IsTree())
        delete GetTree();
    else
        TlSmallBlockAllocator::Free(GetBlock());
    m_storage = 0;
}
