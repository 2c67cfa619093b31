// The scroll offsets of one view of a map ("CX", "CY", millimetres), set together as one change.
// View state, not content: no rollback delta, and the document is not marked modified.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktDataModelValuePropertyChildElement.h"

class CktOffsetAttribute;

class CktScrollPositionProperty : public CktDataModelValueProperty, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktScrollPositionProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktScrollPositionProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktScrollPositionProperty();
    ~CktScrollPositionProperty() override;

    void SetScrollOffset(float x, float y);
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingNonEditableDocument() override;

    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cx;
    CktDataModelDirectValueSimple<float, CktOffsetAttribute> m_cy;
};
