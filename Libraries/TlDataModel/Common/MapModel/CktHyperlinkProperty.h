// "Hyperlink": the hyperlink of a topic: address, names, target, flags, how the linked source
// is handled and the kind of link. The model only stores them; nothing here opens a link.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktHyperlinkSourceHandling.h"
#include "EktHyperlinkType.h"

class CktHyperlinkSourceHandlingAttribute;
class CktHyperlinkTypeAttribute;
class CktXmlAnyUriAttribute;
class CktXmlBooleanAttribute;
class CktXmlStringAttribute;

class CktHyperlinkProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktHyperlinkProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktHyperlinkProperty();
    ~CktHyperlinkProperty() override;

    // Takes the link off the topic and keeps the property: the flags become false, every other
    // value goes; each step is a change of its own.
    void RemoveHyperlink();

    bool IsMergedInRange() override;

    CktDataModelDirectValueSimple<CString, CktXmlAnyUriAttribute> m_url;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_name;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_target;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hidden;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_absolute;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_cachedName;
    CktDataModelDirectValueSimple<EktHyperlinkSourceHandling, CktHyperlinkSourceHandlingAttribute> m_hyperlinkSourceHandling;
    CktDataModelDirectValueSimple<EktHyperlinkType, CktHyperlinkTypeAttribute> m_hyperlinkType;
};
