// Accepts the events of exactly one id (0 is no wildcard here) whose object is an element of
// one XML type, as value-modified events of one property class.
#pragma once

#include "CktIdEventFilter.h"
#include "CktXmlName.h"

class CktIdAndPropertyEventFilter : public CktIdEventFilter {
    DECLARE_RUNTIME_CLASS(CktIdAndPropertyEventFilter)
public:
    CktIdAndPropertyEventFilter(uint32_t id, const CktXmlName& typeName);
    ~CktIdAndPropertyEventFilter() override;

    bool Accept(CktEvent* event) override;

private:
    CktXmlName m_typeName;
};
