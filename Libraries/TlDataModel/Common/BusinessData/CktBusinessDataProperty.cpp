/*
 * Binds the plain values of a topic's business data to their XML attributes. It has no child
 * elements and no logic of its own beyond the merge answer; callers read and write the public
 * members directly, as CktBusinessDataGroupProperty::Empty does when it resets them.
 */
#include "CktBusinessDataProperty.h"

#include "CktBusinessDataTypeAttribute.h"
#include "CktSizeAttribute.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBusinessDataProperty, ThoughtLoomApplicationNamespaceUri, BusinessDataTypeName)

BEGIN_XML_DIRECT_NODES(CktBusinessDataProperty)
    XML_DIRECT_NODE(m_uri, ThoughtLoomApplicationNamespaceUri, UriAttributeName)
    XML_DIRECT_NODE(m_variationUri, ThoughtLoomApplicationNamespaceUri, BusinessVariationUriAttributeName)
    XML_DIRECT_NODE(m_businessDataType, ThoughtLoomApplicationNamespaceUri, BusinessDataTypeAttributeName)
    XML_DIRECT_NODE(m_width, ThoughtLoomApplicationNamespaceUri, WidthAttributeName)
    XML_DIRECT_NODE(m_height, ThoughtLoomApplicationNamespaceUri, HeightAttributeName)
    XML_DIRECT_NODE(m_resizable, ThoughtLoomApplicationNamespaceUri, ResizableAttributeName)
    XML_DIRECT_NODE(m_readOnly, ThoughtLoomApplicationNamespaceUri, ReadOnlyAttributeName)
END_XML_DIRECT_NODES()

CktBusinessDataProperty::CktBusinessDataProperty() = default;

CktBusinessDataProperty::~CktBusinessDataProperty() = default;

// The answer covers the property as a whole and does not depend on which of its values are
// present.
bool CktBusinessDataProperty::IsMergedInRange()
{
    return true;
}
