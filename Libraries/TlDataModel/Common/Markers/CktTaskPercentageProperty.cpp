/*
 * Registers the percentage child's schema type and binds its value to an attribute. The element
 * and the attribute have separate name constants, although both members are called
 * m_taskPercentage.
 */
#include "CktTaskPercentageProperty.h"

#include "CktTaskPercentageAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskPercentageProperty, ThoughtLoomApplicationNamespaceUri, TaskPercentageTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskPercentageProperty)
    XML_DIRECT_NODE(m_taskPercentage, ThoughtLoomApplicationNamespaceUri, TaskPercentageAttributeName)
END_XML_DIRECT_NODES()

CktTaskPercentageProperty::CktTaskPercentageProperty() = default;

CktTaskPercentageProperty::~CktTaskPercentageProperty() = default;
