/*
 * Carries a panel number and tells whether the request may run now.
 */
#include "CktShowUICommand.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktShowUICommand, CktCommand)

CktShowUICommand::CktShowUICommand(CktDocument* document, int32_t panel) : CktCommand(document), m_panel(panel)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SHOW_UI"));
}

CktShowUICommand::~CktShowUICommand() = default;

bool CktShowUICommand::CanExecute()
{
    if (m_panel != 3 && m_panel != 11)
        return true;
    // Panel 4 never gets here; panel 3 is refused during the copy, and missing options do not
    // block it.
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options == nullptr || !options->IsInstallUserDataInProgress();
}
