/*
 * Turns document events into update flags, and flags into passes over the selected objects whose
 * results reach observers by key. Requests collect in m_dirty; an idle call hands them to Gather,
 * which fills the sets in m_pass step by step, and FinishPass reduces them to values and announces
 * them. m_pass, m_passObjects and the continuation source belong to one pass and are dropped
 * together by ClearSelectionChangedValues, which must run before the gathered pointers can go
 * stale. Values written by controls go the other way, through OktSelectionProxyMembers, and
 * RunCommand runs commands and keeps track of undo series.
 */
#include "OktSelectionProxy.h"

#include "CString.h"
#include "CktAttachmentDataProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryShapeProperty.h"
#include "CktColorProperty.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktConnectionProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktHyperlinkProperty.h"
#include "CktLineStyleProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktSelProxyNotificationsWatcher.h"
#include "CktSelectionCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicShapeProperty.h"
#include "OktSelectionProxyMembers.h"

#include <CoreFoundation/CFString.h>
#include <Foundation/TlNotificationCenter.h>
#include <glib.h>

#include <algorithm>
#include <cstring>

namespace {

int s_selectionProxyListeners = 0;

// Indexed by EktMember: a member added, removed or moved there needs the same change here, or keys
// read and write the wrong member.
constexpr const char* kSelectionProxyMemberKeys[OktSelectionProxy::kMemberCount] = {
    "fillColor", "lineColor", "textColor", "fillColorType", "lineColorType", "textColorType",
    "topicCanBeAutomaticLayout", "topicCanBeAdaptiveLayout", "topicCanBeMapLayout", "topicCanBeRightMapLayout",
    "topicCanBeTreeLayout", "topicCanBeSplitTreeLayout", "topicCanBeOrgLayout", "topicCanBeUpOrgLayout",
    "topicCanBeSplitOrgLayout", "topicShape", "calloutShape", "floatingTopicShape", "subTopicsCombinedGrowth",
    "orgChartDepth", "leftMargin", "rightMargin", "topMargin", "bottomMargin", "padding", "distanceFromParent",
    "distanceBetweenSiblings", "connectionPoint", "connectionStyle", "topicTextImageAlignmentDetail", "preferredWidth",
    "durationUnits", "durationInCurrentUnits", "priority", "resources", "startDate", "dueDate", "taskDateColor", "complete",
    "boundaryShape", "relationshipShape", "lineDashStyle", "lineWidth", "startShape", "endShape", "attachmentContents",
    "hyperlinkModifyButtonEnabled", "hyperlinkTypeString", "hyperlinkTypeIndex", "hyperlinkURL", "hyperlinkTopicName",
    "hyperlinkTopicFile", "hyperlinkFileFolderPath", "hyperlinkMailtoAddress", "hyperlinkMailtoSubject",
    "hyperlinkUnknownString", "label"};

// m_flagged starts at this member: kStartDate maps to 0 and kDueDate to 1, so the two must stay
// next to each other.
constexpr int kSelectionProxyFlaggedFirst = OktSelectionProxy::kStartDate;

const OktProxyValue kNoSelectionValue = EktProxyMarker::kNoSelection;
const OktProxyValue kNotApplicableValue = EktProxyMarker::kNotApplicable;
const OktProxyValue kMultipleValue = EktProxyMarker::kMultipleValues;

}  // namespace

OktSelectionProxy::Pass::Pass() = default;

OktSelectionProxy::Pass::~Pass() = default;

void OktSelectionProxy::Pass::Add(int member, const OktProxyValue& value)
{
    // A set is made at its first value, so a null set means that nothing was gathered; the
    // publishing methods accept null.
    if (sets[member] == nullptr)
        sets[member] = std::make_unique<OktCountedSet>();
    sets[member]->Add(value);
    delta[member] = true;
}

