// Adds to the selection the siblings of each selected sub-topic that the active view shows.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <vector>

class CktSelectSiblingsCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktSelectSiblingsCommand)
public:
    explicit CktSelectSiblingsCommand(CktDocument* document);
    ~CktSelectSiblingsCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;

private:
    // The shown siblings of the topic that are not selected yet; none for a topic without a
    // parent topic and for floating, summary and callout topics.
    std::vector<CktTopic*> UnselectedSiblings(CktDataModelObject* object);
};
