// "CustomControlStripIcon": one icon of a topic's control strip, known by its URI. Its changes
// are changes of the control-strip property that holds it.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktCustomControlStripIcon : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktCustomControlStripIcon, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomControlStripIcon();
    ~CktCustomControlStripIcon() override;

    // A new icon with the name.
    static CktCustomControlStripIcon* New(CktXmlContext* context, const CString& name);

    // The name; empty when unset.
    CString GetName() const { return m_uri.IsNull() ? CString() : m_uri.GetValue(); }
    // Takes the other icon's name, as a change of the enclosing property.
    virtual void SetFrom(CktCustomControlStripIcon* other);

    CktXmlDirectAttribute<CString, CktXmlAnyUriAttribute> m_uri;
};
