// Adds one topic relative to a reference object (a sub-topic, a sibling before or after, a
// callout or summary topic, or a new parent), places it, gives it its text, selects it and
// brings it into view, all as one undo step.
#pragma once

#include "CString.h"
#include "CktId.h"
#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktInsertTopicCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInsertTopicCommand)
public:
    enum : uint32_t { kSubTopic = 0, kSiblingBefore = 1, kSiblingAfter = 2, kCallout = 3, kNewParent = 4 };

    explicit CktInsertTopicCommand(CktDocument* document);
    CktInsertTopicCommand(CktDocument* document, CktDataModelObject* object);
    ~CktInsertTopicCommand() override;

    void SetPosition(float x, float y);
    void SetText(const CString& text);
    CktTopic* GetNewTopic() const { return m_pNewTopic; }
    // Leaves the selection alone.
    void SetSelectNewTopic(bool select) { m_secondFlag = select; }

    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }
    virtual void InsertHorizontal(CktDataModelObject* object);
    virtual void InsertVertical(CktDataModelObject* object);

    uint32_t m_mode = kSubTopic;
    uint32_t m_suppressText = 0;
    CktId m_id;
    bool m_hasId = false;
    uint32_t m_offsetPriorityMode = 0;
    bool m_balanceMainTopics = false;

private:
    void Initialize();
    // The object the new topic is placed against; null when there is none.
    CktDataModelObject* GetReferenceObject();
    void Insert(CktDataModelObject* object, bool vertical);
    void InsertNewParent(CktTopic* reference, bool vertical);
    void Place(CktDataModelObject* object, bool vertical, uint32_t mode);
    const CktId* Id() const { return m_hasId ? &m_id : nullptr; }

    CktTopic* m_pNewTopic = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    bool m_hasPosition = false;
    CString m_text;
    bool m_hasText = false;
    bool m_placed = false;
};
