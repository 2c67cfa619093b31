/*
 * Lets scripts read and change a relationship's line settings, its two ends and its callouts.
 * Reads build a command on the relationship and ask it for the current value without running it;
 * writes fill the same kind of command and run it in the document. Arrowheads, dash and shape go
 * through one table that maps a key to its code prefix and range. Callouts are addressed by their
 * position in the list GetCallouts returns, and that list has to be fetched again after a command
 * has changed it.
 */
#include "CktScriptRelationship.h"

#include "CktBoundary.h"
#include "CktClipboard.h"
#include "CktColorCommand.h"
#include "CktCommand.h"
#include "CktConnectionShapeCommand.h"
#include "CktCopyCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktInsertTopicCommand.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineShapeCommand.h"
#include "CktLineWidthCommand.h"
#include "CktMoveTopicCommand.h"
#include "CktPasteCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipConnectionCommand.h"
#include "CktScriptTopic.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

// One row for a property whose script value is a code: the key, the prefix its codes carry and the
// upper end of its range.
struct SktScriptLineKey {
    const char* m_key;
    uint32_t m_prefix;
    // The last program value the key takes; the first is 1.
    int32_t m_last;
};
// The order of the rows matters. GetProperty and SetProperty compare a found entry with rows 0, 1
// and 2 by address and treat any other row as the line shape, so a new or moved row needs both
// methods changed. The arrowhead keys share a prefix, so the row, not the code, tells which end is
// meant.
static const SktScriptLineKey kScriptRelationshipCodedKeys[] = {
    {"startingArrowhead", CktScripting::MakeCode("Rs  "), 6},
    {"endingArrowhead", CktScripting::MakeCode("Rs  "), 6},
    {"lineDash", CktScripting::MakeCode("Dp  "), 8},
    {"lineShape", CktScripting::MakeCode("Ls  "), 4},
};

// Points into the static table, so callers can compare addresses. Null means the key has no coded
// value, as with lineColor and lineWidth.
static const SktScriptLineKey* ScriptRelationshipCodedKey(const std::string& key)
{
    for (const SktScriptLineKey& entry : kScriptRelationshipCodedKeys) {
        if (key == entry.m_key) {
            return &entry;
        }
    }
    return nullptr;
}

CktDataModelObject* CktScriptRelationship::GetModelObject() const
{
    return m_pRelationship;
}

// Attaching a relationship replays the settings deferred so far, so the pointer has to be set
// first: otherwise SetProperty would defer them again. Passing null detaches the wrapper and keeps
// its cache.
void CktScriptRelationship::SetRelationship(CktRelationship* relationship, CktScriptReply* reply)
{
    m_pRelationship = relationship;
    if (m_pRelationship != nullptr) {
        ApplyCache(reply);
    }
}

