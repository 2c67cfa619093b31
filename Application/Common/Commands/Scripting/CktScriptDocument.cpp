/*
 * Answers script queries about a document and runs view actions on it. Topics are found by walking
 * the map from its central topic or by looking an identifier up in the document, and both ways
 * first need GetCentralTopic to succeed. Zoom and selection go through command objects: queries
 * only read from a command, while actions configure one and then process it. No results are cached
 * here, so each call reflects the document at that moment.
 */
#include "CktScriptDocument.h"

#include "CktBoundary.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktDocumentPropertyCommand.h"
#include "CktRelationship.h"
#include "CktSelectAllCommand.h"
#include "CktSelectionCommand.h"
#include "CktVisibilityCommand.h"
#include "CktZoomCommand.h"

#include <cmath>
#include <utility>
#include "CktId.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

CktTopic* CktScriptDocument::GetCentralTopic() const
{
    // The map is checked first, so a document without one yields null before its central topic is
    // asked for.
    return m_pDocument != nullptr && m_pDocument->GetMap() != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
}

bool CktScriptDocument::GetDescriptionText(const std::string& key, CktScriptValue* value) const
{
    const CktDocumentPropertyCommand properties(m_pDocument, true);
    // The table points into the local command object, so it is valid only inside this method. Keys
    // must match exactly, including case.
    const std::pair<const char*, const CString*> texts[] = {
        {"Author", &properties.m_authorName}, {"EmailAddress", &properties.m_authorEmail}, {"Subject", &properties.m_subject},
        {"Comments", &properties.m_comments},  {"Category", &properties.m_category},        {"Keywords", &properties.m_keywords},
        {"ManagerName", &properties.m_manager}, {"Company", &properties.m_company},        {"UrlBase", &properties.m_hyperlinkBase},
    };
    for (const auto& [name, text] : texts) {
        // A known key with an empty text still returns true, which lets a caller tell it from an
        // unknown key.
        if (key == name) {
            *value = text->IsEmpty() ? CktScriptValue() : CktScriptValue(text->GetUTF8());
            return true;
        }
    }
    return false;
}

bool CktScriptDocument::StoresPreviewImage() const
{
    return CktDocumentPropertyCommand(m_pDocument, true).m_includePreview;
}

std::vector<CktTopic*> CktScriptDocument::GetTopics() const
{
    std::vector<CktTopic*> topics;
    CktTopic* central = GetCentralTopic();
    if (central == nullptr) {
        return topics;
    }
    // The options widen the walk beyond the central topic's own tree to the floating topics. The
    // order of this walk defines the positions that GetTopicAtIndex takes.
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator walk(central, &options);
    for (walk.MoveFirst(); walk.GetCurrentTopic() != nullptr; walk.MoveNext()) {
        topics.push_back(walk.GetCurrentTopic());
    }
    return topics;
}

CktTopic* CktScriptDocument::GetTopicAtIndex(int64_t index) const
{
    if (index < 0) {
        return nullptr;
    }
    // Each call walks the whole map, so a loop over many positions should take the list from
    // GetTopics once instead.
    const std::vector<CktTopic*> topics = GetTopics();
    return static_cast<uint64_t>(index) < topics.size() ? topics[static_cast<size_t>(index)] : nullptr;
}

CktTopic* CktScriptDocument::GetTopicWithUniqueId(const std::string& text, CktScriptReply* reply) const
{
    // Without a map or central topic the result is null and no error is set; the error below is
    // for an identifier that leads to no topic.
    if (GetCentralTopic() == nullptr) {
        return nullptr;
    }
    CktId id;
    CktTopic* topic = nullptr;
    if (CktScripting::ParseUniqueIdText(text, &id) && !id.IsNull()) {
        // The lookup covers objects of other kinds too. The cast turns the identifier of, say, a
        // relationship into null, and so into the same error as one that is not found.
        topic = dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(id));
    }
    if (topic == nullptr) {
        reply->SetError(EktScriptError::NoTopicWithId, text);
    }
    return topic;
}

CktRelationship* CktScriptDocument::GetRelationshipWithUniqueId(const std::string& text, CktScriptReply* reply) const
{
    if (GetCentralTopic() == nullptr) {
        return nullptr;
    }
    CktId id;
    CktRelationship* relationship = nullptr;
    if (CktScripting::ParseUniqueIdText(text, &id) && !id.IsNull()) {
        // The counterpart of the topic lookup: the identifier of a topic fails the cast here and
        // is reported as no relationship.
        relationship = dynamic_cast<CktRelationship*>(m_pDocument->FindDataModelObjectById(id));
    }
    if (relationship == nullptr) {
        reply->SetError(EktScriptError::NoRelationshipWithId, text);
    }
    return relationship;
}

