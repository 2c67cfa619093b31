// What the inspector shows of a map's selection and edits in it: 57 members (fill colour,
// shapes, margins, task fields, hyperlink...), each gathered over the selected topics,
// relationships and boundaries into a counted set and published as one value or as a
// placeholder for nothing selected, not applicable, or several values. Writing a member runs the
// command the menus run, on the document, as one undo step; quick series of some edits merge
// into one step. Gathering waits for the main loop, batches the requests of many events, runs
// only while the document's window is main and an inspector listens, and works in slices of at
// most 1/120 s (during a rubber band on a timer, otherwise whenever the main loop is idle).
#pragma once

#include "OktCountedSet.h"
#include "OktObservable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CObject;
class CktCommand;
class CktDocument;
class CktSelProxyNotificationsWatcher;
class CktDataModelObject;
class CktSelectionCommand;

class OktSelectionProxy : public OktObservable {
public:
    static constexpr int kMemberCount = 57;
    enum EktMember : int {
        kFillColor = 0, kLineColor, kTextColor, kFillColorType, kLineColorType, kTextColorType,
        kTopicCanBeAutomaticLayout, kTopicCanBeAdaptiveLayout, kTopicCanBeMapLayout, kTopicCanBeRightMapLayout,
        kTopicCanBeTreeLayout, kTopicCanBeSplitTreeLayout, kTopicCanBeOrgLayout, kTopicCanBeUpOrgLayout,
        kTopicCanBeSplitOrgLayout, kTopicShape, kCalloutShape, kFloatingTopicShape, kSubTopicsCombinedGrowth,
        kOrgChartDepth, kLeftMargin, kRightMargin, kTopMargin, kBottomMargin, kPadding, kDistanceFromParent,
        kDistanceBetweenSiblings, kConnectionPoint, kConnectionStyle, kTopicTextImageAlignmentDetail, kPreferredWidth,
        kDurationUnits, kDurationInCurrentUnits, kPriority, kResources, kStartDate, kDueDate, kTaskDateColor, kComplete,
        kBoundaryShape, kRelationshipShape, kLineDashStyle, kLineWidth, kStartShape, kEndShape, kAttachmentContents,
        kHyperlinkModifyButtonEnabled, kHyperlinkTypeString, kHyperlinkTypeIndex, kHyperlinkURL, kHyperlinkTopicName,
        kHyperlinkTopicFile, kHyperlinkFileFolderPath, kHyperlinkMailtoAddress, kHyperlinkMailtoSubject,
        kHyperlinkUnknownString, kLabel
    };
    // What an update gathers.
    enum : int32_t {
        kUpdateFormat = 1,
        kUpdateTask = 2,
        kUpdateText = 4,
        kUpdateAttachments = 8,
        kUpdateHyperlink = 16,
        kUpdateCounts = 0x80,
        // Everything, and every member is published.
        kUpdateSelection = 0xFFBF,
        // Everything; only gathered members are published.
        kUpdateAll = 0xFFFF
    };
    static constexpr double kTimeSlice = 0.008333333767950535;
    static constexpr const char* kListenersChangedNotification = "OktSelectionProxyListenersChanged";
    static constexpr const char* kHyperlinkSheetDidBeginNotification = "KTHyperlinkSheetDidBegin";
    static constexpr const char* kHyperlinkSheetDidEndNotification = "KTHyperlinkSheetDidEnd";

    struct Host {
        // Null for the inspector's proxy of last resort.
        std::function<CktDocument*()> document;
        // The document's window is the main window.
        std::function<bool()> isMainWindow;
        // Seconds of a monotonic clock; the main loop's when unset.
        std::function<double()> eventTime;
        // The object the hyperlink sheet posts its notifications with; null for any.
        const void* notificationObject = nullptr;
    };

    // One pass of gathering: the counted sets being filled and which members got a value.
    struct Pass {
        // What plain topics gave, by the place in the map their defaults come from.
        struct Remembered;
        Pass();
        ~Pass();
        std::array<std::unique_ptr<OktCountedSet>, kMemberCount> sets;
        std::array<bool, kMemberCount> delta{};
        int32_t flags = 0;
        uint32_t selectionCount = 0;
        // Off: every object is read in full, nothing remembered or skipped.
        bool shortcuts = true;
        std::unique_ptr<Remembered> remembered;
        // The step the current topic's reading has reached.
        int topicStep = 0;
        // The pass's first object.
        CktDataModelObject* first = nullptr;
        void Add(int member, const OktProxyValue& value);
        // Nothing more added can change what the member shows.
        bool Settled(int member) const;
        // Published although nothing was added.
        void Touch(int member) { delta[member] = true; }
        const OktCountedSet* Set(int member) const { return sets[member].get(); }
    };

    explicit OktSelectionProxy(Host host);
    ~OktSelectionProxy() override;

    static const char* MemberKey(int member);
    // -1 for a key that is no member.
    static int MemberIndex(const std::string& key);
    // "1" to "5" and the text for all levels.
    static const std::vector<std::string>& OrgChartDepthValues();

    // Keys are the members' and "hasSelection", "hasTopicSelection", "hasRelationshipSelection",
    // "hasBoundarySelection", "hasStartDate", "hasDueDate", "useLeftMarginForAll", "allMargins"
    // (write only) and "orgChartDepthValues".
    OktProxyValue ValueForKey(const std::string& key) override;
    void SetValueForKey(const std::string& key, const OktProxyValue& value) override;
    OktProxyValue GetMember(int member) { return ValueForKey(MemberKey(member)); }
    // What the update last stored, without the getters' rules.
    const OktProxyValue& GetStoredValue(int member) const { return m_storedValues[member]; }

