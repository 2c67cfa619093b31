// "ListOption": one choice of a list format, known by its name.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktXmlStringAttribute;

class CktListOption : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktListOption, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktListOption();
    ~CktListOption() override;

    // A new option with the name; not yet attached, so no change is reported.
    static CktListOption* New(CktXmlContext* context, const CString& name);

    // One change of the enclosing value property.
    void SetOptionName(const CString& name);

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_name;
};
