// Hides topics of a view by its filter options, or shows every hidden topic again. Modes: 0 the
// options after showing all when they hide the others, 1 the options while nothing is hidden,
// 2 show all, 3 the options.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CktDataModelObject;
class CktTopic;
class CktView;

namespace CktApplyFilterDetail {
// Where each topic stands to the selection, answered in time linear in the map: whether it is
// selected, above a selected topic, or below a selected object.
class SelectionReach {
public:
    explicit SelectionReach(const std::vector<CktDataModelObject*>& selected);

    bool IsSelected(CktDataModelObject* object) const { return m_selected.count(object) != 0; }
    bool IsAboveSelectedTopic(CktDataModelObject* object) const { return m_aboveSelectedTopic.count(object) != 0; }
    bool IsBelowSelected(CktDataModelObject* object);

private:
    enum Answer : uint8_t { kDeciding, kBelow, kNotBelow };

    std::unordered_set<CktDataModelObject*> m_selected;
    std::unordered_set<CktDataModelObject*> m_aboveSelectedTopic;
    std::unordered_map<CktDataModelObject*, Answer> m_below;
};
}  // namespace CktApplyFilterDetail

class CktApplyFilterCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktApplyFilterCommand)
public:
    enum : uint32_t { kModeShowAllFirst = 0, kModeWhileNothingHidden = 1, kModeShowAll = 2, kModeApply = 3 };

    // On the active view; with countNow the hidden topics are counted at once.
    CktApplyFilterCommand(CktDocument* document, bool countNow);
    ~CktApplyFilterCommand() override;

    void SetMode(uint32_t mode) { m_mode = mode; }
    uint32_t GetMode() const { return m_mode; }
    bool HasHiddenTopics() const { return m_hasHidden; }
    int32_t GetHiddenCount() const { return m_hiddenCount; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // Objects looked at on this thread so far while deciding which topics a filter keeps: the
    // work of a filter, for its tests.
    static uint64_t& ThreadWalkedObjects();

private:
    bool IsMapLike() const;
    void SetHidden(CktTopic* topic, bool hidden);

    CktView* m_pView = nullptr;
    uint32_t m_mode = kModeWhileNothingHidden;
    bool m_hasHidden = false;
    int32_t m_hiddenCount = 0;
    bool m_hideSelected = false;
    bool m_excludeSubTopics = false;
};
