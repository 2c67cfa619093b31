// Changes the dash style ("LineDashStyle") of the objects of a range; without a value it applies the one the
// document's command state remembers.
#pragma once

#include "CktLineDashStyleCommandState.h"
#include "CktLineStyleProperty.h"
#include "CktRememberedValueRangeCommand.h"

class CktLineDashStyleCommand : public CktRememberedValueRangeCommand<CktLineStyleProperty, &CktLineStyleProperty::m_lineDashStyle, CktLineDashStyleCommandState> {
public:
    explicit CktLineDashStyleCommand(CktDocument* document);
    CktLineDashStyleCommand(CktDocument* document, CktDataModelRange* range);
    CktLineDashStyleCommand(CktDocument* document, CktDataModelObject* object);
    ~CktLineDashStyleCommand() override;

    EktLineDashStyle GetLineDashStyle() { return GetValue(); }
    void SetLineDashStyle(EktLineDashStyle value) { SetValue(value); }
    void SetLineDashStyleDefault() { SetValueDefault(); }
    bool IsLineDashStyleDefault() { return IsValueDefault(); }
};
