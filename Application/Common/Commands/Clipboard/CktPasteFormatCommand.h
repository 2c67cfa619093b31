// Applies the format copied in the process to the selected topics, relationships and
// boundaries.
#pragma once

#include "CktObjectCollectionCommand.h"

class CktObjectFormatMover;

class CktPasteFormatCommand : public CktObjectCollectionCommand {
public:
    explicit CktPasteFormatCommand(CktDocument* document);
    ~CktPasteFormatCommand() override;

    bool CanExecute() override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    CktObjectFormatMover* m_pFormat;
};
