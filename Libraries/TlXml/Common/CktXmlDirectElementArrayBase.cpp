/*
 * Keeps one slot per index, each empty or holding an element pointer, in step with the owner's
 * child list. Calls that add or remove elements work on the child list through the owner, whose
 * hooks come back to AttachTypedElement and DetachTypedElement to fill or empty the slot. The
 * slots, m_used and m_firstFree must agree, m_firstFree being just a lower bound for the search
 * for an empty slot. Code that shifts slots must renumber the elements behind the shift, because
 * an element is matched to its slot by the index it stores.
 */
#include "CktXmlDirectElementArrayBase.h"

#include "CktXmlException.h"
#include "CktXmlMarker.h"
#include "CktXmlTypedComplexElement.h"
#include "TlSmallBlockAllocator.h"
#include "TlXmlConstants.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Slot blocks are small: cells of the small-block allocator.
CktXmlTypedElement** NewSlots(size_t count)
{
    return static_cast<CktXmlTypedElement**>(TlSmallBlockAllocator::Allocate(count * sizeof(CktXmlTypedElement*)));
}

}  // namespace

CktXmlDirectElementArrayBase::~CktXmlDirectElementArrayBase() = default;

void CktXmlDirectElementArrayBase::CktSlots::Reserve(size_t count)
{
    if (count <= m_capacity)
        return;
    // The room was 0 here, so the single slot is the union's own pointer and no block is
    // allocated.
    if (count == 1) {
        m_pSlot = nullptr;
        m_capacity = 1;
        return;
    }
    // Grows by half, at least 4, as the arrays of the library do.
    size_t capacity = m_capacity + std::max<size_t>(m_capacity / 2, 4);
    if (capacity < count)
        capacity = count;
    // Data() chooses between the block and the inline slot by m_capacity, so the old contents are
    // copied and the old block is freed before m_capacity changes. Going from 1 slot to 2 gives
    // room for 5 (1 + 4); a full block of 12 grows to 18.
    auto** slots = NewSlots(capacity);
    if (m_count != 0)
        std::memcpy(slots, Data(), m_count * sizeof(*slots));
    if (m_capacity > 1)
        TlSmallBlockAllocator::Free(m_pSlots);
    m_pSlots = slots;
    m_capacity = static_cast<uint32_t>(capacity);
}

void CktXmlDirectElementArrayBase::CktSlots::SetCount(size_t count)
{
    if (count == 0) {
        RemoveAll();
        return;
    }
    if (count > m_capacity) {
        // A first size (the particle's bound) takes no spare room.
        if (m_capacity == 0 && count > 1) {
            m_pSlots = NewSlots(count);
            m_capacity = static_cast<uint32_t>(count);
        } else {
            Reserve(count);
        }
    }
    CktXmlTypedElement** slots = Data();
    // Slots past the old count may hold leftovers, in a new block or in room left by RemoveAt, so
    // they are cleared here. A smaller count skips the loop and keeps the room.
    for (size_t i = m_count; i < count; ++i)
        slots[i] = nullptr;
    m_count = static_cast<uint32_t>(count);
}

void CktXmlDirectElementArrayBase::CktSlots::InsertAt(size_t index, CktXmlTypedElement* element)
{
    // An index past the end first fills the gap with empty slots: index 4 in an array of 2 makes
    // slots 2 and 3 null.
    if (index > m_count)
        SetCount(index);
    Reserve(static_cast<size_t>(m_count) + 1);
    CktXmlTypedElement** slots = Data();
    std::memmove(slots + index + 1, slots + index, (m_count - index) * sizeof(*slots));
    slots[index] = element;
    ++m_count;
}

void CktXmlDirectElementArrayBase::CktSlots::RemoveAt(size_t index)
{
    if (index >= m_count)
        return;
    CktXmlTypedElement** slots = Data();
    std::memmove(slots + index, slots + index + 1, (m_count - index - 1) * sizeof(*slots));
    --m_count;
}