uint32_t CktScriptDocument::GetDocumentType() const
{
    if (m_pDocument == nullptr) {
        return 0;
    }
    // The kinds are tested in turn and the first match decides the code.
    if (m_pDocument->IsMapDocument()) {
        return CktScripting::MakeCode("TLap");
    }
    if (m_pDocument->IsMapTemplateDocument()) {
        return CktScripting::MakeCode("TLat");
    }
    if (m_pDocument->IsStyleDocument()) {
        return CktScripting::MakeCode("TLas");
    }
    if (m_pDocument->IsMapPartDocument()) {
        return CktScripting::MakeCode("TLmp");
    }
    if (m_pDocument->IsMarkersSetDocument()) {
        return CktScripting::MakeCode("TLrk");
    }
    return 0;
}

bool CktScriptDocument::ShowsTaskInformation() const
{
    if (m_pDocument == nullptr || m_pDocument->GetMap() == nullptr) {
        return false;
    }
    CktVisibilityCommand command(m_pDocument);
    // A document on which the command cannot run counts as not showing task information, and its
    // visibility is then not queried.
    return command.CanExecute() && !CktVisibilityCommand::IsTaskInformationHidden(&command);
}

int32_t CktScriptDocument::GetZoomLevel() const
{
    if (m_pDocument == nullptr) {
        return 0;
    }
    CktZoomCommand command(m_pDocument);
    if (command.GetView() == nullptr) {
        return 0;
    }
    // Rounds rather than truncates, so that a factor just below a whole percent is not reported
    // one too low: 0.99999 gives 100, not 99.
    return static_cast<int32_t>(std::lround(command.GetZoomFactor() * 100.0f));
}

bool CktScriptDocument::Zoom(int64_t mode, CktScriptReply* reply)
{
    CktZoomCommand command(m_pDocument);
    if (mode == CktScripting::MakeCode("ZmM1")) {
        command.SetKind(CktZoomCommand::kZoomFitMap);
    } else if (mode == CktScripting::MakeCode("ZmM2")) {
        command.SetKind(CktZoomCommand::kZoomFitSelection);
    } else if (mode >= 10 && mode <= 400) {
        // Both ends are included: 10 becomes the factor 0.1 and 400 becomes 4.0, while 9 and 401
        // are refused before the command is processed.
        command.SetZoomFactor(static_cast<float>(mode) / 100.0f);
    } else {
        reply->SetError(EktScriptError::ZoomOutOfRange);
        return false;
    }
    CktCommand::ProcessInDocument(&command);
    return true;
}

void CktScriptDocument::SelectAll()
{
    CktSelectAllCommand command(m_pDocument);
    command.SetAllKinds();
    CktCommand::ProcessInDocument(&command);
}

void CktScriptDocument::DeselectAll()
{
    CktSelectionCommand command(m_pDocument);
    command.ClearSelection();
    CktCommand::ProcessInDocument(&command);
}

std::vector<CktDataModelObject*> CktScriptDocument::GetSelection() const
{
    std::vector<CktDataModelObject*> selection;
    CktSelectionCommand command(m_pDocument);
    for (uint32_t index = 0; index < command.GetSelectionCount(); ++index) {
        CktDataModelObject* object = command.GetSelectedObjectAt(index);
        // Selected objects of other kinds are left out, so a position in the result can differ
        // from the index in the command's selection.
        if (dynamic_cast<CktTopic*>(object) != nullptr || dynamic_cast<CktBoundary*>(object) != nullptr ||
            dynamic_cast<CktRelationship*>(object) != nullptr) {
            selection.push_back(object);
        }
    }
    return selection;
}

void CktScriptDocument::Select(const std::vector<CktDataModelObject*>& objects)
{
    // An empty list leaves the selection as it is and does not clear it; DeselectAll does that. To
    // select exactly these objects, call it first.
    if (objects.empty()) {
        return;
    }
    CktSelectionCommand command(m_pDocument);
    for (CktDataModelObject* object : objects) {
        command.AddToSelection(object);
    }
    CktCommand::ProcessInDocument(&command);
}
