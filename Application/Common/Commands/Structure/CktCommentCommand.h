// Adds a comment to a topic, or changes the text, author and time of one of its comments.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktCommentsProperty;
class CktTopic;

class CktCommentCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktCommentCommand)
public:
    // Without a topic, the primary selected topic.
    CktCommentCommand(CktDocument* document, CktTopic* topic);
    ~CktCommentCommand() override;

    void SetAdding(bool add) { m_add = add; }
    void SetIndex(uint32_t index) { m_index = index; }
    void SetText(const CString& text) { m_text = text; }
    void SetTime(const CTime& time) { m_time = time; }
    void SetAuthorName(const CString& name) { m_authorName = name; }
    CktTopic* GetTopic() const { return m_pTopic; }
    // The topic, or without one the primary selected topic when the selection holds a topic.
    static CktTopic* TopicOrPrimarySelected(CktDocument* document, CktTopic* topic);
    // The topic's comments; null without a topic.
    CktCommentsProperty* GetCommentsProperty() const;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktTopic* m_pTopic;
    bool m_add = true;
    uint32_t m_index = 0;
    CString m_text;
    CTime m_time;
    CString m_authorName;
};
