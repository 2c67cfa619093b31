// The filter options of a view: whether hiding keeps the selected topics (hides the others) or
// hides them, and whether it keeps the sub-topics of the selected topics.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktView;

class CktFilterOptionsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktFilterOptionsCommand)
public:
    // On the active view.
    explicit CktFilterOptionsCommand(CktDocument* document);
    CktFilterOptionsCommand(CktDocument* document, long viewIndex);
    ~CktFilterOptionsCommand() override;

    bool IsShowSelected() const { return m_showSelected; }
    void SetShowSelected(bool showSelected) { m_showSelected = showSelected; }
    bool IsIncludeSubTopics() const { return m_includeSubTopics; }
    void SetIncludeSubTopics(bool include) { m_includeSubTopics = include; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void Initialize();

    CktView* m_pView = nullptr;
    bool m_showSelected = true;
    bool m_includeSubTopics = true;
};
