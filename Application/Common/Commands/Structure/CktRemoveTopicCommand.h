// Removes topics but keeps what hangs on them: each removed topic's sub-topics and floating
// topics move up into its place (re-created with their ids) and take the selection.
#pragma once

#include "CktObjectCollectionCommand.h"

class CktRemoveTopicCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveTopicCommand)
public:
    CktRemoveTopicCommand(CktDocument* document, bool updateSelection);
    ~CktRemoveTopicCommand() override;

    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;

    // The object to select once the collection's last topic is gone, or null.
    CktDataModelObject* FindObjectToSelect();

private:
    bool IsRemoved(CktDataModelObject* object) const;
    bool IsCentralHidden() const;

    bool m_updateSelection;
    CktDataModelObjectCollection* m_pPromoted;
};
