// A domain's collector of deleted nodes: each node goes to the pool of its class, or to the
// garbage when its class has none. Lists the pools it has fed, for purging.
#pragma once

#include "CAtlList.h"
#include "CObject.h"

class CktXmlGarbageCollector;
class CktXmlResurrectionPool;
class CktXmlSimpleNode;

class CktXmlResurrectionCollector : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlResurrectionCollector)
public:
    explicit CktXmlResurrectionCollector(CktXmlGarbageCollector* garbage);
    ~CktXmlResurrectionCollector() override;

    void Startup() {}
    // Purges every pool into the garbage and forgets the pools and the cursor.
    void Shutdown();

    void CollectNode(CktXmlSimpleNode* node);
    // Purges pool after pool from the cursor until one reports more work or the list ends;
    // the next call continues there. more is unchanged when no pool is listed.
    void PurgeIdlePoolsToGarbage(bool& more);
    void PurgeAllPoolsToGarbage();

    size_t GetPoolCount() const { return m_pools.GetCount(); }

private:
    CktXmlGarbageCollector* m_pGarbageCollector;
    CAtlList<CktXmlResurrectionPool*> m_pools;
    POSITION m_cursor = nullptr;
};
