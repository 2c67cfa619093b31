/*
 * Registers the abstract container definition for runtime type information and records the kind it
 * is built with.
 */
#include "CktBusinessDataContainerDefinition.h"

IMPLEMENT_RUNTIME_CLASS(CktBusinessDataContainerDefinition, CObject)

CktBusinessDataContainerDefinition::CktBusinessDataContainerDefinition(int32_t kind) : m_kind(kind) {}

CktBusinessDataContainerDefinition::~CktBusinessDataContainerDefinition() = default;
