/*
 * Relinks nodes that carry their own links, with head and tail standing in for a missing
 * neighbour. Linking goes through LinkAfter and unlinking through Remove, which together keep the
 * count and the name bits in step; Swap and the moves are built from these two. Nodes are not
 * deleted here, and callers must pass nodes that are in this list.
 */
#include "CktXmlNodeList.h"

#include "CString.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "TlXmlConstants.h"

#include <utility>

size_t CktXmlNodeList::GetCount() const
{
    size_t count = 0;
    for (const CktXmlNode* node = m_pHead; node != nullptr; node = node->m_pNextNode)
        ++count;
    return count;
}

void CktXmlNodeList::NoteElementOf(const CktXmlNode* node)
{
    // The cast holds only for elements; LinkAfter tests IsElement before calling.
    NoteElementName(static_cast<const CktXmlElement*>(node)->GetName());
}

CktXmlContext* CktXmlNodeList::GetContext() const
{
    return m_pHead != nullptr ? m_pHead->GetContext() : nullptr;
}

void CktXmlNodeList::Remove(CktXmlNode* node)
{
    (node->m_pPreviousNode != nullptr ? node->m_pPreviousNode->m_pNextNode : m_pHead) = node->m_pNextNode;
    (node->m_pNextNode != nullptr ? node->m_pNextNode->m_pPreviousNode : m_pTail) = node->m_pPreviousNode;
    node->m_pNextNode = nullptr;
    node->m_pPreviousNode = nullptr;
    // IsMarker must answer as it did at linking, or the count drifts.
    if (!node->IsMarker())
        --m_otherThanMarkers;
    // An empty list holds no name (a pooled element's list starts afresh).
    if (m_pHead == nullptr)
        m_elementNames = 0;
}

void CktXmlNodeList::Swap(CktXmlNode* first, CktXmlNode* second)
{
    if (first == second)
        return;
    // Puts an adjacent pair in list order, so one test below covers both cases.
    if (second->m_pNextNode == first)
        std::swap(first, second);
    // For neighbours the general path would link first after itself, since it is second's
    // predecessor. Moving second in front is enough: A B C D becomes A C B D.
    if (first->m_pNextNode == second) {
        Remove(second);
        LinkAfter(first->m_pPreviousNode, second);
        return;
    }
    // Saved now because Remove clears the links. Swapping A and C in A B C D saves null and B,
    // leaves B D, then gives B A D and finally C B A D.
    CktXmlNode* firstPrevious = first->m_pPreviousNode;
    CktXmlNode* secondPrevious = second->m_pPreviousNode;
    Remove(first);
    Remove(second);
    LinkAfter(secondPrevious, first);
    LinkAfter(firstPrevious, second);
}

void CktXmlNodeList::MoveToHead(CktXmlNode* node)
{
    if (node == m_pHead)
        return;
    // Linking without unlinking would leave the old neighbours pointing at the node and count it
    // twice.
    Remove(node);
    LinkAfter(nullptr, node);
}

void CktXmlNodeList::MoveToTail(CktXmlNode* node)
{
    if (node == m_pTail)
        return;
    Remove(node);
    LinkAfter(m_pTail, node);
}

// Whole documents.

bool CktXmlNodeList::ReadFromFile(CktXmlContext*, CFile*, const CString&, EktSchemaValidationOption, CObject*)
{
    return false;
}

bool CktXmlNodeList::ReadFromResource(CktXmlContext*, const CString&, const CString&, EktSchemaValidationOption, CObject*)
{
    return false;
}

bool CktXmlNodeList::ReadFromXmlString(CktXmlContext*, const CString&, EktSchemaValidationOption, CObject*)
{
    return false;
}

bool CktXmlNodeList::ReadFromUrl(CktXmlContext*, const CString&, EktSchemaValidationOption, CObject*)
{
    return false;
}

void CktXmlNodeList::WriteToFile(CFile*, const char16_t*, bool, CObject*)
{
    throw CktXmlException(CString(u"A document of several top-level nodes cannot be written."));
}

CString CktXmlNodeList::WriteToXmlString(bool, CObject*)
{
    return CString();
}
