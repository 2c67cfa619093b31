// Takes the text label of a name (compared exactly) off the topics that carry it.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktRemoveTextLabelCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveTextLabelCommand)
public:
    CktRemoveTextLabelCommand(CktDocument* document, const CString& label);
    CktRemoveTextLabelCommand(CktDocument* document, CktDataModelObject* object, const CString& label);
    ~CktRemoveTextLabelCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CString m_label;
};
