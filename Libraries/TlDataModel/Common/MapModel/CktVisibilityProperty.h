// How a topic shows in one view: condensed, faded or hidden. It takes part in a selection's
// merged values.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktVisibilityProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktVisibilityProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktVisibilityProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktVisibilityProperty();
    ~CktVisibilityProperty() override;

    bool IsMergedInRange() override;
    bool IsModifyingNonEditableDocument() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_condensed;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_faded;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hidden;
};
