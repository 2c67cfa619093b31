// Whether a topic's sub-topics are folded in one view ("Collapsed"); the topic view group also
// keeps it as "DataContainerVisibility". It takes part in a selection's merged values.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktCollapsedProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCollapsedProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktCollapsedProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCollapsedProperty();
    ~CktCollapsedProperty() override;

    bool IsMergedInRange() override;
    bool IsModifyingNonEditableDocument() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_collapsed;
};
