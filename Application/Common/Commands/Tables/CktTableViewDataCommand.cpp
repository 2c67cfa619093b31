/*
 * Stores the first visible row and column in the table's view data. The constructor starts both
 * from the stored values, and Execute passes on to the base class only when one of them differs.
 */
#include "CktTableViewDataCommand.h"

#include "CktTableBusinessViewDataProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktTableViewDataCommand, CktTableCommandBase)

CktTableViewDataCommand::CktTableViewDataCommand(CktDocument* document, CktTopic* topic)
    : CktTableCommandBase(document, topic, nullptr, nullptr)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TABLE_VIEW_DATA"));
    if (m_pViewData != nullptr) {
        m_firstVisibleRow = m_pViewData->m_firstVisibleRow.IsNull() ? 0 : m_pViewData->m_firstVisibleRow.GetValue();
        m_firstVisibleColumn = m_pViewData->m_firstVisibleColumn.IsNull() ? 0 : m_pViewData->m_firstVisibleColumn.GetValue();
    }
}

CktTableViewDataCommand::~CktTableViewDataCommand() = default;

void CktTableViewDataCommand::Execute()
{
    if (m_pViewData == nullptr)
        return;
    const bool sameRow = !m_pViewData->m_firstVisibleRow.IsNull() && m_pViewData->m_firstVisibleRow.GetValue() == m_firstVisibleRow;
    const bool sameColumn =
        !m_pViewData->m_firstVisibleColumn.IsNull() && m_pViewData->m_firstVisibleColumn.GetValue() == m_firstVisibleColumn;
    // Returning here keeps the base class from opening a change of the table for an unmoved
    // position. A null never counts as the same: a null row is loaded as 0, yet executing still
    // writes that 0.
    if (sameRow && sameColumn)
        return;
    CktTableCommandBase::Execute();
}

void CktTableViewDataCommand::DoExecute()
{
    if (m_pViewData == nullptr)
        return;
    // Each value is compared again so that only a changed one is written: from row 5, column 2 to
    // row 9, column 2 sets the row alone.
    if (m_pViewData->m_firstVisibleColumn.IsNull() || m_pViewData->m_firstVisibleColumn.GetValue() != m_firstVisibleColumn)
        m_pViewData->m_firstVisibleColumn.SetValue(m_firstVisibleColumn);
    if (m_pViewData->m_firstVisibleRow.IsNull() || m_pViewData->m_firstVisibleRow.GetValue() != m_firstVisibleRow)
        m_pViewData->m_firstVisibleRow.SetValue(m_firstVisibleRow);
}
