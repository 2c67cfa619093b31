/*
 * Binds two optional booleans to XML attributes and completes them after a read, so code working
 * on a loaded element finds both set.
 */
#include "CktIconMarkersSetOptionsProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconMarkersSetOptionsProperty, ThoughtLoomApplicationNamespaceUri, IconMarkersSetOptionsTypeName)

BEGIN_XML_DIRECT_NODES(CktIconMarkersSetOptionsProperty)
    XML_DIRECT_NODE(m_mutuallyExclusive, ThoughtLoomApplicationNamespaceUri, MutuallyExclusiveAttributeName)
    XML_DIRECT_NODE(m_readOnly, ThoughtLoomApplicationNamespaceUri, ReadOnlyAttributeName)
END_XML_DIRECT_NODES()

CktIconMarkersSetOptionsProperty::CktIconMarkersSetOptionsProperty() = default;

CktIconMarkersSetOptionsProperty::~CktIconMarkersSetOptionsProperty() = default;

void CktIconMarkersSetOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Only a missing attribute is filled in: an explicit false is not null and stays false.
    if (m_mutuallyExclusive.IsNull())
        m_mutuallyExclusive.SetValue(true);
    if (m_readOnly.IsNull())
        m_readOnly.SetValue(false);
    // The base runs last and so meets the completed values.
    CktDataModelValueProperty::OnAfterRead(context);
}
