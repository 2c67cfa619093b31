// Gives the pictures of the selected topics their natural size again.
#pragma once

#include "CktObjectCollectionCommand.h"

class CktResetImageSizeCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktResetImageSizeCommand)
public:
    explicit CktResetImageSizeCommand(CktDocument* document);
    ~CktResetImageSizeCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
};