OktSelectionProxy::OktSelectionProxy(Host host) : m_host(std::move(host))
{
    m_storedValues.fill(kNoSelectionValue);
    // Every member from an empty gathering with nothing selected.
    Update(kUpdateSelection);
    m_watcher = std::make_unique<CktSelProxyNotificationsWatcher>(this, GetDocument());
    TlNotificationCenter& center = TlNotificationCenter::Default();
    // These callbacks hold this, so the destructor has to take them back. The listener notice is
    // heard from any poster, the two sheet notices from the host's object.
    m_listenersObserver = center.AddObserver(kListenersChangedNotification, nullptr,
                                             [this](const std::string&, const void*) { EnabledStateChanged(); });
    m_sheetBeginObserver = center.AddObserver(kHyperlinkSheetDidBeginNotification, m_host.notificationObject,
                                              [this](const std::string&, const void*) { HyperlinkSheetDidBegin(); });
    m_sheetEndObserver = center.AddObserver(kHyperlinkSheetDidEndNotification, m_host.notificationObject,
                                            [this](const std::string&, const void*) { HyperlinkSheetDidEnd(); });
}

// The watcher, the continuation source and the queued idle call were all given this proxy, so each
// is ended before the members go.
OktSelectionProxy::~OktSelectionProxy()
{
    ClearDocument();
    ClearSelectionChangedValues();
    if (m_updateSource != 0)
        g_source_remove(m_updateSource);
    TlNotificationCenter& center = TlNotificationCenter::Default();
    center.RemoveObserver(m_listenersObserver);
    center.RemoveObserver(m_sheetBeginObserver);
    center.RemoveObserver(m_sheetEndObserver);
}

const char* OktSelectionProxy::MemberKey(int member)
{
    return member >= 0 && member < kMemberCount ? kSelectionProxyMemberKeys[member] : "";
}

int OktSelectionProxy::MemberIndex(const std::string& key)
{
    for (int i = 0; i < kMemberCount; ++i) {
        if (key == kSelectionProxyMemberKeys[i])
            return i;
    }
    return -1;
}

const std::vector<std::string>& OktSelectionProxy::OrgChartDepthValues()
{
    static const std::vector<std::string> values = {"1", "2", "3", "4", "5",
                                                    CString::StringFromResource(CFSTR("IDS_ORG_CHART_DEPTH_ALL")).GetUTF8()};
    return values;
}

CktDocument* OktSelectionProxy::GetDocument() const
{
    return m_host.document ? m_host.document() : nullptr;
}

void OktSelectionProxy::ClearDocument()
{
    m_watcher.reset();
}

void OktSelectionProxy::AddListener()
{
    ++s_selectionProxyListeners;
    TlNotificationCenter::Default().Post(kListenersChangedNotification, nullptr);
}

void OktSelectionProxy::RemoveListener()
{
    --s_selectionProxyListeners;
    TlNotificationCenter::Default().Post(kListenersChangedNotification, nullptr);
}

int OktSelectionProxy::ListenerCount()
{
    return s_selectionProxyListeners;
}

void OktSelectionProxy::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        ScheduleForUpdate(0);
}

void OktSelectionProxy::EnabledStateChanged()
{
    const bool main = m_host.isMainWindow && m_host.isMainWindow();
    SetEnabled(GetDocument() != nullptr && main && ListenerCount() >= 1);
}

void OktSelectionProxy::SelectionChanged()
{
    // The pass goes first, as its objects come from the old selection. Nothing it gathered is
    // lost: kUpdateSelection asks for every group again.
    ClearSelectionChangedValues();
    ScheduleForUpdate(kUpdateSelection);
}

