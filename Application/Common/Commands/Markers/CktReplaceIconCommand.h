// Replaces one icon of a topic by another at the same place; the topic's other icons of the new
// icon's mutually exclusive group go.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktGraphicsImage;
class CktTopic;

class CktReplaceIconCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktReplaceIconCommand)
public:
    // The images are not owned.
    CktReplaceIconCommand(CktDocument* document, CktTopic* topic, CktGraphicsImage* oldIcon, CktGraphicsImage* newIcon);
    ~CktReplaceIconCommand() override;

    void Execute() override;
    // Where the inserted icon stands once its exclusive neighbours went; -1 when none was inserted.
    int32_t GetInsertedIcon() const { return m_insertedIcon; }

private:
    CktTopic* m_pTopic;
    CktGraphicsImage* m_pOldIcon;
    CktGraphicsImage* m_pNewIcon;
    int32_t m_insertedIcon = -1;
    bool m_removeExclusive = true;
};
