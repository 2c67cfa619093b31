/*
 * Captures the source's format afresh on each run, applies it to the objects that arrive through
 * ExecuteOnObject and collects those it painted. The selection is then updated by a separate
 * selection command, run once at the end.
 */
#include "CktPaintFormatCommand.h"

#include "CktObjectFormatMover.h"
#include "CktSelectionCommand.h"

#include <CoreFoundation/CFString.h>

CktPaintFormatCommand::CktPaintFormatCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObjectCollection* targets)
    : CktObjectCollectionCommand(document, targets, false, false, false), m_pSource(source)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_FORMAT"));
}

CktPaintFormatCommand::CktPaintFormatCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObject* target)
    : CktObjectCollectionCommand(document, target, false, false, false), m_pSource(source)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_FORMAT"));
}

CktPaintFormatCommand::~CktPaintFormatCommand() = default;

void CktPaintFormatCommand::SelectPainted(CktDocument* document, bool selectPainted, const std::vector<CktDataModelObject*>& painted)
{
    CktSelectionCommand selection(document);
    if (selectPainted)
        selection.ClearSelection();
    // With the old selection kept, an object may already be in it, and the test avoids adding it
    // twice.
    for (CktDataModelObject* object : painted)
        if (!selection.IsSelected(object))
            selection.AddToSelection(object);
    CktCommand::Process(&selection);
}

void CktPaintFormatCommand::Execute()
{
    // The format must exist before the base class runs, since ExecuteOnObject does nothing without
    // it. The list is emptied so that a second run does not select objects from the first.
    m_format = std::make_unique<CktObjectFormatMover>(m_pSource);
    m_painted.clear();
    CktObjectCollectionCommand::Execute();
    SelectPainted(m_pDocument, m_selectPainted, m_painted);
}

void CktPaintFormatCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || object == m_pSource || m_format == nullptr)
        return;
    m_format->ApplyFormat(object);
    m_painted.push_back(object);
}
