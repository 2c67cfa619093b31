/*
 * Keeps nodes on a stack until they are freed, the last one collected first. FreeIdleGarbage does
 * the work in bounded slices, while FreeAllGarbage empties the stack at once, as the destructor
 * does before releasing the array.
 */
#include "CktXmlGarbageCollector.h"

#include "CktXmlSimpleNode.h"

#include <cstdlib>
#include <new>

IMPLEMENT_RUNTIME_CLASS(CktXmlGarbageCollector, CObject)

CktXmlGarbageCollector::CktXmlGarbageCollector()
    : m_stackSize(NodesToFreeInitialSize),
      m_stack(static_cast<CktXmlSimpleNode**>(std::calloc(NodesToFreeInitialSize, sizeof(CktXmlSimpleNode*))))
{
    if (m_stack == nullptr)
        throw std::bad_alloc();
}

CktXmlGarbageCollector::~CktXmlGarbageCollector()
{
    FreeAllGarbage();
    std::free(m_stack);
}

void CktXmlGarbageCollector::CollectNode(CktXmlSimpleNode* node)
{
    if (m_count == m_stackSize) {
        const uint32_t size = m_stackSize + NodesToFreeInitialGrowBy;
        // The result goes to a separate pointer so that a failed realloc leaves the old array and
        // its nodes in place. The first growth goes from 262144 to 327680 entries.
        auto* grown = static_cast<CktXmlSimpleNode**>(std::realloc(m_stack, size * sizeof(CktXmlSimpleNode*)));
        if (grown == nullptr)
            throw std::bad_alloc();
        m_stack = grown;
        m_stackSize = size;
    }
    m_stack[m_count++] = node;
}

void CktXmlGarbageCollector::CollectNodes(const CAtlList<CktXmlSimpleNode*>& nodes)
{
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;)
        CollectNode(nodes.GetNext(pos));
}

void CktXmlGarbageCollector::FreeIdleGarbage(bool& more)
{
    if (m_count == 0)
        return;
    uint32_t slice = m_count < NumberOfNodesToFreeAtOnce ? m_count : NumberOfNodesToFreeAtOnce;
    // The count drops before Free is called, so the entry is already off the stack while its node
    // is freed.
    while (slice-- > 0)
        m_stack[--m_count]->Free();
    more = m_count != 0;
}

void CktXmlGarbageCollector::FreeAllGarbage()
{
    while (m_count > 0)
        m_stack[--m_count]->Free();
}