void CktXmlDirectElementArrayBase::CktSlots::RemoveAll()
{
    // With room for one, the union holds an element and not a block, so there is nothing to free.
    if (m_capacity > 1)
        TlSmallBlockAllocator::Free(m_pSlots);
    m_pSlots = nullptr;
    m_count = 0;
    m_capacity = 0;
}

uint32_t CktXmlDirectElementArrayBase::GetDirectNodeType() const
{
    return DirectElementArrayType;
}

void CktXmlDirectElementArrayBase::Initialize(const CktXmlSchemaDirectNodeMap* entry, CktXmlMarker* marker)
{
    CktXmlDirectNodeWithMarker::Initialize(entry, marker);
    // A declared particle's marker may not be there yet: its template tells the bound.
    const CktXmlMarker* particle = marker;
    if (particle == nullptr && IsInitialized())
        particle = GetOwner()->FindTemplateMarker(GetName());
    InitializeArray(particle != nullptr ? particle->GetMaxOccurs() : CktXmlMarker::UnboundedMaxOccurs);
}

POSITION CktXmlDirectElementArrayBase::GetBegin() const
{
    return GetRun().marker;
}

POSITION CktXmlDirectElementArrayBase::GetEnd() const
{
    return GetRun().end;
}

void CktXmlDirectElementArrayBase::Suspend()
{
    m_slots.RemoveAll();
    m_used = 0;
    m_firstFree = 0;
    CktXmlDirectNodeWithMarker::Suspend();
}

void CktXmlDirectElementArrayBase::InitializeArray(uint8_t maxOccurs)
{
    m_slots.RemoveAll();
    if (maxOccurs != CktXmlMarker::UnboundedMaxOccurs)
        m_slots.SetCount(maxOccurs);
    m_used = 0;
    m_firstFree = 0;
}

void CktXmlDirectElementArrayBase::CheckArrayIndex(uint64_t index)
{
    if (index <= XmlMaximumArrayIndex)
        return;
    const std::string text = "The array index " + std::to_string(index) + " is above the limit of "
                             + std::to_string(XmlMaximumArrayIndex) + ".";
    throw CktXmlException(CString(text.c_str()));
}

CktXmlTypedElement* CktXmlDirectElementArrayBase::GetTypedElementAt(uint32_t index) const
{
    return index < m_slots.GetCount() ? m_slots[index] : nullptr;
}

void CktXmlDirectElementArrayBase::RecountUsed()
{
    m_used = 0;
    for (size_t i = m_slots.GetCount(); i > 0; --i) {
        if (m_slots[i - 1] != nullptr) {
            m_used = static_cast<uint32_t>(i);
            break;
        }
    }
}

// Changes the child list; the slot is filled by the owner's add hook. Without a following element
// the new one goes to the end of the member's run, or to the end of the owner's children when no
// run is held.
void CktXmlDirectElementArrayBase::LinkElement(CktXmlTypedElement* next, CktXmlTypedElement* element)
{
    CktXmlTypedComplexElement* owner = GetOwner();
    const CktXmlElement::CktChildRun run = MakeRun();
    if (next != nullptr)
        owner->InsertNodeBeforeInternal(next, element, run.marker);
    else if (run.held)
        owner->AddRunTail(run, element);
    else
        owner->AddNodeTailInternal(element, nullptr);
}

void CktXmlDirectElementArrayBase::SetTypedElementAt(uint32_t index, CktXmlTypedElement* element)
{
    if (element == nullptr)
        return;
    CheckArrayIndex(index);
    CktXmlTypedElement* next = FindTypedElementToInsertBeforeAt(index + 1);
    PresetTypedElement(element);
    element->SetArrayIndex(index);
    LinkElement(next, element);
}

