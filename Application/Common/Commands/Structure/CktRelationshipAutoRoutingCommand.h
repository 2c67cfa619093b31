// Switches the automatic routing of relationships.
#pragma once

#include "CktObjectCollectionCommand.h"

class CktRelationshipAutoRoutingCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktRelationshipAutoRoutingCommand)
public:
    // The selection of the active view.
    explicit CktRelationshipAutoRoutingCommand(CktDocument* document);
    // The caller's collection, not owned.
    CktRelationshipAutoRoutingCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    ~CktRelationshipAutoRoutingCommand() override;

    bool IsAutoRoute() const { return m_autoRoute; }
    void SetAutoRoute(bool autoRoute) { m_autoRoute = autoRoute; }

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    void ReadState();

    bool m_autoRoute = false;
};