bool CktScriptRelationship::GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply)
{
    CktDocument* document = GetDocument();
    if (m_pRelationship == nullptr || document == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (const SktScriptLineKey* entry = ScriptRelationshipCodedKey(key)) {
        int32_t number = 0;
        // The command is built only for its getters and is not run, so reading changes nothing in
        // the document.
        if (entry == &kScriptRelationshipCodedKeys[0] || entry == &kScriptRelationshipCodedKeys[1]) {
            CktConnectionShapeCommand command(document, m_pRelationship);
            number = entry == &kScriptRelationshipCodedKeys[0] ? command.GetStartShape() : command.GetEndShape();
        } else if (entry == &kScriptRelationshipCodedKeys[2]) {
            CktLineDashStyleCommand command(document, m_pRelationship);
            number = command.GetLineDashStyle();
        } else {
            CktLineShapeCommand command(document, m_pRelationship);
            number = command.GetLineShape();
        }
        *value = SktScriptCode{CktScripting::EnumFromValue(entry->m_prefix, number, 1)};
    } else if (key == "lineColor") {
        CktColorCommand command(document, m_pRelationship);
        *value = CktScriptTopic::ColorValue(command.IsLineColorDefault(), command.GetLineColor());
    } else if (key == "lineWidth") {
        CktLineWidthCommand command(document, m_pRelationship);
        *value = command.GetLineWidth();
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    return true;
}

// Checks key and value before looking for the relationship. Bad input is therefore reported on an
// unattached wrapper too, and only a checked colour reaches the cache.
bool CktScriptRelationship::SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply)
{
    const SktScriptLineKey* entry = ScriptRelationshipCodedKey(key);
    uint32_t code = 0;
    double number = 0;
    if (entry != nullptr) {
        if (!CktScripting::CodeOf(value, &code)) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
        // Values run from 1 to the row's m_last: an arrowhead takes 1 to 6, so a seventh is
        // UnknownValue.
        if (!CktScripting::IsEnumerator(entry->m_prefix, code, 1, 1, entry->m_last)) {
            reply->SetError(EktScriptError::UnknownValue, key);
            return false;
        }
    } else if (key == "lineColor") {
        if (!IsColorValue(value, false, reply)) {
            return false;
        }
    } else if (key == "lineWidth") {
        // Zero is an accepted width; a negative number is reported as a wrong type.
        if (!CktScripting::NumberOf(value, &number) || number < 0) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    CktDocument* document = GetDocument();
    if (m_pRelationship == nullptr || document == nullptr) {
        // Only the line colour can wait for a relationship, and only while the wrapper has not
        // deleted one. Other keys, and a relationship outside a document, give DeletedObject.
        if (key == "lineColor" && m_pRelationship == nullptr && !WasDeleted()) {
            CacheSetting(key, value);
            return true;
        }
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (key == "lineColor") {
        RunColorSetting(document, m_pRelationship, false, value);
        return true;
    }
    if (key == "lineWidth") {
        CktLineWidthCommand command(document, m_pRelationship);
        command.SetLineWidth(static_cast<float>(number));
        CktCommand::ProcessInDocument(&command);
        return true;
    }
    // The range check above has already limited the code, so the casts below receive an ordinal
    // between 1 and the row's last value.
    const int32_t ordinal = CktScripting::ValueFromEnum(entry->m_prefix, code, 1);
    if (entry == &kScriptRelationshipCodedKeys[0] || entry == &kScriptRelationshipCodedKeys[1]) {
        CktConnectionShapeCommand command(document, m_pRelationship);
        entry == &kScriptRelationshipCodedKeys[0] ? command.SetStartShape(static_cast<EktConnectionShape>(ordinal))
                                                  : command.SetEndShape(static_cast<EktConnectionShape>(ordinal));
        CktCommand::ProcessInDocument(&command);
    } else if (entry == &kScriptRelationshipCodedKeys[2]) {
        CktLineDashStyleCommand command(document, m_pRelationship);
        command.SetLineDashStyle(static_cast<EktLineDashStyle>(ordinal));
        CktCommand::ProcessInDocument(&command);
    } else {
        CktLineShapeCommand command(document, m_pRelationship);
        command.SetLineShape(static_cast<EktLineShape>(ordinal));
        CktCommand::ProcessInDocument(&command);
    }
    return true;
}

// Any end other than 1 reads the second connection. An object that is neither a topic nor a
// boundary is returned as null.
CktDataModelObject* CktScriptRelationship::GetConnectedObject(int end) const
{
    if (m_pRelationship == nullptr || GetDocument() == nullptr) {
        return nullptr;
    }
    CktRelationshipConnectionCommand command(GetDocument(), m_pRelationship);
    CktDataModelObject* object = end == 1 ? command.GetFirstConnectionObject() : command.GetSecondConnectionObject();
    return dynamic_cast<CktTopic*>(object) != nullptr || dynamic_cast<CktBoundary*>(object) != nullptr ? object
                                                                                                       : nullptr;
}

// A null object fails both casts and is ignored, like any object that is not a topic or boundary.
void CktScriptRelationship::SetConnectedObject(CktDataModelObject* object, int end)
{
    if (m_pRelationship == nullptr || GetDocument() == nullptr ||
        (dynamic_cast<CktTopic*>(object) == nullptr && dynamic_cast<CktBoundary*>(object) == nullptr)) {
        return;
    }
    CktRelationshipConnectionCommand command(GetDocument(), m_pRelationship);
    // Each end is compared with the opposite one. On a relationship from A to B, putting B at end
    // 1 matches neither branch and returns without running a command; so does an end other than 1
    // or 2.
    if (end == 1 && object != command.GetSecondConnectionObject()) {
        command.SetFirstConnectionObject(object);
    } else if (end == 2 && object != command.GetFirstConnectionObject()) {
        command.SetSecondConnectionObject(object);
    } else {
        return;
    }
    // Carries the present routing setting over, so reconnecting an end does not switch it.
    // SetControlPoints passes false here instead.
    command.m_autoRoute = m_pRelationship->GetAutoRoute();
    CktCommand::ProcessInDocument(&command);
}

// Gives four zeros when there is no relationship or document. The values are copied while the
// command that supplied the pointer is still alive.
std::array<float, 4> CktScriptRelationship::GetControlPoints() const
{
    std::array<float, 4> points{};
    if (m_pRelationship != nullptr && GetDocument() != nullptr) {
        CktRelationshipConnectionCommand command(GetDocument(), m_pRelationship);
        const float* initial = command.GetInitialControlPoints();
        std::copy(initial, initial + 4, points.begin());
    }
    return points;
}

// Given {10, 20, 30, 40}, the first control point gets (10, 20) and the second (30, 40), both in
// one command.
void CktScriptRelationship::SetControlPoints(const std::array<float, 4>& points)
{
    if (m_pRelationship == nullptr || GetDocument() == nullptr) {
        return;
    }
    CktRelationshipConnectionCommand command(GetDocument(), m_pRelationship);
    command.SetFirstControlPoint(points[0], points[1]);
    command.SetSecondControlPoint(points[2], points[3]);
    command.m_autoRoute = false;
    CktCommand::ProcessInDocument(&command);
}

// The vector is a snapshot: later commands do not update it, so its positions hold only until the
// callouts change.
std::vector<CktTopic*> CktScriptRelationship::GetCallouts() const
{
    return m_pRelationship != nullptr ? CktScriptList(m_pRelationship->GetFloatingTopicsToRead())
                                      : std::vector<CktTopic*>();
}

// Returns null without an error on the reply when there is no relationship or document. A refused
// property is reported as PropertiesNotApplied, but the new callout stays and is still returned.
CktTopic* CktScriptRelationship::CreateCallout(const CktScriptRecord& record, CktScriptReply* reply)
{
    if (m_pRelationship == nullptr || GetDocument() == nullptr) {
        return nullptr;
    }
    CktInsertTopicCommand command(GetDocument(), m_pRelationship);
    command.m_mode = CktInsertTopicCommand::kCallout;
    command.SetSelectNewTopic(false);
    command.m_balanceMainTopics = false;
    CktCommand::ProcessInDocument(&command);
    CktTopic* created = command.GetNewTopic();
    if (created != nullptr) {
        CktScriptTopic(created).ApplyPropertiesFromCommand(record, reply);
    }
    return created;
}

// An index outside the list is ignored. The negative test comes first because the cast to unsigned
// would turn -1 into a huge number.
void CktScriptRelationship::RemoveCalloutAtIndex(int64_t index)
{
    const std::vector<CktTopic*> callouts = GetCallouts();
    if (index < 0 || static_cast<uint64_t>(index) >= callouts.size()) {
        return;
    }
    CktDeleteCommand command(GetDocument(), callouts[static_cast<size_t>(index)], false);
    CktCommand::ProcessInDocument(&command);
}

bool CktScriptRelationship::CanBecomeCallout(const CktScriptObject* object, CktScriptReply* reply) const
{
    return CktScriptTopic::MovableTopicOf(object, reply) != nullptr;
}

bool CktScriptRelationship::InsertInCallouts(CktTopic* topic, int64_t index, CktScriptReply* reply)
{
    // Collects the detailed reason, which is dropped: the caller gets NotAddableAsCallout for each
    // refusal here.
    CktScriptReply check;
    if (m_pRelationship == nullptr || GetDocument() == nullptr || !CktScriptTopic::IsMovableTopic(topic, &check)) {
        reply->SetError(EktScriptError::NotAddableAsCallout);
        return false;
    }
    const std::vector<CktTopic*> callouts = GetCallouts();
    // Chooses between inserting before a callout and appending. With three callouts, index 1
    // targets the second one with kModeFloatingBefore; index 3 or -1 targets the relationship
    // itself with kModeFloating.
    const bool before = index >= 0 && static_cast<uint64_t>(index) < callouts.size();
    CktDataModelObject* target = before ? callouts[static_cast<size_t>(index)] : static_cast<CktDataModelObject*>(m_pRelationship);
    CktMoveTopicCommand command(GetDocument(), topic, target, false);
    command.SetMode(before ? CktMoveTopicCommand::kModeFloatingBefore : CktMoveTopicCommand::kModeFloating);
    CktCommand::ProcessInDocument(&command);
    return true;
}

// With callouts A, B, C, objects X, Y, index 1 and replaceFirst, B is removed, X goes in before C,
// and Y follows at index 2, giving A, X, Y, C.
void CktScriptRelationship::MoveIntoCallouts(const std::vector<CktDataModelObject*>& objects, int64_t index, bool replaceFirst)
{
    for (CktDataModelObject* object : objects) {
        auto* topic = dynamic_cast<CktTopic*>(object);
        CktScriptReply check;
        // A skipped object neither advances the index nor uses up replaceFirst, so the next
        // movable topic takes its place.
        if (m_pRelationship == nullptr || !CktScriptTopic::IsMovableTopic(topic, &check)) {
            continue;
        }
        // Read again for each object, since the previous move or removal has shifted the
        // positions.
        const std::vector<CktTopic*> callouts = GetCallouts();
        if (index >= 0 && static_cast<uint64_t>(index) < callouts.size() && callouts[static_cast<size_t>(index)] == topic) {
            // A topic already in place counts as its own replacement. Leaving the flag set would
            // make the next object delete the callout after it.
            replaceFirst = false;
        } else {
            if (replaceFirst) {
                // Removal comes before insertion, so the index then names the callout that
                // followed the removed one, and the topic lands in the gap.
                RemoveCalloutAtIndex(index);
                replaceFirst = false;
            }
            InsertInCallouts(topic, index, &check);
        }
        ++index;
    }
}

// Runs as a copy command followed by a paste command and returns the topics that were pasted, or
// an empty list when there was nothing to copy.
std::vector<CktTopic*> CktScriptRelationship::CloneIntoCallouts(const std::vector<CktDataModelObject*>& objects, int64_t index,
                                                                const CktScriptRecord& record, CktScriptReply* reply)
{
    std::vector<CktTopic*> pasted;
    CktDocument* document = GetDocument();
    if (m_pRelationship == nullptr || document == nullptr) {
        return pasted;
    }
    CktDataModelObjectCollection topics;
    for (CktDataModelObject* object : objects) {
        if (auto* topic = dynamic_cast<CktTopic*>(object)) {
            topics.AddTail(topic);
        } else {
            // The error does not end the call: with two topics and a boundary, both topics are
            // still cloned and the reply carries DuplicatedNonTopics beside the result.
            reply->SetError(EktScriptError::DuplicatedNonTopics);
        }
    }
    if (topics.IsEmpty()) {
        return pasted;
    }
    const std::vector<CktTopic*> callouts = GetCallouts();
    // Null tells the paste to add at the end, which covers a negative index and one beyond the
    // last callout.
    CktTopic* before = index >= 0 && static_cast<uint64_t>(index) < callouts.size() ? callouts[static_cast<size_t>(index)] : nullptr;
    // The two commands are linked only through this local clipboard object, so it must outlive
    // both, and the copy has to run before the paste is processed.
    CktClipboard clipboard(document, document, true);
    CktCopyCommand copy(document, &clipboard, &topics);
    CktCommand::ProcessInDocument(&copy);
    CktPasteCommand paste(document, CktPasteCommand::kPasteAsFloatingTopics, 0, &clipboard, m_pRelationship, before, true, true,
                          false, true);
    CktCommand::ProcessInDocument(&paste);
    if (CktDataModelObjectCollection* made = paste.GetPastedObjects()) {
        // Walks a separate list of the pasted objects, because ApplyProperties may run further
        // commands inside the loop.
        for (CktDataModelObject* object : CktScriptList(made)) {
            if (auto* topic = dynamic_cast<CktTopic*>(object)) {
                pasted.push_back(topic);
                // A key refused on one copy ends the record for that copy alone; the remaining
                // copies still get theirs, and the reply is not told.
                CktScriptTopic(topic).ApplyProperties(record);
            }
        }
    }
    return pasted;
}
