/*
 * Keeps timed hints for a document's objects and tracks the object under the mouse. A hint made
 * from a kind and text waits in a pending list until ArmPendingHints places it, gives it an expiry
 * and moves it to the shown list. From then on each wake-up from the host runs Update, which drops
 * expired hints and asks for another wake-up while some remain. Separately, SetHover records the
 * hovered object by id, and document events can hide its hint until the next SetHover.
 */
#include "CktMapViewVisualHintsManager.h"

#include "CktDataModelObject.h"
#include "CktDataModelProperty.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHitTestResult.h"
#include "CktHostView.h"
#include "CktMapViewController.h"
#include "CktMapViewVisualHintsHost.h"
#include "CktUiEvent.h"
#include "CktTopic.h"
#include "CktVisualHint.h"

#include <algorithm>
#include <chrono>

IMPLEMENT_RUNTIME_CLASS(CktMapViewVisualHintsManager, CObject)

CktMapViewVisualHintsManager::CktMapViewVisualHintsManager(CktDocument* document) : m_pDocument(document)
{
}

CktMapViewVisualHintsManager::CktMapViewVisualHintsManager(CktMapViewController* controller, CktMapViewVisualHintsHost* host)
    : m_pDocument(controller != nullptr ? controller->GetDocument() : nullptr), m_pController(controller), m_pHost(host)
{
    if (m_pDocument == nullptr || m_pDocument->GetEventPublisher() == nullptr)
        return;
    // 53 and 54 count only as user-interface events about another object.
    for (uint32_t id : {uint32_t{kEventSelectionChanged}, uint32_t{53}, uint32_t{54}})
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktMapViewVisualHintsManager::OnDocumentEvent, id);
}

CktMapViewVisualHintsManager::~CktMapViewVisualHintsManager()
{
    // A controller is present only when the subscribing constructor ran. The document is used
    // here, so it must outlive this manager.
    if (m_pController != nullptr && m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktMapViewVisualHintsManager::OnDocumentEvent);
}

namespace CktMapViewVisualHintsClock {

CktMapViewVisualHintsManager::Clock g_clock = nullptr;

}  // namespace CktMapViewVisualHintsClock

uint32_t CktMapViewVisualHintsManager::Now()
{
    if (CktMapViewVisualHintsClock::g_clock != nullptr)
        return CktMapViewVisualHintsClock::g_clock();
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
    // Truncation to 32 bits makes the value wrap about every 49.7 days, so times may be compared
    // only by difference.
    return static_cast<uint32_t>(static_cast<uint64_t>(micro.count()) / 1000);
}

void CktMapViewVisualHintsManager::SetClock(Clock clock)
{
    CktMapViewVisualHintsClock::g_clock = clock;
}

// A repeated kind and object returns the hint already pending, with its first text; without an
// object every call adds a new hint. The list keeps ownership of the returned pointer.
CktVisualHint* CktMapViewVisualHintsManager::AddHint(int32_t kind, const CString& text, CktDataModelObject* object)
{
    // One hint of a kind per object and command.
    if (object != nullptr) {
        const auto found = m_pendingByObject.find({kind, object->GetObjectId()});
        if (found != m_pendingByObject.end())
            return found->second;
    }
    // Placed when armed, or earlier when an object leaves (PlacePendingHints): only a hint whose
    // object is gone by then keeps the place it had.
    auto hint = std::make_unique<CktVisualHint>(m_pDocument, object, text, kind);
    m_pending.push_back(std::move(hint));
    CktVisualHint* added = m_pending.back().get();
    if (object != nullptr)
        m_pendingByObject.emplace(std::make_pair(kind, added->m_objectId), added);
    return added;
}

void CktMapViewVisualHintsManager::DropPendingHints()
{
    // The map holds raw pointers into the list and the counter indexes it, so all three are reset
    // together.
    m_pending.clear();
    m_pendingByObject.clear();
    m_placedPending = 0;
}

void CktMapViewVisualHintsManager::PlacePendingHints()
{
    // The counter marks how many hints at the front are already placed: with three pending and two
    // placed, only the third is refreshed, and the earlier ones keep their position.
    for (; m_placedPending < m_pending.size(); ++m_placedPending)
        m_pending[m_placedPending]->Refresh(m_pController);
}

void CktMapViewVisualHintsManager::ArmPendingHints(uint32_t delayMilliseconds)
{
    const uint32_t expiry = Now() + delayMilliseconds;
    std::vector<CktVisualHint*> shown;
    for (std::unique_ptr<CktVisualHint>& hint : m_pending) {
        // An object the command added has its place only now.
        hint->Refresh(m_pController);
        hint->m_expiry = expiry;
        // The raw pointer is taken before the move empties the unique_ptr; it stays valid because
        // the hint itself does not move.
        shown.push_back(hint.get());
        m_hints.push_back(std::move(hint));
    }
    m_pending.clear();
    m_pendingByObject.clear();
    m_placedPending = 0;
    if (!shown.empty() && m_pHost != nullptr)
        m_pHost->OnHintsShown(shown);
    // Starts the wake-ups without expiring anything, so even a hint armed with a delay of 0 stays
    // until a later Update.
    Update(false);
}

