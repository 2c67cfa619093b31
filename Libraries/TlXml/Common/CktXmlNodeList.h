// An intrusive list of nodes (head, tail): an element's children, a type's template markers
// and the top-level nodes of a document. Linking and unlinking allocate nothing.
#pragma once

#include "CktXmlName.h"
#include "CktXmlNode.h"

#include <cstddef>
#include <cstdint>

class CFile;
class CObject;
class CString;
enum EktSchemaValidationOption : int32_t;

class CktXmlNodeList {
public:
    CktXmlNodeList() = default;
    CktXmlNodeList(const CktXmlNodeList&) = delete;
    CktXmlNodeList& operator=(const CktXmlNodeList&) = delete;

    bool IsEmpty() const { return m_pHead == nullptr; }
    // Whether a node other than a marker is in the list (without a walk).
    bool HasNodesOtherThanMarkers() const { return m_otherThanMarkers != 0; }
    // Walks the list.
    size_t GetCount() const;
    // The nodes other than markers, without a walk.
    size_t GetCountOtherThanMarkers() const { return m_otherThanMarkers; }
    CktXmlNode* GetHead() const { return m_pHead; }
    CktXmlNode* GetTail() const { return m_pTail; }
    POSITION GetHeadPosition() const { return m_pHead; }
    POSITION GetTailPosition() const { return m_pTail; }
    // The node at the position; the position moves on (back), null past the tail (head).
    static CktXmlNode* GetNext(POSITION& position)
    {
        CktXmlNode* node = CktXmlNode::FromPosition(position);
        position = node->m_pNextNode;
        return node;
    }
    static CktXmlNode* GetPrev(POSITION& position)
    {
        CktXmlNode* node = CktXmlNode::FromPosition(position);
        position = node->m_pPreviousNode;
        return node;
    }
    // False when no element of the name has been in the list since it was last empty (a bit
    // of each name an element came with or was renamed to; removal keeps the bits), so a
    // search for an absent name usually ends here.
    bool MayHoldElementNamed(const CktXmlName& name) const { return (m_elementNames & NameBit(name)) != 0; }
    void NoteElementName(const CktXmlName& name) { m_elementNames |= NameBit(name); }
    // The context of the first node; null when empty.
    CktXmlContext* GetContext() const;

    void AddHead(CktXmlNode* node) { LinkAfter(nullptr, node); }
    void AddTail(CktXmlNode* node) { LinkAfter(m_pTail, node); }
    // A null position inserts at the tail (after) or at the head (before).
    void InsertAfter(POSITION position, CktXmlNode* node)
    {
        LinkAfter(position == nullptr ? m_pTail : CktXmlNode::FromPosition(position), node);
    }
    void InsertBefore(POSITION position, CktXmlNode* node)
    {
        LinkAfter(position == nullptr ? nullptr : CktXmlNode::FromPosition(position)->m_pPreviousNode, node);
    }
    // Takes the node out of the list; its links are cleared.
    void Remove(CktXmlNode* node);
    // Exchanges the places of two nodes.
    void Swap(CktXmlNode* first, CktXmlNode* second);
    void MoveToHead(CktXmlNode* node);
    void MoveToTail(CktXmlNode* node);
    // Forgets every node without touching them.
    void Detach()
    {
        m_pHead = m_pTail = nullptr;
        m_otherThanMarkers = 0;
        m_elementNames = 0;
    }

    // Documents of several top-level nodes are neither read nor written on this platform
    // (documents are read and written through their root element). The read forms read
    // nothing, leave the list as it is and answer false; the text form writes the empty text;
    // the file form writes nothing and throws CktXmlException, so that no caller takes an
    // untouched file for a saved one.
    bool ReadFromFile(CktXmlContext* context, CFile* file, const CString& encoding, EktSchemaValidationOption option,
                      CObject* object);
    bool ReadFromResource(CktXmlContext* context, const CString& resourceName, const CString& encoding,
                          EktSchemaValidationOption option, CObject* object);
    bool ReadFromXmlString(CktXmlContext* context, const CString& text, EktSchemaValidationOption option, CObject* object);
    bool ReadFromUrl(CktXmlContext* context, const CString& url, EktSchemaValidationOption option, CObject* object);
    void WriteToFile(CFile* file, const char16_t* encoding, bool flag, CObject* object);
    CString WriteToXmlString(bool flag, CObject* object);

private:
    void LinkAfter(CktXmlNode* previous, CktXmlNode* node)
    {
        CktXmlNode* next = previous != nullptr ? previous->m_pNextNode : m_pHead;
        node->m_pPreviousNode = previous;
        node->m_pNextNode = next;
        (previous != nullptr ? previous->m_pNextNode : m_pHead) = node;
        (next != nullptr ? next->m_pPreviousNode : m_pTail) = node;
        if (!node->IsMarker())
            ++m_otherThanMarkers;
        if (node->IsElement())
            NoteElementOf(node);
    }
    void NoteElementOf(const CktXmlNode* node);
    static uint32_t NameBit(const CktXmlName& name)
    {
        const uint32_t mixed = (name.GetLocalIndex() * 0x9E3779B1u) ^ (name.GetNamespaceIndex() * 0x85EBCA77u);
        return 1u << (mixed >> 27);
    }

    CktXmlNode* m_pHead = nullptr;
    CktXmlNode* m_pTail = nullptr;
    // Kept in 32 bits beside the names' bits: the list stays three words.
    uint32_t m_otherThanMarkers = 0;
    uint32_t m_elementNames = 0;
};
