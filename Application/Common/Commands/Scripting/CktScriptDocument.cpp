#include "CktScriptDocument.h"

#include "CktDocument.h"
#include "CktId.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

CktTopic* CktScriptDocument::GetCentralTopic() const
{
    return m_pDocument != nullptr && m_pDocument->GetMap() != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
}

std::vector<CktTopic*> CktScriptDocument::GetTopics() const
{
    std::vector<CktTopic*> topics;
    CktTopic* central = GetCentralTopic();
    if (central == nullptr) {
        return topics;
    }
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
    const std::vector<CktTopic*> topics = GetTopics();
    return static_cast<uint64_t>(index) < topics.size() ? topics[static_cast<size_t>(index)] : nullptr;
}

CktTopic* CktScriptDocument::GetTopicWithUniqueId(const std::string& text, CktScriptReply* reply) const
{
    if (GetCentralTopic() == nullptr) {
        return nullptr;
    }
    CktId id;
    CktTopic* topic = nullptr;
    if (CktScripting::ParseUniqueIdText(text, &id) && !id.IsNull()) {
        topic = dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(id));
    }
    if (topic == nullptr) {
        reply->SetError(EktScriptError::NoTopicWithId, text);
    }
    return topic;
}

uint32_t CktScriptDocument::GetDocumentType() const
{
    if (m_pDocument == nullptr) {
        return 0;
    }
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
