// Tags every topic of the collection when one of them is untagged, else untags them all; the
// mode, and with it the title, is decided at construction.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktToggleTopicTagCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktToggleTopicTagCommand)
public:
    explicit CktToggleTopicTagCommand(CktDocument* document);
    CktToggleTopicTagCommand(CktDocument* document, CktDataModelObject* object);
    ~CktToggleTopicTagCommand() override;

    bool IsAddMode() const { return m_addMode; }

    bool CanExecute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void Initialize();

    bool m_addMode = false;
};
