/*
 * Passes the given kind on to the base, so this one class can serve more than one kind.
 */
#include "CktEmptyDataContainerDefinition.h"

IMPLEMENT_RUNTIME_CLASS(CktEmptyDataContainerDefinition, CktBusinessDataContainerDefinition)

CktEmptyDataContainerDefinition::CktEmptyDataContainerDefinition(int32_t kind) : CktBusinessDataContainerDefinition(kind) {}

CktEmptyDataContainerDefinition::~CktEmptyDataContainerDefinition() = default;
