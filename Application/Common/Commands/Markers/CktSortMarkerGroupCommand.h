// Sorts one list of the marker legend: the resource markers or the markers of a text-label group
// by name (without regard to case), the priority or percentage markers by value. Markers of equal
// name or value keep their order. The markers move in place, none leaving the legend: the undo
// entry keeps the former order, not copies of the markers, and the views hear that the legend
// changed.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktTaskPercentageMarkerCollection;
class CktTaskPriorityMarkerCollection;
class CktTaskResourceMarkerCollection;
class CktTextLabelMarkerCollection;

class CktSortMarkerGroupCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktSortMarkerGroupCommand)
public:
    CktSortMarkerGroupCommand(CktDocument* document, CktTaskResourceMarkerCollection* markers);
    CktSortMarkerGroupCommand(CktDocument* document, CktTextLabelMarkerCollection* markers);
    CktSortMarkerGroupCommand(CktDocument* document, CktTaskPriorityMarkerCollection* markers);
    CktSortMarkerGroupCommand(CktDocument* document, CktTaskPercentageMarkerCollection* markers);
    ~CktSortMarkerGroupCommand() override;

    void SetAscending(bool ascending) { m_ascending = ascending; }
    bool IsSucceeded() const { return m_firstFlag; }

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktTaskResourceMarkerCollection* m_pResources = nullptr;
    CktTextLabelMarkerCollection* m_pTextLabels = nullptr;
    CktTaskPriorityMarkerCollection* m_pPriorities = nullptr;
    CktTaskPercentageMarkerCollection* m_pPercentages = nullptr;
    bool m_ascending = true;
};
