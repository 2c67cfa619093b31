#include "CktXmlResurrectionCollector.h"

#include "CktXmlGarbageCollector.h"
#include "CktXmlResurrectionPool.h"
#include "CktXmlSimpleNode.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlResurrectionCollector, CObject)

CktXmlResurrectionCollector::CktXmlResurrectionCollector(CktXmlGarbageCollector* garbage)
    : m_pGarbageCollector(garbage), m_pools(10)
{
}

CktXmlResurrectionCollector::~CktXmlResurrectionCollector()
{
    // A pool that outlives this collector registers again with the next one that feeds it.
    for (POSITION pos = m_pools.GetHeadPosition(); pos != nullptr;)
        m_pools.GetNext(pos)->SetRegistered(false);
}

void CktXmlResurrectionCollector::Shutdown()
{
    PurgeAllPoolsToGarbage();
    // Forgotten pools register again when they next receive a node, so that their nodes never
    // escape the purge of a later domain.
    for (POSITION pos = m_pools.GetHeadPosition(); pos != nullptr;)
        m_pools.GetNext(pos)->SetRegistered(false);
    m_pools.RemoveAll();
    m_cursor = nullptr;
}

void CktXmlResurrectionCollector::CollectNode(CktXmlSimpleNode* node)
{
    CktXmlResurrectionPool* pool = node->GetResurrectionPool();
    if (pool == nullptr) {
        m_pGarbageCollector->CollectNode(node);
        return;
    }
    if (!pool->IsRegistered()) {
        m_pools.AddTail(pool);
        pool->SetRegistered(true);
    }
    pool->CollectNode(m_pGarbageCollector, node);
}

void CktXmlResurrectionCollector::PurgeIdlePoolsToGarbage(bool& more)
{
    if (m_pools.IsEmpty())
        return;
    if (m_cursor == nullptr)
        m_cursor = m_pools.GetHeadPosition();
    while (m_cursor != nullptr) {
        CktXmlResurrectionPool* pool = m_pools.GetNext(m_cursor);
        pool->PurgeIdlePoolToGarbage(m_pGarbageCollector, more);
        if (more)
            return;
    }
}

void CktXmlResurrectionCollector::PurgeAllPoolsToGarbage()
{
    for (POSITION pos = m_pools.GetHeadPosition(); pos != nullptr;)
        m_pools.GetNext(pos)->PurgePoolToGarbage(m_pGarbageCollector);
}
