// An entry of the hyperlink sheet's topic browser: one map topic with its text, its bookmark
// name and its sub-topics as entries of their own, each made on first use and kept.
#pragma once

#include "CString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CktDocument;
class CktTopic;

class OktTopic {
public:
    // None for a null topic.
    static std::unique_ptr<OktTopic> TopicWithTopic(CktTopic* topic);
    explicit OktTopic(CktTopic* topic);
    ~OktTopic();
    OktTopic(const OktTopic&) = delete;
    OktTopic& operator=(const OktTopic&) = delete;
    // A new entry of the same topic.
    std::unique_ptr<OktTopic> Copy() const;

    CktTopic* GetTopic() const { return m_topic; }
    // The document of the topic, found on first use.
    CktDocument* GetInternalDocument();
    // The topic's plain text, unless a title was set.
    const CString& GetTitle();
    void SetTitleString(const CString& title) { m_title = title; }
    // The topic's bookmark name, unless a label was set; empty without one.
    const CString& GetLabel();
    void SetLabelString(const CString& label) { m_label = label; }

    // None while sub-topics are hidden; otherwise one entry per direct sub-topic, in order.
    const std::vector<std::unique_ptr<OktTopic>>* GetSubTopics();
    bool HidesSubTopics() const { return m_hidesSubTopics; }
    void SetHidesSubTopics(bool hides) { m_hidesSubTopics = hides; }

    // Depth first below this entry (sub-topics only): the path of the entry of the topic, the
    // current path extended by the sub-topic indexes; none when it is not below.
    std::optional<std::vector<int32_t>> IndexPathForTopic(CktTopic* topic, const std::vector<int32_t>& currentPath);

private:
    CktTopic* m_topic;
    CktDocument* m_document = nullptr;
    std::optional<std::vector<std::unique_ptr<OktTopic>>> m_subTopics;
    std::optional<CString> m_title;
    std::optional<CString> m_label;
    bool m_hidesSubTopics = false;
};
