// "IconMarkersSetOptions": whether the icons of a set exclude each other and whether the set
// may be edited. A new element carries neither attribute; one read from a document always
// ends up with both (exclusive and editable when absent).
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktIconMarkersSetOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktIconMarkersSetOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIconMarkersSetOptionsProperty();
    ~CktIconMarkersSetOptionsProperty() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_mutuallyExclusive;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_readOnly;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
