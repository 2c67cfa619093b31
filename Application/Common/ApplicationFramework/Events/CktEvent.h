// An event: an id and the object concerned (not owned). Publishers build events on the stack
// and keep no reference once Publish returns.
#pragma once

#include "CObject.h"

#include <cstdint>

class CktEvent : public CObject {
    DECLARE_RUNTIME_CLASS(CktEvent)
public:
    CktEvent(uint32_t id, CObject* object);
    ~CktEvent() override;

    uint32_t GetId() const { return m_id; }
    CObject* GetObject() const { return m_pObject; }

private:
    uint32_t m_id;
    CObject* m_pObject;
};
