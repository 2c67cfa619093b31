// The visual hint a map view shows: the object under the pointer (kept by id; looked up in the
// document), the property of it the hint is about, and whether hints may show.
#pragma once

#include "CObject.h"
#include "CktId.h"

#include <optional>

class CktDataModelObject;
class CktDataModelProperty;
class CktDocument;

class CktMapViewVisualHintsManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewVisualHintsManager)
public:
    explicit CktMapViewVisualHintsManager(CktDocument* document);
    ~CktMapViewVisualHintsManager() override;
    CktMapViewVisualHintsManager(const CktMapViewVisualHintsManager&) = delete;
    CktMapViewVisualHintsManager& operator=(const CktMapViewVisualHintsManager&) = delete;

    // A null object clears the hint.
    void SetHint(CktDataModelObject* object, CktDataModelProperty* property);
    // The current hint's object, or null when there is none or it no longer exists.
    CktDataModelObject* GetHintObject() const;
    // Null whenever the hint's object is gone.
    CktDataModelProperty* GetHintProperty() const;

    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }
    // The view's own hint option wins over the application's when set.
    void SetViewHintOption(std::optional<bool> option) { m_viewOption = option; }
    void SetApplicationHintOption(bool option) { m_applicationOption = option; }
    // Not hidden, the hint's object is a topic, and the hint option is on.
    bool IsHintVisible() const;

private:
    CktDocument* m_pDocument;
    CktId m_objectId;
    CktDataModelProperty* m_pProperty = nullptr;
    bool m_hidden = false;
    std::optional<bool> m_viewOption;
    bool m_applicationOption = true;
};
