// Selects the visible objects of the map, or of the selected branches, by kind: topics of the
// main tree, floating topics, relationships and boundaries.
#pragma once

#include "CktCommand.h"

#include <unordered_set>
#include <vector>

class CktBoundary;
class CktDataModelObject;
class CktRelationship;
class CktSelectionProperty;
class CktTopic;
class CktView;

class CktSelectAllCommand : public CktCommand {
public:
    CktSelectAllCommand();
    explicit CktSelectAllCommand(CktDocument* document);
    ~CktSelectAllCommand() override;

    bool CanExecute() override;
    void Execute() override;

    // Relationships whose ends lie in the gathered branches count too.
    void SetLiberalRelationships(bool on) { m_liberalRelationships = on; }
    void SetWholeMap(bool on) { m_wholeMap = on; }
    void SetStandardTopics(bool on) { m_standardTopics = on; }
    void SetFreeFloatingTopics(bool on) { m_freeFloatingTopics = on; }
    void SetFloatingTopics(bool on) { m_floatingTopics = on; }
    void SetRelationships(bool on) { m_relationships = on; }
    void SetBoundaries(bool on) { m_boundaries = on; }
    // Everything but liberal relationships, as the select-all action asks.
    void SetAllKinds();
    // Topics, relationships and boundaries of the selected branches.
    void SetSubtreeKinds();

    // The objects the command would select, in gathering order.
    const std::vector<CktDataModelObject*>& Gather();

private:
    void VisitTopic(CktTopic* topic, bool floating);
    void TakeBoundary(CktBoundary* boundary);
    void VisitRelationshipTopics(CktRelationship* relationship);
    bool Take(CktDataModelObject* object);
    bool IsVisible(CktDataModelObject* object);
    bool IsInSelectedBranch(CktDataModelObject* object);

    bool m_liberalRelationships = false;
    bool m_wholeMap = false;
    bool m_standardTopics = false;
    bool m_freeFloatingTopics = false;
    bool m_floatingTopics = false;
    bool m_relationships = false;
    bool m_boundaries = false;
    std::unordered_set<CktDataModelObject*> m_selectedAtStart;
    CktSelectionProperty* m_pSelection = nullptr;
    CktView* m_pView = nullptr;
    std::vector<CktDataModelObject*> m_gathered;
    std::unordered_set<CktDataModelObject*> m_taken;
    // Set when an object not selected at the start was gathered; the walk may stop there.
    bool m_gatheredUnselected = false;
    bool m_stopAtUnselected = false;
};
