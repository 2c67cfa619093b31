// Adds a relationship between two objects with default control points; with the option to
// insert callouts on new relationships, a callout topic on it as well.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktDataModelObject;
class CktRelationship;
class CktTopic;

class CktInsertRelationshipCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInsertRelationshipCommand)
public:
    CktInsertRelationshipCommand(CktDocument* document, CktDataModelObject* from, CktDataModelObject* to);
    ~CktInsertRelationshipCommand() override;

    CktRelationship* GetNewRelationship() const { return m_pNewRelationship; }
    CktTopic* GetNewCalloutTopic() const { return m_pNewCalloutTopic; }
    void SetSelectResult(bool select) { m_secondFlag = select; }
    void SetAddCallout(bool add) { m_addCallout = add; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktDataModelObject* m_pFrom;
    CktDataModelObject* m_pTo;
    CktRelationship* m_pNewRelationship = nullptr;
    CktTopic* m_pNewCalloutTopic = nullptr;
    bool m_addCallout = false;
};