void OktSelectionProxy::PropertyChanged(CObject* property)
{
    constexpr int32_t allGroups = kUpdateFormat | kUpdateTask | kUpdateText | kUpdateAttachments | kUpdateHyperlink;
    if ((m_dirty & allGroups) == allGroups)
        return;
    // The first matching kind decides. A text property also asks for the format group, and a
    // property of no listed kind leaves 0, which adds no request.
    int32_t flags = 0;
    if (dynamic_cast<CktTaskProperty*>(property) != nullptr)
        flags = kUpdateTask;
    else if (dynamic_cast<CktColorProperty*>(property) != nullptr || dynamic_cast<CktTopicShapeProperty*>(property) != nullptr ||
             dynamic_cast<CktSubTopicsShapeProperty*>(property) != nullptr || dynamic_cast<CktOffsetProperty*>(property) != nullptr ||
             dynamic_cast<CktTopicLayoutProperty*>(property) != nullptr || dynamic_cast<CktLineStyleProperty*>(property) != nullptr ||
             dynamic_cast<CktBoundaryShapeProperty*>(property) != nullptr || dynamic_cast<CktConnectionProperty*>(property) != nullptr ||
             dynamic_cast<CktRelationshipLineShapeProperty*>(property) != nullptr ||
             dynamic_cast<CktConnectionStyleProperty*>(property) != nullptr)
        flags = kUpdateFormat;
    else if (dynamic_cast<CktTextProperty*>(property) != nullptr)
        flags = kUpdateFormat | kUpdateText;
    else if (dynamic_cast<CktBookmarkProperty*>(property) != nullptr || dynamic_cast<CktHyperlinkProperty*>(property) != nullptr)
        flags = kUpdateHyperlink;
    else if (dynamic_cast<CktAttachmentDataProperty*>(property) != nullptr)
        flags = kUpdateAttachments;
    ScheduleForUpdate(flags);
}

void OktSelectionProxy::DocumentStateChanged()
{
    ScheduleForUpdate(kUpdateCounts);
}

void OktSelectionProxy::AppOptionsChanged()
{
    // Publishing an empty set puts placeholders in place of the gathered values at once. The pass
    // that fills them again may come much later, as its request waits in m_dirty while the proxy
    // is disabled.
    const OktCountedSet empty;
    for (int i = 0; i < kMemberCount; ++i)
        PublishMember(i, &empty);
    ScheduleForUpdate(kUpdateAll);
}

void OktSelectionProxy::WindowWillClose()
{
    if (!m_updateScheduled)
        return;
    if (m_updateSource != 0)
        g_source_remove(m_updateSource);
    m_updateSource = 0;
    m_updateScheduled = false;
}

void OktSelectionProxy::HyperlinkSheetDidBegin()
{
    SetValueForKey("hyperlinkModifyButtonEnabled", false);
}

void OktSelectionProxy::HyperlinkSheetDidEnd()
{
    Update(kUpdateHyperlink);
}

void OktSelectionProxy::SetReducedUIFidelity(bool reduced)
{
    m_reducedUIFidelity = reduced;
    // The rubber band is over, so the rest of the pass runs in one go. The 0 has no effect, as a
    // pass in progress keeps its own flags.
    if (!reduced && IsPassInProgress())
        Update(0);
}

void OktSelectionProxy::ScheduleForUpdate(int32_t flags)
{
    // Noted before the checks, so a request made without a document or while disabled is not lost.
    m_dirty |= flags;
    if (GetDocument() == nullptr || !m_enabled || m_dirty == 0)
        return;
    // One queued call takes every flag asked for until it runs.
    if (m_updateSource == 0)
        m_updateSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &OktSelectionProxy::OnDelayedUpdate, this, nullptr);
    m_updateScheduled = true;
}

int OktSelectionProxy::OnDelayedUpdate(void* self)
{
    auto* proxy = static_cast<OktSelectionProxy*>(self);
    // Cleared first: this source ends with the return below, and a request made during the update
    // must be able to queue a new one.
    proxy->m_updateSource = 0;
    proxy->DelayedUpdate();
    return G_SOURCE_REMOVE;
}

void OktSelectionProxy::DelayedUpdate()
{
    CktDocument* document = GetDocument();
    if (document == nullptr || document->GetActiveView() == nullptr)
        return;
    // Taken and cleared before gathering. While m_dirty is not 0 the dates and the duration read
    // as no selection, so observers called by the pass would get placeholders; and what is asked
    // for meanwhile counts for the next update.
    const int32_t flags = m_dirty;
    m_dirty = 0;
    m_updateScheduled = false;
    // A change during a pass may touch objects already gathered: start over with both requests.
    if (IsPassInProgress() && flags != 0) {
        // For example, a pass for format (1) met by a task change (2) starts over with 3.
        const int32_t which = m_whichInfo | flags;
        ClearSelectionChangedValues();
        Gather(which, true);
        return;
    }
    Gather(flags, true);
}

