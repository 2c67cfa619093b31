// Adds to the selection the siblings of each selected sub-topic that the active view shows.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <unordered_set>
#include <vector>

class CktSelectSiblingsCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktSelectSiblingsCommand)
public:
    explicit CktSelectSiblingsCommand(CktDocument* document);
    ~CktSelectSiblingsCommand() override;

    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;

private:
    // The shown siblings of the topic that are not selected yet (only the first when asked);
    // none for a topic without a parent topic, for floating, summary and callout topics, and
    // for a topic whose parent was asked about before in this check or run.
    std::vector<CktTopic*> UnselectedSiblings(CktDataModelObject* object, bool firstOnly);

    std::unordered_set<CktTopic*> m_visitedParents;
};
