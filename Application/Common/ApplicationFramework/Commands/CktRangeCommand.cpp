#include "CktRangeCommand.h"

#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktRangeCommand, CktCommand)

CktRangeCommand::CktRangeCommand(CktDocument* document, int32_t viewIndex)
    : CktCommand(document), m_viewIndex(viewIndex)
{
    CktView* view = viewIndex == -1 ? document->GetActiveView() : document->GetView(static_cast<uint32_t>(viewIndex));
    CktMap* map = document->GetMap();
    if (view != nullptr && map != nullptr) {
        if (CktMapViewGroupProperty* viewGroup = map->GetViewGroupProperty(view->GetViewIndex(), true))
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
    if (m_ownsRange)
        delete m_pRange;
}