void CktMapViewVisualHintsManager::Update(bool expire)
{
    if (expire) {
        const uint32_t now = Now();
        // Differences of the 32-bit clock, so that a wrap between arming and expiry is no leap.
        const auto expired = [now](const std::unique_ptr<CktVisualHint>& hint) {
            // With expiry 5 and now 4294967290 the difference is 11, so the hint stays. A hint
            // whose expiry equals now also stays, and delays must remain below 2^31 milliseconds.
            return static_cast<int32_t>(hint->m_expiry - now) < 0;
        };
        // The host is told while the hints still exist, and the erase follows. Both passes use the
        // same captured time, so no hint is erased unreported because the clock advanced between
        // them.
        std::vector<CktVisualHint*> gone;
        for (const std::unique_ptr<CktVisualHint>& hint : m_hints)
            if (expired(hint))
                gone.push_back(hint.get());
        if (!gone.empty()) {
            if (m_pHost != nullptr)
                m_pHost->OnHintsExpired(gone);
            m_hints.erase(std::remove_if(m_hints.begin(), m_hints.end(), expired), m_hints.end());
        }
    }
    if (!m_hints.empty())
        RequestWakeUp();
}

void CktMapViewVisualHintsManager::RequestWakeUp()
{
    // At most one wake-up is outstanding, however many hints are armed meanwhile.
    if (m_waiting)
        return;
    m_waiting = true;
    if (m_pHost != nullptr)
        m_pHost->RequestWakeUp(kWakeUpInterval);
}

void CktMapViewVisualHintsManager::OnWakeUp()
{
    // Cleared before Update, since RequestWakeUp would otherwise return early and the chain of
    // wake-ups would stop.
    m_waiting = false;
    Update(true);
}

void CktMapViewVisualHintsManager::OnDocumentEvent(CktEvent* event, void* context)
{
    static_cast<CktMapViewVisualHintsManager*>(context)->HandleDocumentEvent(event);
}

void CktMapViewVisualHintsManager::HandleDocumentEvent(CktEvent* event)
{
    auto* topic = dynamic_cast<CktTopic*>(GetHintObject());
    if (topic == nullptr || m_pController == nullptr)
        return;
    bool hide = false;
    // An empty selection leaves the hint alone; it hides only when something else is selected and
    // the hinted topic is not.
    if (event->GetId() == kEventSelectionChanged)
        hide = !m_pController->IsSelectionEmpty() && !m_pController->IsObjectSelected(topic);
    else if (auto* ui = dynamic_cast<CktUiEvent*>(event))
        hide = ui->GetObject() != topic;
    if (!hide)
        return;
    m_hidden = true;
    if (m_pController->GetHostView() != nullptr)
        m_pController->GetHostView()->SetCursor(0);
}

void CktMapViewVisualHintsManager::SetHint(CktDataModelObject* object, CktDataModelProperty* property)
{
    // The object is kept by id and looked up again at each use, while the property is a raw
    // pointer that GetHintProperty hands out only if that lookup succeeds.
    m_objectId = object != nullptr ? object->GetObjectId() : CktId();
    m_pProperty = object != nullptr ? property : nullptr;
    m_subItem = -1;
    m_pItemObject = nullptr;
}

void CktMapViewVisualHintsManager::SetHover(const CktHitTestResult* hit)
{
    m_hidden = false;
    if (hit == nullptr) {
        SetHint(nullptr, nullptr);
    } else {
        CktDataModelObject* object = hit->m_pObject;
        CktDataModelObject* owner = hit->m_pElement != nullptr ? hit->m_pElement->GetContainingObject() : nullptr;
        // The element's containing object replaces the hit object only at index 0; any other index
        // keeps the hit object.
        if (owner != nullptr && hit->m_index == 0)
            object = owner;
        // SetHint resets the sub-item to -1, so the part code has to be stored after it.
        SetHint(object, hit->m_pElement);
        // The element's number: an icon's index, the task icon, the topic tag, a handle.
        m_subItem = static_cast<int32_t>(hit->m_partCode);
    }
    if (m_pHost != nullptr)
        m_pHost->OnHoverChanged(hit);
}

void CktMapViewVisualHintsManager::SetHintItem(int32_t subItem, const CObject* itemObject)
{
    m_subItem = subItem;
    m_pItemObject = itemObject;
}

CktDataModelObject* CktMapViewVisualHintsManager::GetHintObject() const
{
    if (m_pDocument == nullptr || m_objectId == CktId())
        return nullptr;
    return m_pDocument->FindDataModelObjectById(m_objectId);
}

CktDataModelProperty* CktMapViewVisualHintsManager::GetHintProperty() const
{
    return GetHintObject() != nullptr ? m_pProperty : nullptr;
}

bool CktMapViewVisualHintsManager::IsShownOnTopic(const std::optional<bool>& viewOption, bool applicationOption) const
{
    if (m_hidden || dynamic_cast<CktTopic*>(GetHintObject()) == nullptr)
        return false;
    // A view option that is set wins even when false; the application option counts only while the
    // view has none.
    return viewOption.has_value() ? *viewOption : applicationOption;
}

bool CktMapViewVisualHintsManager::IsHintVisible() const
{
    return IsShownOnTopic(m_viewOption, m_applicationOption);
}

bool CktMapViewVisualHintsManager::IsHighlightVisible() const
{
    return IsShownOnTopic(m_viewHighlightOption, m_applicationHighlightOption);
}

void CktMapViewVisualHintsManager::AddHint(std::unique_ptr<CktVisualHint> hint)
{
    // Skips the pending list: the hint keeps the place and expiry it came with, and no wake-up is
    // requested here.
    if (hint != nullptr)
        m_hints.push_back(std::move(hint));
}

void CktMapViewVisualHintsManager::RemoveAllHints()
{
    // Pending hints stay, and the host gets no OnHintsExpired. A wake-up already requested finds
    // the list empty and asks for no further one.
    m_hints.clear();
}
