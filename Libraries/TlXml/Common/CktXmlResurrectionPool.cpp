/*
 * Keeps deleted nodes in first-in, first-out order: CollectNode appends at the tail, while reuse
 * and purging take from the head. Nodes that find the pool full go to the garbage collector, and
 * enough of them raise the capacity.
 */
#include "CktXmlResurrectionPool.h"

#include "CktXmlGarbageCollector.h"
#include "CktXmlSimpleNode.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlResurrectionPool, CObject)

CktXmlResurrectionPool::CktXmlResurrectionPool() : m_nodes(10) {}

CktXmlResurrectionPool::~CktXmlResurrectionPool() = default;

CktXmlSimpleNode* CktXmlResurrectionPool::ResurrectNode()
{
    if (m_nodes.IsEmpty())
        return nullptr;
    CktXmlSimpleNode* node = m_nodes.RemoveHead();
    node->Resurrect();
    return node;
}

void CktXmlResurrectionPool::CollectNode(CktXmlGarbageCollector* garbage, CktXmlSimpleNode* node)
{
    if (m_nodes.GetCount() < m_capacity) {
        m_nodes.AddTail(node);
    } else {
        garbage->CollectNode(node);
        ++m_overflowCount;
    }
    MaintainPool(garbage);
}

void CktXmlResurrectionPool::MaintainPool(CktXmlGarbageCollector*)
{
    // The 257th overflow since the last growth raises the capacity, the first time from 4096 to
    // 8192.
    if (m_overflowCount > DropedNodesCountThreshold) {
        m_capacity += GrowMaximumNodesCount;
        m_overflowCount = 0;
    }
}

void CktXmlResurrectionPool::PurgeIdlePoolToGarbage(CktXmlGarbageCollector* garbage, bool& more)
{
    const uint32_t count = GetCount();
    if (count <= MinimumNodesCount) {
        more = false;
        return;
    }
    const uint32_t excess = count - MinimumNodesCount;
    // With 1032 nodes the excess is 1000 and the batch 62. With 132 the excess of 100 gives 6,
    // raised to 16. With 40 all 8 go and more becomes false.
    uint32_t batch = excess / PurgeAtOnceRatio;
    if (batch < PurgeAtOnceMinimumNodesCount)
        batch = excess < PurgeAtOnceMinimumNodesCount ? excess : PurgeAtOnceMinimumNodesCount;
    more = batch != excess;
    for (uint32_t i = 0; i < batch; ++i)
        garbage->CollectNode(m_nodes.RemoveHead());
}

void CktXmlResurrectionPool::PurgePoolToGarbage(CktXmlGarbageCollector* garbage)
{
    while (!m_nodes.IsEmpty())
        garbage->CollectNode(m_nodes.RemoveHead());
}
