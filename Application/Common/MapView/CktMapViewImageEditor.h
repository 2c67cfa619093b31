// The image editor of a map view, as far as the geometry reads it: whether it is active and
// which topic's picture it edits (kept by id; the topic is looked up in the document).
#pragma once

#include "CObject.h"
#include "CktId.h"

class CktDocument;
class CktTopic;

class CktMapViewImageEditor : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewImageEditor)
public:
    explicit CktMapViewImageEditor(CktDocument* document);
    ~CktMapViewImageEditor() override;

    bool IsActive() const { return m_active; }
    // Starts editing the topic's picture; a null topic ends the edit.
    void SetTopic(CktTopic* topic);
    // The edited topic, or null when none is edited or it no longer exists.
    CktTopic* GetTopic() const;

private:
    CktDocument* m_pDocument;
    bool m_active = false;
    CktId m_topicId;
};
