/*
 * Paints in two halves and then acts once on the combined result. Both constructors hand the same
 * source and targets to a format command and a layout command, which Execute runs in that order.
 * Each half records the objects it painted, so both must have run before their lists are merged
 * into one selection and one collection for the growth adjustment.
 */
#include "CktPainterCommand.h"

#include "CktAdjustSubTopicsGrowthCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktPaintFormatCommand.h"
#include "CktPaintLayoutCommand.h"
#include "CktSelectionCommand.h"

#include <CoreFoundation/CFString.h>

#include <unordered_set>

CktPainterCommand::CktPainterCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObjectCollection* targets)
    : CktCommand(document),
      m_format(std::make_unique<CktPaintFormatCommand>(document, source, targets)),
      m_layout(std::make_unique<CktPaintLayoutCommand>(document, source, targets))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_FORMAT"));
}

CktPainterCommand::CktPainterCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObject* target)
    : CktCommand(document),
      m_format(std::make_unique<CktPaintFormatCommand>(document, source, target)),
      m_layout(std::make_unique<CktPaintLayoutCommand>(document, source, target))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_FORMAT"));
}

CktPainterCommand::~CktPainterCommand() = default;

void CktPainterCommand::Execute()
{
    m_format->SetSelectPainted(m_selectPainted);
    m_layout->SetSelectPainted(m_selectPainted);
    // Each half is tested on its own, so a target that accepts only one of them still gets that
    // one. The selection and growth commands below are processed even when neither half ran.
    if (m_format->CanExecute())
        CktCommand::Process(m_format.get());
    if (m_layout->CanExecute())
        CktCommand::Process(m_layout.get());
    CktSelectionCommand selection(m_pDocument);
    if (m_selectPainted)
        selection.ClearSelection();
    CktDataModelObjectCollection painted;
    // An object painted by both halves stands in both lists; the set lets it into the collection
    // once, at its first place.
    std::unordered_set<CktDataModelObject*> seen;
    for (const auto* list : {&m_format->GetPaintedObjects(), &m_layout->GetPaintedObjects()})
        for (CktDataModelObject* object : *list) {
            if (!selection.IsSelected(object))
                selection.AddToSelection(object);
            if (seen.insert(object).second)
                painted.AddTail(object);
        }
    CktCommand::Process(&selection);
    CktAdjustSubTopicsGrowthCommand adjust(m_pDocument, &painted, false, false, false);
    CktCommand::Process(&adjust);
}