double OktSelectionProxy::EventTime() const
{
    return m_host.eventTime ? m_host.eventTime() : static_cast<double>(g_get_monotonic_time()) / 1e6;
}

int OktSelectionProxy::OnSlice(void* self)
{
    // The 0 is ignored while a pass exists. The source repeats until the pass ends, when
    // ClearSelectionChangedValues removes it.
    static_cast<OktSelectionProxy*>(self)->Gather(0, true);
    return G_SOURCE_CONTINUE;
}

void OktSelectionProxy::Update(int32_t flags)
{
    Gather(flags, m_reducedUIFidelity);
}

void OktSelectionProxy::ContinueLater()
{
    // The source from an earlier slice still repeats; a second one would lose the first one's id,
    // and nothing could remove it by that id.
    if (m_selectionChangedTimer != 0)
        return;
    // During a rubber band the next slice waits a slice; otherwise it runs once events and
    // drawing are done.
    if (m_reducedUIFidelity)
        m_selectionChangedTimer = g_timeout_add(static_cast<unsigned>(kTimeSlice * 1000.0 + 0.5), &OktSelectionProxy::OnSlice, this);
    else
        m_selectionChangedTimer = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &OktSelectionProxy::OnSlice, this, nullptr);
}

// Starts a pass or goes on with the one in m_pass, in which case flags are ignored. Unsliced, it
// works through to the end of the pass; sliced, it can return early and is called again by
// OnSlice.
void OktSelectionProxy::Gather(int32_t flags, bool sliced)
{
    const double start = sliced ? EventTime() : 0.0;
    const double deadline = start + kTimeSlice;
    // At least one step per slice, so that every slice gets on.
    bool progressed = false;
    if (m_pass == nullptr) {
        m_selectedObjIndex = 0;
        m_maxSelectedObjIndex = 0;
        m_topicCount = m_relationshipCount = m_boundaryCount = 0;
        m_whichInfo = flags;
        m_pass = std::make_unique<Pass>();
        m_pass->flags = flags;
        m_pass->shortcuts = m_shortcuts;
        m_passObjects.clear();
        // The longest step of the last passes is a guess for this one, the older the less.
        m_stepReserve = std::max(m_stepReserve * 0.5, kTimeSlice / 16);
        if (CktDocument* document = GetDocument()) {
            m_selectionCommand = new CktSelectionCommand(document);
            // Taken once: a selection change ends the pass before it could go stale.
            if (CktSelectionProperty* selection = m_selectionCommand->GetSelectionProperty()) {
                std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
                m_passObjects.reserve(objects->GetCount());
                for (POSITION position = objects->GetHeadPosition(); position != nullptr;)
                    m_passObjects.push_back(objects->GetNext(position));
            }
            m_maxSelectedObjIndex = static_cast<uint32_t>(m_passObjects.size());
        }
        m_pass->selectionCount = m_maxSelectedObjIndex;
        m_pass->first = m_passObjects.empty() ? nullptr : m_passObjects.front();
        // Setting up counts as progress, so a setup that used up the slice puts even the first
        // object off to the next one.
        progressed = true;
    }
    double before = sliced ? EventTime() : 0.0;
    // With a deadline at 8.33 ms and a reserve of 2.08 ms, a further step may start at 6.0 ms
    // (8.08) but not at 6.5 ms (8.58).
    while (m_selectedObjIndex < m_maxSelectedObjIndex) {
        // A step that might end after the slice waits for the next one.
        if (sliced && progressed && before + m_stepReserve > deadline) {
            ContinueLater();
            return;
        }
        GatherStep();
        progressed = true;
        if (sliced) {
            const double now = EventTime();
            // Grows to the longest step seen, but to half a slice at most: otherwise one slow
            // object could hold the following slices to a single step each.
            m_stepReserve = std::min(std::max(m_stepReserve, now - before), kTimeSlice / 2);
            before = now;
        }
    }
    // Publishing every member gets a slice of its own when it might not fit in this one.
    if (sliced && progressed && before + m_finishReserve > deadline) {
        ContinueLater();
        return;
    }
    // A slice that starts with all objects read has made no progress yet, so it comes straight
    // here: the end is put off once at most.
    FinishPass();
    if (sliced)
        m_finishReserve = EventTime() - before;
}

