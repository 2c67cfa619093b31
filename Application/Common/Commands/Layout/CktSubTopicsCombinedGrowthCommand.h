// Sets a whole sub-topics growth setting at once, by its combined value 0 to 9 (0 none or
// mixed, 1 default, 2 to 6 horizontal variants, 7 to 9 vertical variants).
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktSubTopicsShapeProperty;

class CktSubTopicsCombinedGrowthCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktSubTopicsCombinedGrowthCommand)
public:
    explicit CktSubTopicsCombinedGrowthCommand(CktDocument* document);
    CktSubTopicsCombinedGrowthCommand(CktDocument* document, CktDataModelObject* object);
    CktSubTopicsCombinedGrowthCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    ~CktSubTopicsCombinedGrowthCommand() override;

    // The combined value of one topic's present setting.
    static uint32_t GetCombinedGrowth(CktTopic* topic);
    // The rules by kind of topic, on a sub-topics shape with the growth given; without the
    // default test a setting that only comes from the defaults keeps its own value.
    enum EktGrowthRule { kRuleCentral, kRuleFloating, kRuleCallout, kRuleOther };
    static uint32_t ComputeCombinedGrowth(CktSubTopicsShapeProperty* shape, EktGrowthRule rule, uint32_t growth, bool horizontalAlignment,
                                          bool defaultTest);
    // The value's row of the combined-growth table written into the shape.
    static void WriteCombinedGrowth(CktSubTopicsShapeProperty* shape, uint32_t value, bool centralOrFloating, bool horizontalAlignment);

    uint32_t GetCombinedGrowth() const { return m_combined; }
    void SetCombinedGrowth(uint32_t value);
    bool IsMixed() const { return m_mixed; }
    bool IsGrowthHorizontal() const { return m_growthHorizontal; }
    bool IsOwnAttributesHorizontal() const { return m_ownAttributesHorizontal; }
    bool IsSubTopicsAttributesHorizontal() const { return m_subTopicsAttributesHorizontal; }

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void Initialize();
    void UpdateFlags();

    uint32_t m_combined = 0;
    uint32_t m_lastCombined = 0;
    bool m_mixed = false;
    bool m_growthHorizontal = true;
    bool m_ownAttributesHorizontal = true;
    bool m_subTopicsAttributesHorizontal = true;
};
