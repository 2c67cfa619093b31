/*
 * Gathers the topic, its table, view data and definition in the constructor, and runs a derived
 * class's DoExecute between the table's before and after notifications. m_valid turns true only
 * for business data of the table type; until then the table pointers stay null.
 */
#include "CktTableCommandBase.h"

#include "CktBusinessDataCommand.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktMapViewTableManager.h"
#include "CktSelectionCommand.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktTableCommandBase, CktCommand)

CktTableCommandBase::CktTableCommandBase(CktDocument* document, CktTopic* topic, CktTableBusinessDataProperty* table,
                                         CktTableBusinessViewDataProperty* viewData)
    : CktCommand(document), m_pTopic(topic)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SAVE_TABLE"));
    if (m_pTopic == nullptr && document != nullptr) {
        CktSelectionCommand selection(document);
        if (selection.HasTopic())
            m_pTopic = static_cast<CktTopic*>(selection.GetPrimaryTopic());
    }
    if (m_pTopic == nullptr)
        return;
    // The type test also applies when a table or view data was passed in: for a topic of another
    // type those arguments are ignored.
    CktBusinessDataCommand reader(document, m_pTopic);
    m_valid = reader.GetBusinessDataType() == kBusinessDataTypeTable;
    if (!m_valid)
        return;
    CktBusinessDataGroupProperty* data = m_pTopic->GetBusinessDataGroupProperty();
    m_pTable = table != nullptr ? table : data->GetTableBusinessDataProperty();
    m_pViewData = viewData != nullptr ? viewData : data->GetTableBusinessDataGroupProperty()->GetTableBusinessViewDataProperty();
    m_pDefinition = CktMapViewTableManager::GetTopicTableDefinition(m_pTopic);
}

CktTableCommandBase::~CktTableCommandBase() = default;

void CktTableCommandBase::Execute()
{
    // Nested table commands add no change bracket of their own.
    const bool opens = m_pTable != nullptr && m_pTable->IsNotifyingChanges();
    // Read once and kept, so that the closing call matches the opening one even if DoExecute
    // changes what the table reports.
    if (opens)
        m_pTable->BeforeModified();
    // Reached without a test of m_valid, so an implementation must cope with null pointers.
    DoExecute();
    if (opens)
        m_pTable->AfterModified();
}
