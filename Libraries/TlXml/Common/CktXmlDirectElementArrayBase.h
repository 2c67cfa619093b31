// A direct member that stands for the child elements of its name addressed by index: a slot
// per index, empty or holding one element. The elements stand in the owner's child list in
// index order between the member's marker (begin) and the marker after it (end). Each
// element knows its own index (GetArrayIndex, SetArrayIndex); an element added to the owner,
// by the reader or by code, takes the slot its index names.
//
// Indexes above XmlMaximumArrayIndex are refused with a CktXmlException, so that an index
// read from a document cannot make the program allocate billions of slots.
#pragma once

#include "CAtlArray.h"
#include "CktXmlDirectNodeWithMarker.h"
#include "Position.h"

class CktXmlDirectElementArrayBase : public CktXmlDirectNodeWithMarker {
public:
    CktXmlDirectElementArrayBase() = default;
    ~CktXmlDirectElementArrayBase() override;

    uint32_t GetDirectNodeType() const override;
    using CktXmlDirectNodeWithMarker::Initialize;
    // Sizes the slots by the particle's maximum occurrence.
    void Initialize(const CktXmlSchemaDirectNodeMap* entry, CktXmlMarker* marker) override;
    // Drops every slot.
    void Suspend() override;

    // Unbounded (255): no slots, growing by half their number as needed; otherwise that many
    // empty slots.
    void InitializeArray(uint8_t maxOccurs);

    // The last occupied index + 1; 0 when every slot is empty.
    uint32_t GetCount() const { return m_used; }
    uint32_t GetSlotCount() const { return m_slots.GetCount(); }
    // Null for an empty slot or an index beyond the slots.
    CktXmlTypedElement* GetTypedElementAt(uint32_t index) const;

    // Gives the element the index and adds it to the owner before the element of the next
    // higher occupied index (at the end of the member's place when none). An occupied slot
    // keeps its element; the new one then goes to the first free slot.
    void SetTypedElementAt(uint32_t index, CktXmlTypedElement* element);
    // Inserts an empty slot at the index (later slots move up) and sets the element there.
    void InsertTypedElementAt(uint32_t index, CktXmlTypedElement* element);
    // Removes the element of the slot from the owner (not deleted), then the slot itself;
    // later slots move down and are renumbered.
    void RemoveAt(uint32_t index);
    // Removes every element from the owner (not deleted); the slots stay, empty.
    void RemoveAll();
    // The element of the first occupied slot at the index or above; null when none.
    CktXmlTypedElement* FindTypedElementToInsertBeforeAt(uint32_t index) const;
    // Tells every element from the index on its slot's index and recounts.
    void ReindexArray(uint32_t from = 0);

    // The owner's add and remove hooks call them.
    void AttachTypedElement(CktXmlTypedElement* element);
    void DetachTypedElement(CktXmlTypedElement* element);

    // The marker (null without a content model or while it is not there) and the marker after
    // it (null for the open marker).
    POSITION GetBegin() const;
    POSITION GetEnd() const;

private:
    // Throws when the index is above XmlMaximumArrayIndex.
    static void CheckArrayIndex(uint64_t index);
    void RecountUsed();
    void LinkElement(CktXmlTypedElement* next, CktXmlTypedElement* element);

    // The slots: one block with its length and room in 32 bits each (indexes stay below
    // XmlMaximumArrayIndex), so that a member of every object stays small. Room for one slot
    // is the block pointer's own place (a topic's view groups take one slot).
    class CktSlots {
    public:
        CktSlots() = default;
        ~CktSlots() { RemoveAll(); }
        CktSlots(const CktSlots&) = delete;
        CktSlots& operator=(const CktSlots&) = delete;

        uint32_t GetCount() const { return m_count; }
        CktXmlTypedElement*& operator[](size_t index) { return Data()[index]; }
        CktXmlTypedElement* operator[](size_t index) const { return Data()[index]; }
        // New slots are empty.
        void SetCount(size_t count);
        void InsertAt(size_t index, CktXmlTypedElement* element);
        void RemoveAt(size_t index);
        void Add(CktXmlTypedElement* element) { InsertAt(m_count, element); }
        void RemoveAll();

    private:
        void Reserve(size_t count);
        CktXmlTypedElement** Data() { return m_capacity > 1 ? m_pSlots : &m_pSlot; }
        CktXmlTypedElement* const* Data() const { return m_capacity > 1 ? m_pSlots : &m_pSlot; }

        union {
            CktXmlTypedElement** m_pSlots = nullptr;  // room for more than one
            CktXmlTypedElement* m_pSlot;              // room for one
        };
        uint32_t m_count = 0;
        uint32_t m_capacity = 0;
    };

    CktSlots m_slots;
    uint32_t m_used = 0;
    // Every slot below it is occupied: the search for a free slot starts there. Slots never
    // pass XmlMaximumArrayIndex, so both counts fit in 32 bits.
    uint32_t m_firstFree = 0;
};
