// Hides or shows one topic, or its whole subtree, in a view; the view's selection then drops
// what it no longer shows.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTopic;
class CktView;

class CktTopicVisibilityCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktTopicVisibilityCommand)
public:
    // Null: the primary topic of the active view's selection.
    CktTopicVisibilityCommand(CktDocument* document, CktTopic* topic);
    CktTopicVisibilityCommand(CktDocument* document, int32_t viewIndex, CktTopic* topic);
    ~CktTopicVisibilityCommand() override;

    void SetWholeSubtree(bool whole) { m_wholeSubtree = whole; }

    bool CanExecute() override { return m_pTopic != nullptr && m_pView != nullptr; }
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    bool m_shown = true;
    bool m_shownIgnoringCollapse = true;
    bool m_shownInView = true;

private:
    void Initialize(int32_t viewIndex, CktTopic* topic);
    void SetHidden(CktTopic* topic, bool hidden, bool subtree);

    CktTopic* m_pTopic = nullptr;
    CktView* m_pView = nullptr;
    bool m_wholeSubtree = false;
};
