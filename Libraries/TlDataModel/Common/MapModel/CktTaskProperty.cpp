/*
 * Binds the eight task values to XML attributes, so that reading and writing them is left to the
 * node table and the attribute classes. The table is the only link between a member and its
 * attribute name: a new member needs an entry here as well as its declaration.
 */
#include "CktTaskProperty.h"

#include "CktDurationUnitAttribute.h"
#include "CktTaskPercentageAttribute.h"
#include "CktTaskPriorityAttribute.h"
#include "CktXmlDateTimeAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskProperty, ThoughtLoomApplicationNamespaceUri, TaskTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskProperty)
    XML_DIRECT_NODE(m_startDate, ThoughtLoomApplicationNamespaceUri, StartDateAttributeName)
    XML_DIRECT_NODE(m_deadlineDate, ThoughtLoomApplicationNamespaceUri, DeadlineDateAttributeName)
    XML_DIRECT_NODE(m_durationUnit, ThoughtLoomApplicationNamespaceUri, DurationUnitAttributeName)
    XML_DIRECT_NODE(m_durationHours, ThoughtLoomApplicationNamespaceUri, DurationHoursAttributeName)
    XML_DIRECT_NODE(m_taskPriority, ThoughtLoomApplicationNamespaceUri, TaskPriorityAttributeName)
    XML_DIRECT_NODE(m_taskPercentage, ThoughtLoomApplicationNamespaceUri, TaskPercentageAttributeName)
    XML_DIRECT_NODE(m_categories, ThoughtLoomApplicationNamespaceUri, CategoriesAttributeName)
    XML_DIRECT_NODE(m_resources, ThoughtLoomApplicationNamespaceUri, ResourcesAttributeName)
END_XML_DIRECT_NODES()

CktTaskProperty::CktTaskProperty() = default;

CktTaskProperty::~CktTaskProperty() = default;

bool CktTaskProperty::IsMergedInRange()
{
    // The answer is fixed and looks at none of the values, so a task without any value set gives
    // it too.
    return true;
}
