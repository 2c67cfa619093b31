/*
 * Maps the eight values of a topic's hyperlink to XML attributes and clears them as a group when
 * the link is taken off. The values are independent members: nothing here checks one against
 * another, so callers set each of them directly.
 */
#include "CktHyperlinkProperty.h"

#include "CktHyperlinkSourceHandlingAttribute.h"
#include "CktHyperlinkTypeAttribute.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktHyperlinkProperty, ThoughtLoomApplicationNamespaceUri, HyperlinkTypeName)

BEGIN_XML_DIRECT_NODES(CktHyperlinkProperty)
    XML_DIRECT_NODE(m_url, ThoughtLoomApplicationNamespaceUri, UrlAttributeName)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
    XML_DIRECT_NODE(m_target, ThoughtLoomApplicationNamespaceUri, TargetAttributeName)
    XML_DIRECT_NODE(m_hidden, ThoughtLoomApplicationNamespaceUri, HiddenAttributeName)
    XML_DIRECT_NODE(m_absolute, ThoughtLoomApplicationNamespaceUri, AbsoluteAttributeName)
    XML_DIRECT_NODE(m_cachedName, ThoughtLoomApplicationNamespaceUri, CachedNameAttributeName)
    XML_DIRECT_NODE(m_hyperlinkSourceHandling, ThoughtLoomApplicationNamespaceUri, HyperlinkSourceHandlingAttributeName)
    XML_DIRECT_NODE(m_hyperlinkType, ThoughtLoomApplicationNamespaceUri, HyperlinkTypeAttributeName)
END_XML_DIRECT_NODES()

CktHyperlinkProperty::CktHyperlinkProperty() = default;

CktHyperlinkProperty::~CktHyperlinkProperty() = default;

void CktHyperlinkProperty::RemoveHyperlink()
{
    // The flags are set to an explicit false rather than null, so they remain present after the
    // removal, unlike the six values below. A test for a remaining link should therefore not rely
    // on the flags being absent.
    m_hidden.SetValue(false);
    m_absolute.SetValue(false);
    m_url.SetNull();
    m_name.SetNull();
    m_cachedName.SetNull();
    m_target.SetNull();
    m_hyperlinkSourceHandling.SetNull();
    m_hyperlinkType.SetNull();
}

// The answer is constant and does not depend on whether a link is stored.
bool CktHyperlinkProperty::IsMergedInRange()
{
    return true;
}
