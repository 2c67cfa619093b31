// The visual hint a map view shows: the object under the pointer (kept by id; looked up in the
// document), the property of it the hint is about, and whether hints may show; and the list of
// label hints the view draws. Hints added after an undo or redo wait as pending until the command
// ends; armed, they show until their expiry, and wake-ups every 10 ms through the host let them
// go.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktId.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class CktDataModelObject;
class CktDataModelProperty;
class CktDocument;
class CktEvent;
class CktHitTestResult;
class CktMapViewController;
class CktMapViewVisualHintsHost;
class CktVisualHint;

class CktMapViewVisualHintsManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewVisualHintsManager)
public:
    explicit CktMapViewVisualHintsManager(CktDocument* document);
    // With the controller the hints are measured in its view; the host is woken and told of
    // shown and expired hints.
    CktMapViewVisualHintsManager(CktMapViewController* controller, CktMapViewVisualHintsHost* host);
    ~CktMapViewVisualHintsManager() override;
    CktMapViewVisualHintsManager(const CktMapViewVisualHintsManager&) = delete;
    CktMapViewVisualHintsManager& operator=(const CktMapViewVisualHintsManager&) = delete;

    // A null object clears the hint.
    void SetHint(CktDataModelObject* object, CktDataModelProperty* property);
    // The element under the pointer becomes the hover (null: none) and shows again; the host
    // hears of it. A hit element stands for the object that holds it.
    void SetHover(const CktHitTestResult* hit);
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

    // The part of the hint's object the hint is about: a sub-item number (an icon's index, a
    // task icon, 17 the topic tag; -1 none) and an item object (the control strip; not owned).
    void SetHintItem(int32_t subItem, const CObject* itemObject);
    int32_t GetHintSubItem() const { return m_subItem; }
    const CObject* GetHintItemObject() const { return m_pItemObject; }
    // The topic highlight has options of its own, the view's winning over the application's.
    void SetViewHighlightOption(std::optional<bool> option) { m_viewHighlightOption = option; }
    void SetApplicationHighlightOption(bool option) { m_applicationHighlightOption = option; }
    // IsHintVisible with the highlight options.
    bool IsHighlightVisible() const;

    // The shown label hints in drawing order; the manager owns them.
    void AddHint(std::unique_ptr<CktVisualHint> hint);
    void RemoveAllHints();

    // The smallest wake-up interval while hints are shown.
    static constexpr uint32_t kWakeUpInterval = 10;
    // A pending hint of the kind (0 added, 1 removed, 2 modified) on the object; the manager's.
    CktVisualHint* AddHint(int32_t kind, const CString& text, CktDataModelObject* object);
    size_t GetPendingHintCount() const { return m_pending.size(); }
    void DropPendingHints();
    // Places the pending hints not yet placed, while their objects are all still present.
    void PlacePendingHints();
    // The pending hints are shown until now + delay.
    void ArmPendingHints(uint32_t delayMilliseconds);
    // With expire, the shown hints whose time has passed go; a wake-up is asked for while any
    // is left.
    void Update(bool expire);
    void RequestWakeUp();
    void OnWakeUp();
    bool IsIdle() const { return !m_waiting; }
    // The clock of expiry times, in milliseconds (32 bits, compared across the wrap).
    using Clock = uint32_t (*)();
    static uint32_t Now();
    // Tests stand a clock of their own in; null restores the system's.
    static void SetClock(Clock clock);
    size_t GetHintCount() const { return m_hints.size(); }
    CktVisualHint* GetHint(size_t index) const { return m_hints[index].get(); }

private:
    bool IsShownOnTopic(const std::optional<bool>& viewOption, bool applicationOption) const;

    static void OnDocumentEvent(CktEvent* event, void* context);
    void HandleDocumentEvent(CktEvent* event);

    CktDocument* m_pDocument;
    CktMapViewController* m_pController = nullptr;
    CktMapViewVisualHintsHost* m_pHost = nullptr;
    bool m_waiting = false;
    std::vector<std::unique_ptr<CktVisualHint>> m_pending;
    // Pending hints before this index have their place as of the last removal.
    size_t m_placedPending = 0;
    // The pending hints of objects by kind and object id: one command may hint at thousands.
    struct SktKindAndIdHash {
        size_t operator()(const std::pair<int32_t, CktId>& key) const
        {
            return (static_cast<size_t>(key.second.Hash()) << 3) ^ static_cast<size_t>(static_cast<uint32_t>(key.first));
        }
    };
    std::unordered_map<std::pair<int32_t, CktId>, CktVisualHint*, SktKindAndIdHash> m_pendingByObject;
    CktId m_objectId;
    CktDataModelProperty* m_pProperty = nullptr;
    bool m_hidden = false;
    std::optional<bool> m_viewOption;
    bool m_applicationOption = true;
    int32_t m_subItem = -1;
    const CObject* m_pItemObject = nullptr;
    std::optional<bool> m_viewHighlightOption;
    bool m_applicationHighlightOption = true;
    std::vector<std::unique_ptr<CktVisualHint>> m_hints;
};
