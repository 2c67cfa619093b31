// Accepts the events of one id; id 0 accepts every event.
#pragma once

#include "CktEventFilter.h"

#include <cstdint>

class CktIdEventFilter : public CktEventFilter {
    DECLARE_RUNTIME_CLASS(CktIdEventFilter)
public:
    explicit CktIdEventFilter(uint32_t id);
    ~CktIdEventFilter() override;

    uint32_t GetId() const { return m_id; }
    bool Accept(CktEvent* event) override;

private:
    uint32_t m_id;
};
