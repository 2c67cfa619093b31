/*
 * Maps the exclusive flag of a text-label set to its XML attribute and fills in the flag after
 * reading when the document left it out.
 */
#include "CktTextLabelMarkersSetOptionsProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabelMarkersSetOptionsProperty, ThoughtLoomApplicationNamespaceUri,
                            TextLabelMarkersSetOptionsTypeName)

BEGIN_XML_DIRECT_NODES(CktTextLabelMarkersSetOptionsProperty)
    XML_DIRECT_NODE(m_mutuallyExclusive, ThoughtLoomApplicationNamespaceUri, MutuallyExclusiveAttributeName)
END_XML_DIRECT_NODES()

CktTextLabelMarkersSetOptionsProperty::CktTextLabelMarkersSetOptionsProperty() = default;

CktTextLabelMarkersSetOptionsProperty::~CktTextLabelMarkersSetOptionsProperty() = default;

void CktTextLabelMarkersSetOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Only a missing attribute is filled, so a stored false stays false. It is done before the
    // base call, which therefore already finds a value.
    if (m_mutuallyExclusive.IsNull())
        m_mutuallyExclusive.SetValue(true);
    CktDataModelValueProperty::OnAfterRead(context);
}
