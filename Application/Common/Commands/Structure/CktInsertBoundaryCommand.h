// Puts a boundary around each given topic's branch that lacks one, optionally with a summary
// topic; when every topic has one already, it removes them.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <unordered_map>

class CktBoundary;
class CktTopic;

class CktInsertBoundaryCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
public:
    explicit CktInsertBoundaryCommand(CktDocument* document);
    CktInsertBoundaryCommand(CktDocument* document, CktDataModelObject* object);
    CktInsertBoundaryCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    ~CktInsertBoundaryCommand() override;

    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

    void SetSelectNewBoundaries(bool select) { m_selectNewBoundaries = select; }
    void SetInsertSummary(bool insert) { m_insertSummary = insert; }
    bool IsInsertingSummary() const { return m_insertSummary; }
    CktBoundary* GetNewBoundary(CktTopic* topic) const;
    CktTopic* GetNewSummaryTopic(CktTopic* topic) const;

    // Not the central topic, no boundary yet, and not an empty floating topic.
    static bool CanTakeBoundary(CktTopic* topic);

private:
    void Initialize();

    bool m_selectNewBoundaries = true;
    bool m_removeMode = false;
    bool m_insertSummary = false;
    std::unordered_map<CktTopic*, CktBoundary*> m_newBoundaries;
    std::unordered_map<CktTopic*, CktTopic*> m_summaryTopics;
};