void OktSelectionProxy::GatherStep()
{
    // The index moves on before the object is read and is moved back while a topic has steps left,
    // so the next call takes the same topic again.
    CObject* object = m_passObjects[m_selectedObjIndex++];
    if (auto* topic = dynamic_cast<CktTopic*>(object)) {
        // Counted at its first step only, or a topic read in four steps would count four times.
        if (m_pass->topicStep == 0)
            ++m_topicCount;
        // A topic is read in several steps.
        if (OktSelectionProxyMembers::GatherTopic(*this, *m_pass, topic))
            --m_selectedObjIndex;
    } else if (auto* relationship = dynamic_cast<CktRelationship*>(object)) {
        // Counted whatever is asked for, as the selection flags depend on it; the properties are
        // read only for the format group.
        ++m_relationshipCount;
        if ((m_whichInfo & kUpdateFormat) != 0)
            OktSelectionProxyMembers::GatherRelationship(*this, *m_pass, relationship);
    } else if (auto* boundary = dynamic_cast<CktBoundary*>(object)) {
        ++m_boundaryCount;
        if ((m_whichInfo & kUpdateFormat) != 0)
            OktSelectionProxyMembers::GatherBoundary(*this, *m_pass, boundary);
    }
}

void OktSelectionProxy::SetSelectionFlag(bool& flag, bool value, const char* key)
{
    if (flag == value)
        return;
    flag = value;
    DidChangeValueForKey(key);
}

void OktSelectionProxy::FinishPass()
{
    // The flags come first: SimplifySet and PublishAttachments ask HasSelection, and the flags of
    // the last pass could give the wrong placeholder.
    SetSelectionFlag(m_topicFlag, m_topicCount != 0, "hasTopicSelection");
    SetSelectionFlag(m_relationshipFlag, m_relationshipCount != 0, "hasRelationshipSelection");
    SetSelectionFlag(m_boundaryFlag, m_boundaryCount != 0, "hasBoundarySelection");
    DidChangeValueForKey("hasSelection");
    Pass& pass = *m_pass;
    if (m_topicCount != 0 && m_selectionCommand != nullptr)
        OktSelectionProxyMembers::FinishTopics(*this, pass);
    // The colour follows from the dates. It comes after both in the member order, so the loop
    // below has stored the new dates by the time it is worked out.
    pass.delta[kTaskDateColor] = pass.delta[kStartDate] || pass.delta[kDueDate];
    for (int i = 0; i < kMemberCount; ++i) {
        // After a selection change every member is published, even one that gathered nothing, or
        // it would keep the value of the old selection. In other passes members without a result
        // stay as they are.
        if (m_whichInfo == kUpdateSelection || pass.delta[i])
            PublishMember(i, pass.sets[i].get());
    }
    // Last, since pass refers to *m_pass and PublishAttachments reads the selection count from it.
    ClearSelectionChangedValues();
}

// Ends a pass at whatever point it has reached. Stored values, selection flags, object counts and
// pending requests stay.
void OktSelectionProxy::ClearSelectionChangedValues()
{
    delete m_selectionCommand;
    m_selectionCommand = nullptr;
    m_passObjects.clear();
    m_selectedObjIndex = 0;
    m_maxSelectedObjIndex = 0;
    if (m_selectionChangedTimer != 0) {
        g_source_remove(m_selectionChangedTimer);
        m_selectionChangedTimer = 0;
    }
    m_pass.reset();
}

OktProxyValue OktSelectionProxy::SimplifySet(const OktCountedSet* set) const
{
    const size_t count = set != nullptr ? set->Count() : 0;
    // Tested before the count, so an empty set means no selection when nothing is selected and not
    // applicable otherwise.
    if (!HasSelection())
        return kNoSelectionValue;
    if (count == 0)
        return kNotApplicableValue;
    if (count > 1)
        return kMultipleValue;
    return set->AnyObject();
}

