// Brings a moved or restyled subtree back to growth values its topics may take, and
// re-arranges each adjusted topic's sub-topics.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <cstdint>

// Carries its settings in the command itself, so that they last from one ExecuteOnObject call to
// the next while the base class works through a collection, a single object or neither. The three
// constructor flags go with three working values, a growth, a direction and a vertical direction,
// and each value is paired with its own default flag. Before construction sets them, all values
// are zero and all flags false.
class CktAdjustSubTopicsGrowthCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktAdjustSubTopicsGrowthCommand)
public:
    CktAdjustSubTopicsGrowthCommand(CktDocument* document, CktDataModelObjectCollection* collection, bool reset, bool skipSelf,
                                    bool noRecursion);
    CktAdjustSubTopicsGrowthCommand(CktDocument* document, CktDataModelObject* object, bool reset, bool skipSelf,
                                    bool noRecursion);
    CktAdjustSubTopicsGrowthCommand(CktDocument* document, bool reset, bool skipSelf, bool noRecursion);
    ~CktAdjustSubTopicsGrowthCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;

private:
    void Initialize(bool reset, bool skipSelf, bool noRecursion);
    void Adjust(CktTopic* topic);
    void AdjustDescendants(CktTopic* topic);

    bool m_reset = false;
    bool m_skipSelf = false;
    bool m_noRecursion = false;
    uint32_t m_growth = 0;
    uint32_t m_direction = 0;
    uint32_t m_verticalDirection = 0;
    bool m_growthDefault = false;
    bool m_directionDefault = false;
    bool m_verticalDirectionDefault = false;
};
