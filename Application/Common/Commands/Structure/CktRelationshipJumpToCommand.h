// Selects the topic at one end of the selected relationship (for a boundary, the topic it
// surrounds).
#pragma once

#include "CString.h"
#include "CktCommand.h"

class CktDataModelObject;
class CktTopic;

class CktRelationshipJumpToCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRelationshipJumpToCommand)
public:
    CktRelationshipJumpToCommand(CktDocument* document, bool firstEnd);
    ~CktRelationshipJumpToCommand() override;

    // The topic the jump goes to; null when the end holds none.
    CktTopic* GetTarget() const;
    // The prefix and the target's text without line breaks, shortened to 48 characters.
    CString GetMenuTitle() const;

    void Execute() override;

private:
    CktDataModelObject* m_pRelationship = nullptr;
    bool m_firstEnd;
};
