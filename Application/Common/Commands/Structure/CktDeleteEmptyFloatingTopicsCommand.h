// Deletes free-floating topics that hold nothing: one topic, those of a collection, or all of
// the map. Selected ones stay unless asked for.
#pragma once

#include "CktCommand.h"

class CktDataModelObjectCollection;
class CktTopic;

class CktDeleteEmptyFloatingTopicsCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktDeleteEmptyFloatingTopicsCommand)
public:
    // Every topic of the document.
    explicit CktDeleteEmptyFloatingTopicsCommand(CktDocument* document);
    // The caller's collection, not owned.
    CktDeleteEmptyFloatingTopicsCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    CktDeleteEmptyFloatingTopicsCommand(CktDocument* document, CktTopic* topic);
    ~CktDeleteEmptyFloatingTopicsCommand() override;

    void SetIncludeSelected(bool include) { m_includeSelected = include; }
    // A free-floating topic without picture, business data, notes, attachments, text,
    // sub-topics, floating topics and relationships.
    static bool IsEmptyFloatingTopic(CktTopic* topic);

    void Execute() override;

private:
    void DeleteWhenEmpty(CktTopic* topic);

    bool m_includeSelected = false;
    CktTopic* m_pTopic = nullptr;
    CktDataModelObjectCollection* m_pCollection = nullptr;
};
