/*
 * Creates the registry together with the manager, so GetRegistry has one to return from the start.
 */
#include "CktBusinessTypeManager.h"

#include "CktBusinessTypeRegistry.h"

CktBusinessTypeManager::CktBusinessTypeManager() : m_pRegistry(std::make_unique<CktBusinessTypeRegistry>()) {}

CktBusinessTypeManager::~CktBusinessTypeManager() = default;

void CktBusinessTypeManager::RegisterBuiltInBusinessTypes()
{
    m_pRegistry->RegisterBuiltInBusinessTypes();
}
