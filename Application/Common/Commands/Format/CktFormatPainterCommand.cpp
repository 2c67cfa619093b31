/*
 * Offers the format painter for a single selected object and starts it on whichever view is active
 * when Execute runs.
 */
#include "CktFormatPainterCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktFormatPainterCommand::CktFormatPainterCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_FORMAT"));
}

CktFormatPainterCommand::~CktFormatPainterCommand() = default;

bool CktFormatPainterCommand::CanExecute()
{
    if (m_pDocument == nullptr)
        return false;
    CktSelectionCommand selection(m_pDocument);
    if (selection.IsSelectionEmpty() || selection.HasMultipleSelection() || selection.GetPrimaryObject() == nullptr)
        return false;
    if (!selection.HasFloatingTopic())
        return true;
    // A floating selection without a primary topic still passes, because there is then no topic to
    // test for emptiness.
    CktDataModelObject* primary = selection.GetPrimaryTopic();
    return primary == nullptr || !CktAppDataModelUtilities::IsEmptyFloatingTopic(static_cast<CktTopic*>(primary));
}

void CktFormatPainterCommand::Execute()
{
    // The cast gives null for a missing view and for one that is not a map view, so Execute then
    // does nothing.
    if (auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr))
        controller->StartFormatPainter();
}
