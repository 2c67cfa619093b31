// Applies a rubber band to the selection of the active map view: without the add flag the band
// toggles the previous selection, with it the band's objects join it.
#pragma once

#include "CktCommand.h"
#include "CktFloatRect.h"

class CktDataModelObjectCollection;

class CktRubberBandSelectionCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRubberBandSelectionCommand)
public:
    // The previous selection stays the caller's.
    CktRubberBandSelectionCommand(CktDocument* document, const CktDataModelObjectCollection* previous, const CktFloatRect& rect, bool add);
    ~CktRubberBandSelectionCommand() override;

    void Execute() override;

private:
    const CktDataModelObjectCollection* m_pPrevious;
    CktFloatRect m_rect;
    bool m_add;
};
