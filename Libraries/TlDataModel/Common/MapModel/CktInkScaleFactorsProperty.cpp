/*
 * Binds the two scale factors to attributes of the element. They are separate values with no
 * default, range check or link between them here, so either may be present without the other.
 */
#include "CktInkScaleFactorsProperty.h"

#include "CktInkScaleFactorAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkScaleFactorsProperty, ThoughtLoomApplicationNamespaceUri, InkScaleFactorsTypeName)

BEGIN_XML_DIRECT_NODES(CktInkScaleFactorsProperty)
    XML_DIRECT_NODE(m_horizontalInkScaleFactor, ThoughtLoomApplicationNamespaceUri, HorizontalInkScaleFactorAttributeName)
    XML_DIRECT_NODE(m_verticalInkScaleFactor, ThoughtLoomApplicationNamespaceUri, VerticalInkScaleFactorAttributeName)
END_XML_DIRECT_NODES()

CktInkScaleFactorsProperty::CktInkScaleFactorsProperty() = default;

CktInkScaleFactorsProperty::~CktInkScaleFactorsProperty() = default;
