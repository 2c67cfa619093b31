// The nodes waiting to be freed: a stack, preallocated so that deleting a large document does
// not reallocate it, freed in slices or all at once.
#pragma once

#include "CAtlList.h"
#include "CObject.h"

#include <cstdint>

class CktXmlSimpleNode;

class CktXmlGarbageCollector : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlGarbageCollector)
public:
    static constexpr uint32_t NodesToFreeInitialSize = 262144;
    static constexpr uint32_t NodesToFreeInitialGrowBy = 65536;
    static constexpr uint32_t NumberOfNodesToFreeAtOnce = 4096;

    CktXmlGarbageCollector();
    ~CktXmlGarbageCollector() override;
    CktXmlGarbageCollector(const CktXmlGarbageCollector&) = delete;
    CktXmlGarbageCollector& operator=(const CktXmlGarbageCollector&) = delete;

    void Startup() {}
    void Shutdown() { FreeAllGarbage(); }

    void CollectNode(CktXmlSimpleNode* node);
    void CollectNodes(const CAtlList<CktXmlSimpleNode*>& nodes);
    // Frees up to 4096 nodes, the most recently pushed first; nothing (more unchanged) when
    // the stack is empty.
    void FreeIdleGarbage(bool& more);
    void FreeAllGarbage();

    uint32_t GetCount() const { return m_count; }
    uint32_t GetStackSize() const { return m_stackSize; }

private:
    uint32_t m_count = 0;
    uint32_t m_stackSize = 0;
    // Cleared by the system, not written at start: its pages are touched only as nodes come.
    CktXmlSimpleNode** m_stack = nullptr;
};
