/*
 * Recomputes the selection of the active map view from the objects inside a rectangle and an
 * earlier selection handed in by the caller. Execute puts both into sets, adds what is missing,
 * then removes what must not stay. Because it compares with the earlier selection and not just the
 * current one, an object left over from a run with another rectangle is removed again.
 */
#include "CktRubberBandSelectionCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <set>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRubberBandSelectionCommand, CktCommand)

namespace {

// A null collection gives an empty set, so a missing previous selection counts as nothing
// selected.
std::set<CktDataModelObject*> RubberBandMembers(const CktDataModelObjectCollection* objects)
{
    std::set<CktDataModelObject*> members;
    if (objects != nullptr) {
        for (POSITION position = objects->GetHeadPosition(); position != nullptr;)
            members.insert(objects->GetNext(position));
    }
    return members;
}

} // namespace

// Only the pointer to the previous selection is kept, so that collection must still exist when
// Execute runs; the rectangle is copied.
CktRubberBandSelectionCommand::CktRubberBandSelectionCommand(CktDocument* document, const CktDataModelObjectCollection* previous,
                                                             const CktFloatRect& rect, bool add)
    : CktCommand(document), m_pPrevious(previous), m_rect(rect), m_add(add)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SELECT"));
}

CktRubberBandSelectionCommand::~CktRubberBandSelectionCommand() = default;

void CktRubberBandSelectionCommand::Execute()
{
    auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr;
    if (controller == nullptr || controller->GetMapViewGroupProperty() == nullptr)
        return;
    CktDataModelObjectCollection inRect;
    controller->GetObjectsInRect(m_rect, &inRect);
    const std::set<CktDataModelObject*> band = RubberBandMembers(&inRect);
    const std::set<CktDataModelObject*> previous = RubberBandMembers(m_pPrevious);
    CktSelectionProperty* selection = controller->GetMapViewGroupProperty()->GetSelectionProperty();
    for (POSITION position = inRect.GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = inRect.GetNext(position);
        if (previous.count(object) == 0 && !selection->HasDataModelObject(object))
            selection->AddDataModelObject(object);
    }
    if (m_pPrevious != nullptr) {
        for (POSITION position = m_pPrevious->GetHeadPosition(); position != nullptr;) {
            CktDataModelObject* object = m_pPrevious->GetNext(position);
            if (band.count(object) == 0 && !selection->HasDataModelObject(object))
                selection->AddDataModelObject(object);
        }
    }
    // The removal pass walks a separate collection owned here, so the selection can shrink during
    // the loop.
    std::unique_ptr<CktDataModelObjectCollection> selected(selection->CreateDataModelObjectCollection());
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = selected->GetNext(position);
        const bool inBand = band.count(object) != 0;
        const bool wasSelected = previous.count(object) != 0;
        // With A and B selected before and B and C in the band, C has been added above; B is now
        // removed without the add flag, leaving A and C, and kept with it.
        if ((!inBand && !wasSelected) || (inBand && wasSelected && !m_add))
            selection->RemoveDataModelObject(object);
    }
}
