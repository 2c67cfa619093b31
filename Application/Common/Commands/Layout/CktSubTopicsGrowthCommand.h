// Sets the growth and the two growth directions of topics' sub-topics (each to a value or back
// to its default) and re-arranges the sub-topics.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <cstdint>

class CktTopic;

class CktSubTopicsGrowthCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktSubTopicsGrowthCommand)
public:
    CktSubTopicsGrowthCommand(CktDocument* document, CktDataModelObject* object);
    ~CktSubTopicsGrowthCommand() override;

    void SetGrowth(uint32_t growth);
    void SetGrowthDirection(uint32_t direction);
    void SetVerticalGrowthDirection(uint32_t direction);
    // All three back to the style; false when all three followed it already.
    bool SetAllDefault();
    uint32_t GetGrowth() const { return m_growth; }
    uint32_t GetGrowthDirection() const { return m_direction; }
    uint32_t GetVerticalGrowthDirection() const { return m_verticalDirection; }

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    // Whether the topic's sub-topics may grow so where it stands.
    static bool MayTake(CktTopic* topic, uint32_t growth, uint32_t direction, uint32_t verticalDirection);

private:
    uint32_t m_growth = 0;
    uint32_t m_direction = 0;
    uint32_t m_verticalDirection = 0;
    uint32_t m_lastGrowth = 0;
    uint32_t m_lastDirection = 0;
    uint32_t m_lastVerticalDirection = 0;
    bool m_growthMixed = false;
    bool m_directionMixed = false;
    bool m_verticalDirectionMixed = false;
    bool m_growthDefault = true;
    bool m_directionDefault = true;
    bool m_verticalDirectionDefault = true;
};