void CktXmlDirectElementArrayBase::InsertTypedElementAt(uint32_t index, CktXmlTypedElement* element)
{
    if (element == nullptr)
        return;
    // After the insertion the last slot's index is the larger of the index and the old count.
    CheckArrayIndex(index > m_slots.GetCount() ? index : m_slots.GetCount());
    // Looked up before the slots shift, while the index still names the element that will follow.
    // With A, B, C and X inserted at 1, the slots become A, null, B, C; B and C are told 2 and 3,
    // and X is linked before B, so its hook finds slot 1 empty.
    CktXmlTypedElement* next = FindTypedElementToInsertBeforeAt(index);
    PresetTypedElement(element);
    element->SetArrayIndex(index);
    m_slots.InsertAt(index, nullptr);
    m_firstFree = std::min(m_firstFree, index);
    ReindexArray(index);
    LinkElement(next, element);
}

void CktXmlDirectElementArrayBase::RemoveAt(uint32_t index)
{
    if (index >= m_slots.GetCount())
        return;
    // The element leaves first, while its stored index still matches the slot; only then may the
    // slot go and the later elements be renumbered.
    if (CktXmlTypedElement* element = m_slots[index])
        GetOwner()->RemoveNodeInternal(element);
    m_slots.RemoveAt(index);
    m_firstFree = std::min(m_firstFree, index);
    ReindexArray(index);
}

void CktXmlDirectElementArrayBase::RemoveAll()
{
    CktXmlTypedComplexElement* owner = GetOwner();
    for (size_t i = 0; i < m_slots.GetCount(); ++i) {
        if (CktXmlTypedElement* element = m_slots[i])
            owner->RemoveNodeInternal(element);
    }
}

CktXmlTypedElement* CktXmlDirectElementArrayBase::FindTypedElementToInsertBeforeAt(uint32_t index) const
{
    for (size_t i = index; i < m_slots.GetCount(); ++i) {
        if (m_slots[i] != nullptr)
            return m_slots[i];
    }
    return nullptr;
}

void CktXmlDirectElementArrayBase::ReindexArray(uint32_t from)
{
    for (size_t i = from; i < m_slots.GetCount(); ++i) {
        if (m_slots[i] != nullptr)
            m_slots[i]->SetArrayIndex(static_cast<uint32_t>(i));
    }
    RecountUsed();
}

void CktXmlDirectElementArrayBase::AttachTypedElement(CktXmlTypedElement* element)
{
    uint32_t slot = element->GetArrayIndex();
    const size_t count = m_slots.GetCount();
    if (slot < count) {
        if (m_slots[slot] != nullptr && m_slots[slot] != element) {
            // The index is taken: the first free slot, else a new last one.
            size_t free = m_firstFree;
            // With slots A, B, null and a new element naming 0, the search ends at 2 and the
            // element is renumbered to 2. When all slots are occupied one is added at the end,
            // even beyond the number InitializeArray made.
            while (free < count && m_slots[free] != nullptr)
                ++free;
            CheckArrayIndex(free);
            m_firstFree = static_cast<uint32_t>(free);
            if (free == count)
                m_slots.Add(nullptr);
            slot = static_cast<uint32_t>(free);
            element->SetArrayIndex(slot);
        }
        m_slots[slot] = element;
    } else {
        CheckArrayIndex(slot);
        // The slots in between stay empty: index 5 on an array of 2 makes 6 slots, with 2 to 4
        // null.
        m_slots.SetCount(static_cast<size_t>(slot) + 1);
        m_slots[slot] = element;
        element->SetArrayIndex(slot);
    }
    if (slot + 1 > m_used)
        m_used = slot + 1;
}

// Leaves a hole: the slot stays and no other element is renumbered, unlike RemoveAt.
void CktXmlDirectElementArrayBase::DetachTypedElement(CktXmlTypedElement* element)
{
    size_t index = element->GetArrayIndex();
    if (index >= m_slots.GetCount() || m_slots[index] != element) {
        // An element whose index changed, or that never took a slot (its index was refused).
        index = 0;
        while (index < m_slots.GetCount() && m_slots[index] != element)
            ++index;
        if (index == m_slots.GetCount())
            return;
    }
    m_slots[index] = nullptr;
    m_firstFree = std::min(m_firstFree, static_cast<uint32_t>(index));
    if (index + 1 == m_used)
        RecountUsed();
}
