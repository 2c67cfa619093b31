// "OneCustomIcon": the picture signature of a custom icon marker.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktIconSignature.h"

// Holds the signature as a data model value, so setting it counts as a change, unlike the
// signature of CktCustomIcon, which is set without notification.
class CktIconSignatureAttribute;

class CktCustomIconProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCustomIconProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomIconProperty();
    ~CktCustomIconProperty() override;

    CktDataModelDirectValueSimple<CktIconSignature, CktIconSignatureAttribute> m_iconSignature;
};
