// The base of the commands that change a topic's table: it finds the topic (the primary
// selected one when none is given), checks that its business data is a table, and makes the
// whole command one change of the table unless a change of it is already open.
#pragma once

#include "CktCommand.h"

class CktTableBusinessDataProperty;
class CktTableBusinessViewDataProperty;
class CktTableDataContainerDefinition;
class CktTopic;

class CktTableCommandBase : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktTableCommandBase)
public:
    // Any of the last three may be null: they are then found from the document and the topic.
    CktTableCommandBase(CktDocument* document, CktTopic* topic, CktTableBusinessDataProperty* table,
                        CktTableBusinessViewDataProperty* viewData);
    ~CktTableCommandBase() override;

    virtual bool IsTableCommand() { return true; }
    bool CanExecute() override { return m_valid; }
    void Execute() override;
    virtual void DoExecute() = 0;

    CktTopic* GetTopic() const { return m_pTopic; }
    CktTableBusinessDataProperty* GetTable() const { return m_pTable; }
    CktTableBusinessViewDataProperty* GetViewData() const { return m_pViewData; }

protected:
    CktTopic* m_pTopic = nullptr;
    CktTableBusinessDataProperty* m_pTable = nullptr;
    CktTableBusinessViewDataProperty* m_pViewData = nullptr;
    CktTableDataContainerDefinition* m_pDefinition = nullptr;
    bool m_valid = false;
};
