// Changes whether a text-label group of the legend is mutually exclusive. The new option starts
// as the group's own; the caller sets it before the command runs.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktTextLabelMarkersSet;

class CktTextLabelMarkerGroupOptionsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktTextLabelMarkerGroupOptionsCommand)
public:
    CktTextLabelMarkerGroupOptionsCommand(CktDocument* document, CktTextLabelMarkersSet* group);
    ~CktTextLabelMarkerGroupOptionsCommand() override;

    void SetMutuallyExclusive(bool exclusive) { m_mutuallyExclusive = exclusive; }

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktTextLabelMarkersSet* m_pGroup;
    bool m_mutuallyExclusive = false;
};