void OktSelectionProxy::StoreValue(int member, const OktProxyValue& value)
{
    // An exact comparison, so a float 1 replaces a stored integer 1. Observers are told even when
    // nothing changed.
    if (!(m_storedValues[member] == value))
        m_storedValues[member] = value;
    DidChangeValueForKey(kSelectionProxyMemberKeys[member]);
}

bool OktSelectionProxy::StoreUserValue(int member, const OktProxyValue& value)
{
    StoreValue(member, value);
    return GetDocument() != nullptr;
}

void OktSelectionProxy::PublishMember(int member, const OktCountedSet* set)
{
    switch (member) {
    case kStartDate:
    case kDueDate:
        SetFlaggedValue(member, set, nullptr);
        DidChangeValueForKey(kSelectionProxyMemberKeys[member]);
        return;
    case kTaskDateColor:
        PublishTaskDateColor();
        return;
    case kAttachmentContents:
        PublishAttachments(set);
        return;
    default:
        StoreValue(member, SimplifySet(set));
        return;
    }
}

bool OktSelectionProxy::SetFlaggedValue(int member, const OktCountedSet* set, const OktProxyValue* userValue)
{
    Flagged& flagged = m_flagged[member - kSelectionProxyFlaggedFirst];
    flagged.exists = true;
    OktProxyValue value;
    if (userValue == nullptr) {
        const OktProxyValue reduced = SimplifySet(set);
        // Tells a date set everywhere from one set somewhere. With objects selected, the dates 100
        // and 200 give the flag true and the value several; a date beside something that is no
        // date gives several for both; an empty set gives false and not applicable.
        bool onlyDates = set != nullptr && !set->IsEmpty();
        if (set != nullptr) {
            for (const auto& entry : set->Entries())
                onlyDates = onlyDates && std::holds_alternative<OktProxyDate>(entry.first);
        }
        const OktProxyValue flag = onlyDates ? OktProxyValue(true)
                                       : OktProxyValues::IsMarker(reduced, EktProxyMarker::kNotApplicable) ? OktProxyValue(false) : reduced;
        if (!(flagged.flag == flag)) {
            flagged.flag = flag;
            DidChangeValueForKey(member == kStartDate ? "hasStartDate" : "hasDueDate");
        }
        value = reduced;
    } else {
        value = *userValue;
    }
    // True is answered only for a changed value from a control; gathering, or writing the same
    // date again, answers false.
    if (OktProxyValues::Equal(flagged.value, value))
        return false;
    flagged.value = value;
    return userValue != nullptr;
}

OktProxyValue OktSelectionProxy::FlaggedValue(int member, bool flag) const
{
    // With requests pending the dates may be out of date, so a placeholder is shown until an
    // update has taken the requests.
    if (m_dirty != 0)
        return kNoSelectionValue;
    const Flagged& flagged = m_flagged[member - kSelectionProxyFlaggedFirst];
    if (!flagged.exists)
        return kNotApplicableValue;
    return flag ? flagged.flag : flagged.value;
}

void OktSelectionProxy::PublishTaskDateColor()
{
    const OktProxyValue start = m_flagged[0].value;
    const OktProxyValue due = m_flagged[1].value;
    const auto* startDate = std::get_if<OktProxyDate>(&start);
    const auto* dueDate = std::get_if<OktProxyDate>(&due);
    // Both must be single dates. Start 200 and due 100 give opaque red; equal dates, or a
    // placeholder for either, give opaque black.
    const bool late = startDate != nullptr && dueDate != nullptr && dueDate->seconds < startDate->seconds;
    StoreValue(kTaskDateColor, OktProxyColor{late ? 0xFFFF0000u : 0xFF000000u});
}

void OktSelectionProxy::PublishAttachments(const OktCountedSet* set)
{
    // Stricter than SimplifySet: the contents show only when one object is selected, so a single
    // value in the set among two selected objects reads as several values.
    OktProxyValue value;
    if (!HasSelection())
        value = kNoSelectionValue;
    else if (set == nullptr || set->IsEmpty())
        value = kNotApplicableValue;
    else if (set->Count() == 1 && m_pass != nullptr && m_pass->selectionCount == 1)
        value = set->AnyObject();
    else
        value = kMultipleValue;
    StoreValue(kAttachmentContents, value);
}

