// Keeps a mutually exclusive legend group to one text label on a topic: takes off the topic every
// other text label that shares such a group with the one kept.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"

class CktRemoveExclusiveTextLabelsCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveExclusiveTextLabelsCommand)
public:
    CktRemoveExclusiveTextLabelsCommand(CktDocument* document, CktTopic* topic, const CString& label);
    ~CktRemoveExclusiveTextLabelsCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    CString m_kept;
};
