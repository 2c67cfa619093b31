/*
 * Keeps one copied format for the whole process in a function-local static. Execute replaces it
 * with a mover built from the first selected object. GetCopiedFormat lends it out without giving
 * up ownership, so the pointer is valid only until the next Execute or ClearCopiedFormat.
 */
#include "CktCopyFormatCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktFormatPainterCommand.h"
#include "CktObjectFormatMover.h"
#include "CktSelectionProperty.h"

#include <CoreFoundation/CFString.h>

#include <memory>

namespace CktCopyFormatCommandSupport {

std::unique_ptr<CktObjectFormatMover>& CopiedFormat()
{
    static std::unique_ptr<CktObjectFormatMover> copied;
    return copied;
}

}  // namespace CktCopyFormatCommandSupport

CktCopyFormatCommand::CktCopyFormatCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_FORMAT"));
}

CktCopyFormatCommand::~CktCopyFormatCommand() = default;

CktObjectFormatMover* CktCopyFormatCommand::GetCopiedFormat()
{
    return CktCopyFormatCommandSupport::CopiedFormat().get();
}

void CktCopyFormatCommand::ClearCopiedFormat()
{
    CktCopyFormatCommandSupport::CopiedFormat().reset();
}

bool CktCopyFormatCommand::CanExecute()
{
    return CktFormatPainterCommand(m_pDocument).CanExecute();
}

void CktCopyFormatCommand::Execute()
{
    // Clearing comes first, so a run with no selection property or an empty selection leaves no
    // copied format, not the previous one.
    ClearCopiedFormat();
    CktSelectionProperty* selection = m_pDocument != nullptr ? m_pDocument->GetActiveViewSelectionProperty() : nullptr;
    if (selection == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
    if (objects->GetHeadPosition() != nullptr)
        CktCopyFormatCommandSupport::CopiedFormat() = std::make_unique<CktObjectFormatMover>(objects->GetHead());
}
