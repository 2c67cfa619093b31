/*
 * Edits the table defaults of one business type in place. The constructor looks the definition up
 * and copies its values into the command, the setters change those copies, and Execute writes back
 * only the ones that differ. When at least one differed, each open document that has an event
 * publisher is told that business data was modified.
 */
#include "CktModifyTableDefinitionCommand.h"

#include "CktApplication.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktMap.h"
#include "CktTableDataContainerDefinition.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktModifyTableDefinitionCommand, CktCommand)

CktModifyTableDefinitionCommand::CktModifyTableDefinitionCommand(const CString& businessTypeUri, CktBusinessTypeRegistry* registry)
    : CktCommand(nullptr), CktObjectModelCommand(this), m_businessTypeUri(businessTypeUri), m_alternateRowColor(CktTableDataContainerDefinition::kTransparentWhite)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_TABLE_DEFINITION"));
    if (registry == nullptr)
        registry = CktApplication::GetBusinessTypeManager();
    CktBusinessType* type = registry != nullptr ? registry->FindBusinessType(businessTypeUri) : nullptr;
    // The pointer is borrowed and used again in Execute, so the business type's definition has to
    // outlive the command.
    m_pDefinition = type != nullptr ? type->GetTableDataContainerDefinition() : nullptr;
    // With no definition the members keep their initial values and CanExecute answers false.
    if (m_pDefinition == nullptr)
        return;
    // Loading the substituted count keeps an untouched command neutral: a stored row count of 0
    // loads as 50, Execute compares 50 with 50, and the stored 0 stays.
    m_rowCount = m_pDefinition->GetDefaultRowCount(true);
    m_columnCount = m_pDefinition->GetDefaultColumnCount(true);
    m_rowHeaderShown = m_pDefinition->m_rowHeaderEnabled;
    m_columnHeaderShown = m_pDefinition->m_columnHeaderEnabled;
    m_furtherFlag = m_pDefinition->m_furtherFlag;
    // Absence needs its own flag, since the plain integer cannot express it.
    m_alternateRowColorNull = !m_pDefinition->m_alternateRowColor.has_value();
    if (m_pDefinition->m_alternateRowColor)
        m_alternateRowColor = *m_pDefinition->m_alternateRowColor;
    m_rowHeadersWidth = m_pDefinition->m_rowHeadersWidth;
    m_optionBits = m_pDefinition->m_optionBits;
}

CktModifyTableDefinitionCommand::~CktModifyTableDefinitionCommand() = default;

bool CktModifyTableDefinitionCommand::CanExecute()
{
    return m_pDefinition != nullptr;
}

void CktModifyTableDefinitionCommand::Execute()
{
    // Reset before the early return, so that Changed speaks of this run and not of an earlier one.
    m_changed = false;
    if (m_pDefinition == nullptr)
        return;
    CktTableDataContainerDefinition& definition = *m_pDefinition;
    // Counts compare with their defaults substituted: a stored 0 reads as 50 or 26.
    if (m_rowCount != definition.GetDefaultRowCount(true))
        definition.m_defaultRowCount = m_rowCount, m_changed = true;
    if (m_columnCount != definition.GetDefaultColumnCount(true))
        definition.m_defaultColumnCount = m_columnCount, m_changed = true;
    if (m_rowHeaderShown != definition.m_rowHeaderEnabled)
        definition.m_rowHeaderEnabled = m_rowHeaderShown, m_changed = true;
    if (m_columnHeaderShown != definition.m_columnHeaderEnabled)
        definition.m_columnHeaderEnabled = m_columnHeaderShown, m_changed = true;
    if (m_furtherFlag != definition.m_furtherFlag)
        definition.m_furtherFlag = m_furtherFlag, m_changed = true;
    if (m_optionBits != definition.m_optionBits)
        definition.m_optionBits = m_optionBits, m_changed = true;
    if (m_alternateRowColorNull) {
        if (definition.m_alternateRowColor)
            definition.m_alternateRowColor.reset(), m_changed = true;
    } else if (definition.m_alternateRowColor != m_alternateRowColor) {
        // An empty optional differs from every colour, so giving a colour to a definition without
        // one counts as a change, even transparent white.
        definition.m_alternateRowColor = m_alternateRowColor, m_changed = true;
    }
    if (m_rowHeadersWidth != definition.m_rowHeadersWidth)
        definition.m_rowHeadersWidth = m_rowHeadersWidth, m_changed = true;
    if (!m_changed)
        return;
    // Every view lays its tables out again.
    CktApplication* application = CktApplication::Existing();
    // With no application there is nobody to tell, but the definition stays changed.
    for (uint32_t index = 0; application != nullptr && index < application->GetDocumentCount(); ++index) {
        CktDocument* document = application->GetDocument(index);
        if (document == nullptr || document->GetEventPublisher() == nullptr)
            continue;
        CktEvent event(kEventBusinessDataModified, document->GetMap());
        document->GetEventPublisher()->Publish(&event);
    }
}
