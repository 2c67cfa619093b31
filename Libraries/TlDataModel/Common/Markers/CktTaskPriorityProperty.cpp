/*
 * Binds the single value of the priority property, m_taskPriority, to its XML attribute name;
 * there are no accessors, so the value is used through the public member.
 */
#include "CktTaskPriorityProperty.h"

#include "CktTaskPriorityAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskPriorityProperty, ThoughtLoomApplicationNamespaceUri, TaskPriorityTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskPriorityProperty)
    XML_DIRECT_NODE(m_taskPriority, ThoughtLoomApplicationNamespaceUri, TaskPriorityAttributeName)
END_XML_DIRECT_NODES()

CktTaskPriorityProperty::CktTaskPriorityProperty() = default;

CktTaskPriorityProperty::~CktTaskPriorityProperty() = default;
