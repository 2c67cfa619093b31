/*
 * Settles which range a command works on and who frees it: a view's selection looked up through
 * the map, a range handed in, or a new one built around a single object.
 */
#include "CktRangeCommand.h"

#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRangeCommand, CktCommand)

CktRangeCommand::CktRangeCommand(CktDocument* document, int32_t viewIndex)
    : CktCommand(document), m_viewIndex(viewIndex)
{
    // A view in the document sits at its own index.
    const int32_t index = viewIndex == -1 ? document->GetActiveViewIndex() : viewIndex;
    CktMap* map = document->GetMap();
    // The range stays null when the index is negative, the view is invalid, or the map or view
    // group is missing, so users of GetRange must expect null.
    if (index >= 0 && document->IsValidView(static_cast<uint32_t>(index)) && map != nullptr) {
        if (CktMapViewGroupProperty* viewGroup = map->GetViewGroupProperty(static_cast<uint32_t>(index), true))
            m_pRange = viewGroup->GetSelectionProperty()->GetRange();
    }
}

CktRangeCommand::CktRangeCommand(CktDocument* document, CktDataModelRange* range)
    : CktCommand(document), m_viewIndex(-1), m_pRange(range)
{
}

CktRangeCommand::CktRangeCommand(CktDocument* document, CktDataModelObject* object)
    : CktCommand(document), m_viewIndex(-1), m_pRange(new CktDataModelRange(document)), m_ownsRange(true)
{
    m_pRange->AddDataModelObject(object);
}

CktRangeCommand::~CktRangeCommand()
{
    // The flag is set solely where the constructor allocated the range; a borrowed one must
    // outlive this command.
    if (m_ownsRange)
        delete m_pRange;
}
