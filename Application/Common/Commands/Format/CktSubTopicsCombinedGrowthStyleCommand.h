// The whole sub-topics growth setting of a style default by its combined value 1 to 9; the
// growth of the level is the one the map view gives a new topic of that kind and level.
#pragma once

#include "CktStyleCommand.h"

#include <cstdint>

class CktSubTopicsShapeProperty;

class CktSubTopicsCombinedGrowthStyleCommand : public CktStyleCommand {
    DECLARE_RUNTIME_CLASS(CktSubTopicsCombinedGrowthStyleCommand)
public:
    // Style-editor object type and level besides the kind and level of the defaults group.
    CktSubTopicsCombinedGrowthStyleCommand(CktDocument* document, int32_t styleObjectType, int32_t styleObjectLevel,
                                           EktStyleDefaults kind, uint32_t level);
    CktSubTopicsCombinedGrowthStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktSubTopicsCombinedGrowthStyleCommand() override;

    bool CanExecute() override;
    void Execute() override;

    uint32_t GetCombinedGrowth() const { return m_combined; }
    void SetCombinedGrowth(uint32_t value);
    // The value the style default holds now.
    uint32_t GetCurrentCombinedGrowth() const;
    // Cleared: the growth itself is kept as it was while the rest of the row is written.
    void SetKeepGrowth(bool keep) { m_keepGrowth = keep; }
    bool IsLevelGrowthHorizontal() const { return m_levelGrowth == 1; }
    bool IsTopLevelHorizontal() const { return m_topLevelHorizontal; }
    bool IsLevelHorizontal() const { return m_levelHorizontal; }
    virtual bool IsVerticalWithoutLevel() const;

private:
    void Initialize();
    bool IsAlignmentHorizontal() const;

    uint32_t m_combined = 0;
    bool m_keepGrowth = true;
    uint32_t m_levelGrowth = 1;
    int32_t m_styleObjectType = 0;
    int32_t m_styleObjectLevel = 0;
    bool m_topLevelHorizontal = true;
    bool m_levelHorizontal = true;
};
