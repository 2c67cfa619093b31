/*
 * Sets up the table kind as unframed and refreshable, and resolves its default row and column
 * counts.
 */
#include "CktTableDataContainerDefinition.h"

#include "EktBusinessDataType.h"

IMPLEMENT_RUNTIME_CLASS(CktTableDataContainerDefinition, CktBusinessDataContainerDefinition)

CktTableDataContainerDefinition::CktTableDataContainerDefinition() : CktBusinessDataContainerDefinition(kBusinessDataTypeTable)
{
    m_framed = false;
    m_refreshable = true;
}

CktTableDataContainerDefinition::~CktTableDataContainerDefinition() = default;

// Without substitution a stored 0 comes through as 0, which lets a caller tell an undeclared count
// from a declared 50.
uint32_t CktTableDataContainerDefinition::GetDefaultRowCount(bool substitute) const
{
    return m_defaultRowCount == 0 && substitute ? kEffectiveDefaultRowCount : m_defaultRowCount;
}

uint32_t CktTableDataContainerDefinition::GetDefaultColumnCount(bool substitute) const
{
    return m_defaultColumnCount == 0 && substitute ? kEffectiveDefaultColumnCount : m_defaultColumnCount;
}
