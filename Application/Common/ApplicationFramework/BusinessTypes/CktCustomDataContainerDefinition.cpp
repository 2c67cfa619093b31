/*
 * Builds the container definition for the custom business data kind and marks it refreshable, on
 * top of the shared base.
 */
#include "CktCustomDataContainerDefinition.h"

#include "EktBusinessDataType.h"

IMPLEMENT_RUNTIME_CLASS(CktCustomDataContainerDefinition, CktBusinessDataContainerDefinition)

CktCustomDataContainerDefinition::CktCustomDataContainerDefinition() : CktBusinessDataContainerDefinition(kBusinessDataTypeCustom)
{
    m_refreshable = true;
}

CktCustomDataContainerDefinition::~CktCustomDataContainerDefinition() = default;
