/*
 * Wraps a topic of the map for reading, looking up its document, title, label and subtopics on
 * first use and keeping them. A value already read therefore does not follow later changes to the
 * model. IndexPathForTopic searches depth first through the wrappers that GetSubTopics builds
 * level by level.
 */
#include "OktTopic.h"

#include "CktAppDataModelUtilities.h"
#include "CktBookmarkProperty.h"
#include "CktDocument.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

std::unique_ptr<OktTopic> OktTopic::TopicWithTopic(CktTopic* topic)
{
    return topic != nullptr ? std::make_unique<OktTopic>(topic) : nullptr;
}

OktTopic::OktTopic(CktTopic* topic) : m_topic(topic) {}

OktTopic::~OktTopic() = default;

std::unique_ptr<OktTopic> OktTopic::Copy() const
{
    return std::make_unique<OktTopic>(m_topic);
}

CktDocument* OktTopic::GetInternalDocument()
{
    if (m_document == nullptr && m_topic != nullptr)
        m_document = CktAppDataModelUtilities::GetDocumentOfObject(m_topic);
    return m_document;
}

const CString& OktTopic::GetTitle()
{
    if (!m_title)
        m_title = m_topic != nullptr && m_topic->GetTextProperty() != nullptr ? m_topic->GetTextProperty()->GetPlainText() : CString();
    return *m_title;
}

const CString& OktTopic::GetLabel()
{
    if (!m_label) {
        CktBookmarkProperty* bookmark = m_topic != nullptr ? m_topic->FindBookmarkProperty() : nullptr;
        // A missing bookmark or name is kept as an empty string, so it is not looked up again.
        m_label = bookmark != nullptr && !bookmark->m_name.IsNull() ? bookmark->m_name.GetValue() : CString();
    }
    return *m_label;
}

const std::vector<std::unique_ptr<OktTopic>>* OktTopic::GetSubTopics()
{
    // Null says there is no list to show; a topic without children gives an empty list instead.
    if (m_hidesSubTopics || m_topic == nullptr)
        return nullptr;
    if (!m_subTopics) {
        m_subTopics.emplace();
        CktTopicCollection* children = m_topic->GetSubTopicsToRead();
        for (POSITION position = children != nullptr ? children->GetHeadPosition() : nullptr; position != nullptr;)
            m_subTopics->push_back(std::make_unique<OktTopic>(children->GetNext(position)));
    }
    return &*m_subTopics;
}

std::optional<std::vector<int32_t>> OktTopic::IndexPathForTopic(CktTopic* topic, const std::vector<int32_t>& currentPath)
{
    // The path so far is the answer: from {0}, the first child of the second child is {0, 1, 0}.
    // Topics below hidden subtopics are not found.
    if (topic == m_topic)
        return currentPath;
    const std::vector<std::unique_ptr<OktTopic>>* subTopics = GetSubTopics();
    if (subTopics == nullptr)
        return std::nullopt;
    for (size_t index = 0; index < subTopics->size(); ++index) {
        // Each child extends its own copy, so a failed branch leaves no index behind.
        std::vector<int32_t> path = currentPath;
        path.push_back(static_cast<int32_t>(index));
        if (auto found = (*subTopics)[index]->IndexPathForTopic(topic, path))
            return found;
    }
    return std::nullopt;
}
