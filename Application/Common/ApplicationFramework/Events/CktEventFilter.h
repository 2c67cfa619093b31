// Decides whether a subscription hears an event.
#pragma once

#include "CObject.h"

class CktEvent;

class CktEventFilter : public CObject {
    DECLARE_RUNTIME_CLASS(CktEventFilter)
public:
    ~CktEventFilter() override;
    virtual bool Accept(CktEvent* event) = 0;
};
