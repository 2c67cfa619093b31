// When a document last changed, by kind of change, in milliseconds of a monotonic clock held
// in 32 bits. Type 0 is touched by every change of the object tree (objects added or removed,
// values modified), type 1 by every change of a selection. The visibility serial counts the
// changes that can change which topics a view shows: objects added or removed (not the
// references a selection holds), and values of visibility, collapse, the visibility style and
// relationship ends modified. The hiding serial counts the same changes less the topics added to
// or removed from the central tree that hold nothing hidden and nothing outside that tree: what
// can change which topics a view hides or which topics stand apart from the central tree.
// The hidden serial counts the hiding serial's changes less the values other than visibility: what
// can change which topics are hidden by their own visibility (a collapse cannot).
// The depth serial counts the visibility serial's changes less the collapses: what can change how
// deep a branch goes with collapsing ignored.
// Readers compare serials for equality only: a branch entering or leaving whole counts once, when
// the walk from its root sees all of the branch.
#pragma once

#include "CObject.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CktDocument;
class CktEvent;

enum EktDocumentTimeStampType : int32_t {
    kDocumentTimeStampContent = 0,
    kDocumentTimeStampSelection = 1
};

class CktDocumentTimeStamp : public CObject {
    DECLARE_RUNTIME_CLASS(CktDocumentTimeStamp)
public:
    // Listens to the document's publisher until it is destroyed.
    explicit CktDocumentTimeStamp(CktDocument* document);
    ~CktDocumentTimeStamp() override;
    CktDocumentTimeStamp(const CktDocumentTimeStamp&) = delete;
    CktDocumentTimeStamp& operator=(const CktDocumentTimeStamp&) = delete;

    void Touch(EktDocumentTimeStampType type = kDocumentTimeStampSelection);
    // True when nothing of the type was recorded, or the time is not later than the last
    // record: a change in the same millisecond as the time counts as newer.
    bool IsNewerThan(uint32_t time, EktDocumentTimeStampType type) const;

    static uint32_t GetCurrentMilliseconds();
    // A topic's collapsed flag in a view (not its data container's, kept under another name).
    static bool IsCollapse(CObject* property);

    uint64_t GetVisibilitySerial() const { return m_visibilitySerial; }
    uint64_t GetHidingSerial() const { return m_hidingSerial; }
    uint64_t GetHiddenSerial() const { return m_hiddenSerial; }
    uint64_t GetDepthSerial() const { return m_depthSerial; }
    // Adds the central topic's sub-topics whose branches held the changes counted by the
    // visibility serial since it was the given one; false when that is not known or a change
    // lay outside those branches.
    bool GetTouchedBranchesSince(uint64_t visibilitySerial, std::unordered_set<const CObject*>& branches) const;

    // Topics looked at on this thread so far to tell what objects coming and going may change:
    // the work of following the document, for its tests.
    static uint64_t& ThreadWalkedTopics();

private:
    // Objects told entering (or leaving) and not yet told entered (removed), while nothing else
    // happens between, with the topics found below one of them and the one each was found below:
    // a branch's topics are told one after another, so each finds its parent among these. The
    // topics a walk below an entered topic looked at stay looked at until something else happens:
    // a branch whose root is told first has each topic below it told again.
    struct Passage {
        std::unordered_set<CObject*> told;
        std::unordered_map<CObject*, CObject*> below;
        std::vector<CObject*> walk;
        std::unordered_set<CObject*> looked;

        void Insert(CObject* object) { told.insert(object); }
        void Erase(CObject* object);
        void Clear();
    };

    static void OnEvent(CktEvent* event, void* context);
    static bool ChangesVisibility(CObject* property);
    static bool IsSelectionReference(CObject* object);
    static bool MayChangeHiding(CObject* object, std::unordered_set<CObject*>* looked);
    static bool IsBelowTopicIn(CObject* object, Passage& topics);
    // The central topic's sub-topic whose branch holds the object; null when there is none.
    CObject* FindBranchOf(CObject* object) const;
    // Records the branch of the change the visibility serial just counted.
    void RecordTouchedBranch(CObject* branch);

    struct TouchedBranch {
        uint64_t serial;
        CObject* branch;
    };

    std::unordered_map<int32_t, uint32_t> m_times;
    CktDocument* m_pDocument;
    uint64_t m_visibilitySerial = 0;
    uint64_t m_hidingSerial = 0;
    uint64_t m_hiddenSerial = 0;
    uint64_t m_depthSerial = 0;
    CObject* m_pRemovedSelectionReference = nullptr;
    // The branches of the last changes, one entry for a run of changes in one branch, with the
    // serial of the run's last change; changes up to m_touchedFloor are no longer known.
    std::vector<TouchedBranch> m_touched;
    uint64_t m_touchedFloor = 0;
    std::unordered_map<CObject*, CObject*> m_leavingBranches;
    Passage m_entering;
    Passage m_leaving;
};
