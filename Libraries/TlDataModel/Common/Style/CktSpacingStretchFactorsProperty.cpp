/*
 * Ties the vertical and horizontal spacing factors to XML attributes and completes them after a
 * read. The completion hangs on the read hook, so an element made in memory does not get its 1.0
 * values from here.
 */
#include "CktSpacingStretchFactorsProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSpacingStretchFactorsProperty, ThoughtLoomApplicationNamespaceUri, SpacingStretchFactorsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktSpacingStretchFactorsProperty, ThoughtLoomApplicationNamespaceUri, SpacingStretchFactorsElementName)

BEGIN_XML_DIRECT_NODES(CktSpacingStretchFactorsProperty)
    XML_DIRECT_NODE(m_verticalSpacingStretchFactor, ThoughtLoomApplicationNamespaceUri, VerticalSpacingStretchFactorAttributeName)
    XML_DIRECT_NODE(m_horizontalSpacingStretchFactor, ThoughtLoomApplicationNamespaceUri, HorizontalSpacingStretchFactorAttributeName)
END_XML_DIRECT_NODES()

CktSpacingStretchFactorsProperty::CktSpacingStretchFactorsProperty() = default;

CktSpacingStretchFactorsProperty::~CktSpacingStretchFactorsProperty() = default;

void CktSpacingStretchFactorsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // The factors are tested one by one: a file with only a vertical 1.5 keeps it and gets a
    // horizontal 1.0, which as a factor changes nothing.
    if (m_verticalSpacingStretchFactor.IsNull())
        m_verticalSpacingStretchFactor.SetValue(1.0f);
    if (m_horizontalSpacingStretchFactor.IsNull())
        m_horizontalSpacingStretchFactor.SetValue(1.0f);
    CktDataModelValueProperty::OnAfterRead(context);
}
