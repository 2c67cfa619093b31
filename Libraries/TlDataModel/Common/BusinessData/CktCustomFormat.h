// "CustomFormat": how a custom value is edited: in place, from a drop-down list or in a
// pop-up dialog. Each setter is one change of the enclosing value
// property.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "EktCustomFormatOption.h"
#include "TlXmlClassStatics.h"

class CktCustomFormatOptionAttribute;

class CktCustomFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktCustomFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomFormat();
    ~CktCustomFormat() override;

    void SetOption(EktCustomFormatOption option);

    CktXmlDirectAttribute<EktCustomFormatOption, CktCustomFormatOptionAttribute> m_customFormatOption;
};
