// The deleted nodes of one class, kept for reuse by the class's New. Held by the class's
// schema type map, so one pool per class for the whole process.
#pragma once

#include "CAtlList.h"
#include "CObject.h"

#include <cstdint>

class CktXmlGarbageCollector;
class CktXmlSimpleNode;

class CktXmlResurrectionPool : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlResurrectionPool)
public:
    static constexpr uint32_t InitialMaximumNodesCount = 4096;
    static constexpr uint32_t GrowMaximumNodesCount = 4096;
    static constexpr uint32_t DropedNodesCountThreshold = 256;
    static constexpr uint32_t MinimumNodesCount = 32;
    static constexpr uint32_t PurgeAtOnceRatio = 16;
    static constexpr uint32_t PurgeAtOnceMinimumNodesCount = 16;

    CktXmlResurrectionPool();
    ~CktXmlResurrectionPool() override;

    // The oldest node, resurrected; null when the pool is empty.
    CktXmlSimpleNode* ResurrectNode();
    // Keeps the node while there is room, else pushes it onto the garbage.
    void CollectNode(CktXmlGarbageCollector* garbage, CktXmlSimpleNode* node);
    // After more than 256 overflows the capacity grows by 4096.
    void MaintainPool(CktXmlGarbageCollector* garbage);
    // Moves a slice of the nodes beyond the 32 kept in reserve to the garbage.
    void PurgeIdlePoolToGarbage(CktXmlGarbageCollector* garbage, bool& more);
    // Moves every node to the garbage, oldest first.
    void PurgePoolToGarbage(CktXmlGarbageCollector* garbage);

    uint32_t GetCount() const { return static_cast<uint32_t>(m_nodes.GetCount()); }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetOverflowCount() const { return m_overflowCount; }
    bool IsRegistered() const { return m_registered; }
    void SetRegistered(bool registered) { m_registered = registered; }

private:
    CAtlList<CktXmlSimpleNode*> m_nodes;
    uint32_t m_capacity = InitialMaximumNodesCount;
    uint32_t m_overflowCount = 0;
    bool m_registered = false;
};