OktProxyValue OktSelectionProxy::ValueForKey(const std::string& key)
{
    if (key == "hasSelection")
        return HasSelection();
    if (key == "hasTopicSelection")
        return m_topicFlag;
    if (key == "hasRelationshipSelection")
        return m_relationshipFlag;
    if (key == "hasBoundarySelection")
        return m_boundaryFlag;
    if (key == "hasStartDate")
        return FlaggedValue(kStartDate, true);
    if (key == "hasDueDate")
        return FlaggedValue(kDueDate, true);
    if (key == "useLeftMarginForAll")
        return m_useLeftMarginForAll;
    if (key == "orgChartDepthValues")
        return OrgChartDepthValues();
    const int member = MemberIndex(key);
    switch (member) {
    case -1:
        return {};
    case kOrgChartDepth: {
        const OktProxyValue& stored = m_storedValues[member];
        // 0 or less stands for all levels and reads as the list's last text, while 3 is answered
        // as the number 3.
        if (OktProxyValues::IsNumber(stored) && OktProxyValues::IntValue(stored) <= 0)
            return OrgChartDepthValues().back();
        return stored;
    }
    case kDurationInCurrentUnits:
        // An amount means nothing without one unit for it, so with several units it reads as no
        // selection, as it does while requests are pending.
        if (m_dirty != 0 || !OktProxyValues::IsNumber(m_storedValues[kDurationUnits]))
            return kNoSelectionValue;
        return m_storedValues[member];
    case kStartDate:
    case kDueDate:
        return FlaggedValue(member, false);
    default:
        return m_storedValues[member];
    }
}

void OktSelectionProxy::SetValueForKey(const std::string& key, const OktProxyValue& value)
{
    if (key == "useLeftMarginForAll") {
        // Kept in the proxy alone: no command runs and nothing reaches the document.
        m_useLeftMarginForAll = OktProxyValues::IntValue(value) != 0;
        DidChangeValueForKey(key);
    } else if (key == "allMargins") {
        OktSelectionProxyMembers::SetAllMargins(*this, value);
    } else if (key == "hasStartDate" || key == "hasDueDate") {
        OktSelectionProxyMembers::SetHasDate(*this, key == "hasStartDate" ? kStartDate : kDueDate, value);
    } else if (const int member = MemberIndex(key); member >= 0) {
        OktSelectionProxyMembers::Write(*this, member, value);
    }
}

void OktSelectionProxy::RunCommand(CktCommand* command, std::optional<int32_t> coalescingType)
{
    // Leaves the series data alone. If the command adds an undo record, its serial number differs
    // from m_undoSerial, so the next edit can't merge past it.
    if (!coalescingType) {
        CktCommand::ProcessInDocument(command);
        return;
    }
    CktCommandProcessor* processor = command->GetDocument()->GetCommandProcessor();
    // Merges only when the type is the same and the newest undo record is still the one the series
    // left. Say the first edit leaves record 10: the second adds 11, which finish drops, and 10
    // stays. If another command has added 11 in between, the next edit starts a new series.
    const bool merge = m_undoType == *coalescingType && processor != nullptr && processor->CanUndo() &&
                       processor->GetUndoRecord()->GetSerialNumber() == m_undoSerial;
    m_undoType = *coalescingType;
    // The second look at the serial number protects the series' own record: a command that added
    // none leaves 10 on top, and 10 must not be dropped.
    const auto finish = [&] {
        // The entry from before the first edit of the series stands for the whole series.
        if (merge && processor->CanUndo() && processor->GetUndoRecord()->GetSerialNumber() != m_undoSerial)
            processor->DiscardLastUndoRecord();
        if (processor != nullptr && processor->CanUndo())
            m_undoSerial = processor->GetUndoRecord()->GetSerialNumber();
    };
    // The series is brought up to date after an exception too, as the command may have added its
    // record before it threw.
    try {
        CktCommand::ProcessInDocument(command);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
