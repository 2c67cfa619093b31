#include "CktXmlGarbageCollector.h"

#include "CktXmlSimpleNode.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlGarbageCollector, CObject)

CktXmlGarbageCollector::CktXmlGarbageCollector()
{
    m_stack.SetCount(NodesToFreeInitialSize, static_cast<int>(NodesToFreeInitialGrowBy));
}

CktXmlGarbageCollector::~CktXmlGarbageCollector()
{
    FreeAllGarbage();
}

void CktXmlGarbageCollector::CollectNode(CktXmlSimpleNode* node)
{
    if (m_count == m_stack.GetCount())
        m_stack.SetCount(m_stack.GetCount() + NodesToFreeInitialGrowBy);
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
    while (slice-- > 0)
        m_stack[--m_count]->Free();
    more = m_count != 0;
}

void CktXmlGarbageCollector::FreeAllGarbage()
{
    while (m_count > 0)
        m_stack[--m_count]->Free();
}
