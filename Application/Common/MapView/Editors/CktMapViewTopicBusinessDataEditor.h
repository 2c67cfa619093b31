// The editor of a topic's business data shown on the map. Ending it closes the object that edits
// the data and shows the map unfaded again.
#pragma once

#include "CObject.h"

#include <cstdint>
#include <memory>

class CktMapViewController;

class CktMapViewTopicBusinessDataEditor : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewTopicBusinessDataEditor)
public:
    explicit CktMapViewTopicBusinessDataEditor(CktMapViewController* controller);
    ~CktMapViewTopicBusinessDataEditor() override;
    CktMapViewTopicBusinessDataEditor(const CktMapViewTopicBusinessDataEditor&) = delete;
    CktMapViewTopicBusinessDataEditor& operator=(const CktMapViewTopicBusinessDataEditor&) = delete;

    bool IsActive() const { return m_active; }
    // Takes the object that edits the data; the edit is active until End.
    void Begin(CObject* editor);
    void End();

private:
    CktMapViewController* m_pController;
    std::unique_ptr<CObject> m_pEditor;
    bool m_active = false;
};
