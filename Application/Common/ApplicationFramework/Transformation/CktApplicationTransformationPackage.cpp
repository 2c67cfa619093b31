/*
 * Holds the templates of a package in one list for each direction and deletes them with the
 * package, so a template must be allocated with new and added only once.
 */
#include "CktApplicationTransformationPackage.h"

#include "CktApplicationTransformationTemplate.h"

IMPLEMENT_RUNTIME_CLASS(CktApplicationTransformationPackage, CObject)

CktApplicationTransformationPackage::CktApplicationTransformationPackage() = default;

CktApplicationTransformationPackage::~CktApplicationTransformationPackage()
{
    for (CktApplicationTransformationTemplate* transformation : m_inbound)
        delete transformation;
    for (CktApplicationTransformationTemplate* transformation : m_outbound)
        delete transformation;
}

// Any direction other than 0 counts as outbound, in step with GetTemplates.
void CktApplicationTransformationPackage::AddTemplate(int direction, CktApplicationTransformationTemplate* transformation)
{
    (direction == 0 ? m_inbound : m_outbound).push_back(transformation);
}
