// Strips rich formatting from the texts of topics and returns their font and alignment to the
// style.
#pragma once

#include "CktObjectCollectionCommand.h"

class CktClearTextFormatsCommand : public CktObjectCollectionCommand {
public:
    explicit CktClearTextFormatsCommand(CktDocument* document);
    CktClearTextFormatsCommand(CktDocument* document, CktDataModelObject* object);
    ~CktClearTextFormatsCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
};
