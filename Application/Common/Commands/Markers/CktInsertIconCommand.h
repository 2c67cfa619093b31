// Puts the icon of a picture on a topic: a picture of a stock icon as that stock icon (kept in
// type order ahead of the custom icons), any other picture as a custom icon. The topic's other
// icons of the icon's mutually exclusive legend groups go, unless the caller takes care of that.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktGraphicsImage;
class CktTopic;

class CktInsertIconCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktInsertIconCommand)
public:
    // The picture is not owned; index -1 puts the icon in its own place.
    CktInsertIconCommand(CktDocument* document, CktTopic* topic, CktGraphicsImage* picture, int32_t index);
    ~CktInsertIconCommand() override;

    void SetRemoveExclusive(bool removeExclusive) { m_removeExclusive = removeExclusive; }
    void Execute() override;
    // After Execute: whether the picture held an image, and where the icon stands.
    bool WasExecuted() const { return m_executed; }
    int32_t GetIndex() const { return m_index; }

private:
    CktTopic* m_pTopic;
    CktGraphicsImage* m_pPicture;
    int32_t m_index;
    bool m_executed = false;
    bool m_removeExclusive = true;
};
