// Brings free-floating topics to the front of their siblings' offset priorities, or, when one of
// them has none, clears the priorities of all of them.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktSnapFloatingTopicCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktSnapFloatingTopicCommand)
public:
    explicit CktSnapFloatingTopicCommand(CktDocument* document);
    CktSnapFloatingTopicCommand(CktDocument* document, CktDataModelObject* object);
    ~CktSnapFloatingTopicCommand() override;

    void Execute() override;
    void ExecuteOnObject(CktDataModelObject*) override {}
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }

    bool m_allPrioritised = true;

private:
    void Initialize();
};
