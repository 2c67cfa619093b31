// The interaction managers and editors of a map view that the geometry and the drawing read.
// The view owns them for its lifetime.
#pragma once

#include "CObject.h"

class CktMapViewController;
class CktMapViewImageEditor;

class CktMapViewInteractionManagers : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewInteractionManagers)
public:
    explicit CktMapViewInteractionManagers(CktMapViewController* controller);
    ~CktMapViewInteractionManagers() override;
    CktMapViewInteractionManagers(const CktMapViewInteractionManagers&) = delete;
    CktMapViewInteractionManagers& operator=(const CktMapViewInteractionManagers&) = delete;

    CktMapViewImageEditor* GetImageEditor() const { return m_pImageEditor; }

private:
    CktMapViewImageEditor* m_pImageEditor;
};
