// Collapses or expands topics in one view: their "Collapsed" flag in that view's topic group.
// Afterwards the view's selection drops what it no longer shows.
#pragma once

#include "CktObjectModelCommand.h"
#include "CktRangeCommand.h"

#include <cstdint>

class CktTopic;

class CktCollapseCommand : public CktRangeCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktCollapseCommand)
public:
    // The selection of the view with that index.
    CktCollapseCommand(CktDocument* document, int32_t viewIndex);
    // One object in the active view.
    CktCollapseCommand(CktDocument* document, CktDataModelObject* object);
    CktCollapseCommand(CktDocument* document, CktDataModelObject* object, int32_t viewIndex);
    ~CktCollapseCommand() override;

    // The combined flag of the range's topics: the common value, or the last differing one.
    bool IsCollapsed();
    void SetCollapsed(bool collapsed);
    // Whether a topic of the range has a flag in the view.
    bool HasCollapsedValue();
    uint32_t GetCollapseViewIndex() const { return m_collapseViewIndex; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override;

    // Writes a topic's flag in the view when it differs; answers whether it wrote.
    static bool SetTopicCollapsed(CktTopic* topic, uint32_t viewIndex, bool collapsed);

    bool m_unselectHidden = true;

private:
    void Initialize(int32_t viewIndex);
    // Reads the topics once.
    void Merge();

    uint32_t m_collapseViewIndex = 0;
    bool m_merged = false;
    bool m_hasValue = false;
    bool m_collapsed = false;
    bool m_set = false;
};