    CktDocument* GetDocument() const;
    // Stops hearing the document; called before the document goes away.
    void ClearDocument();

    // Inspectors shown; the proxies gather only while there is one.
    static void AddListener();
    static void RemoveListener();
    static int ListenerCount();

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled exactly while the window is main and an inspector listens.
    void EnabledStateChanged();

    bool HasSelection() const { return m_topicFlag || m_relationshipFlag || m_boundaryFlag; }
    bool HasTopicSelection() const { return m_topicFlag; }
    bool HasRelationshipSelection() const { return m_relationshipFlag; }
    bool HasBoundarySelection() const { return m_boundaryFlag; }

    // The document's events.
    void SelectionChanged();
    // The changed property: asks for the groups it concerns.
    void PropertyChanged(CObject* property);
    void DocumentStateChanged();
    void AppOptionsChanged();
    void WindowWillClose();
    void HyperlinkSheetDidBegin();
    void HyperlinkSheetDidEnd();
    void SetReducedUIFidelity(bool reduced);

    void ScheduleForUpdate(int32_t flags);
    // The queued update: gathers in slices.
    void DelayedUpdate();
    // Sliced only during a rubber band; a pass in progress goes on with its own flags.
    void Update(int32_t flags);
    void ClearSelectionChangedValues();
    // Off: passes read every object in full (as a reference for the shortcuts).
    void SetGatheringShortcuts(bool on) { m_shortcuts = on; }

    int32_t GetDirty() const { return m_dirty; }
    bool IsUpdateScheduled() const { return m_updateScheduled; }
    bool IsPassInProgress() const { return m_selectionCommand != nullptr; }
    bool HasContinuationTimer() const { return m_selectionChangedTimer != 0; }
    // What the last pass met.
    uint32_t GetTopicCount() const { return m_topicCount; }
    uint32_t GetRelationshipCount() const { return m_relationshipCount; }
    uint32_t GetBoundaryCount() const { return m_boundaryCount; }

    // The reduction of a gathered set: no selection, not applicable, several values or the one.
    OktProxyValue SimplifySet(const OktCountedSet* set) const;
    // Runs the command in the document; with a coalescing type, an edit of the same type right
    // after the last one merges into its undo step.
    void RunCommand(CktCommand* command, std::optional<int32_t> coalescingType);

private:
    friend class OktSelectionProxyMembers;

    // The member's published value from a gathered set.
    void PublishMember(int member, const OktCountedSet* set);
    // Stores the value when it differs and tells the key's observers. True when the proxy has a
    // document and the value came from a control, that is when a command should run.
    bool StoreUserValue(int member, const OktProxyValue& value);
    void StoreValue(int member, const OktProxyValue& value);
    // Start and end dates: a value and whether it is set.
    struct Flagged {
        bool exists = false;
        OktProxyValue flag;
        OktProxyValue value;
    };
    bool SetFlaggedValue(int member, const OktCountedSet* set, const OktProxyValue* userValue);
    OktProxyValue FlaggedValue(int member, bool flag) const;
    void PublishTaskDateColor();
    void PublishAttachments(const OktCountedSet* set);
    void FinishPass();
    void SetSelectionFlag(bool& flag, bool value, const char* key);
    double EventTime() const;
    static int OnDelayedUpdate(void* self);
    // A pass from where it stands; sliced, it ends within 1/120 s and goes on later: a step or
    // the pass's end starts only when, at the longest such step seen lately, it ends in time.
    void Gather(int32_t flags, bool sliced);
    // One step of the current object.
    void GatherStep();
    void ContinueLater();
    static int OnSlice(void* self);

    Host m_host;
    std::unique_ptr<CktSelProxyNotificationsWatcher> m_watcher;
    std::array<OktProxyValue, kMemberCount> m_storedValues;
    std::array<Flagged, 2> m_flagged;
    unsigned m_selectionChangedTimer = 0;
    bool m_reducedUIFidelity = false;
    bool m_shortcuts = true;
    // Seconds kept free at a slice's end for the next step and for the pass's end.
    double m_stepReserve = kTimeSlice / 4;
    double m_finishReserve = kTimeSlice / 4;
    std::unique_ptr<Pass> m_pass;
    uint32_t m_undoSerial = 0;
    int32_t m_undoType = -1;
    CktSelectionCommand* m_selectionCommand = nullptr;
    // The objects of the pass in progress, in selection order.
    std::vector<CktDataModelObject*> m_passObjects;
    uint32_t m_selectedObjIndex = 0;
    uint32_t m_maxSelectedObjIndex = 0;
    uint32_t m_topicCount = 0;
    uint32_t m_relationshipCount = 0;
    uint32_t m_boundaryCount = 0;
    int32_t m_whichInfo = 0;
    bool m_enabled = false;
    bool m_updateScheduled = false;
    unsigned m_updateSource = 0;
    bool m_topicFlag = false;
    bool m_relationshipFlag = false;
    bool m_boundaryFlag = false;
    bool m_useLeftMarginForAll = false;
    int32_t m_dirty = 0;
    uint64_t m_listenersObserver = 0;
    uint64_t m_sheetBeginObserver = 0;
    uint64_t m_sheetEndObserver = 0;
};
