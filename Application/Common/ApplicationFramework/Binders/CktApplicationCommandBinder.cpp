/*
 * Opens web pages for menu actions and enables the matching menu items. Each open action takes its
 * link text from the string resources and hands it to the host application; without a host the
 * action ends quietly. The two fixed pages are used as loaded, while the update link is a format
 * completed with the bundle's product identifier.
 */
#include "CktApplicationCommandBinder.h"

#include "CCmdUI.h"
#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktHostApplication.h"
#include "CktVersionInfo.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktApplicationCommandBinder, CktCommandBinder)

CktApplicationCommandBinder::CktApplicationCommandBinder(CktApplication* application) : m_pApplication(application)
{
}

CktApplicationCommandBinder::~CktApplicationCommandBinder() = default;

CktCommandProcessor* CktApplicationCommandBinder::GetCommandProcessor()
{
    return m_pApplication->GetCommandProcessor();
}

void CktApplicationCommandBinder::OpenLinkOfKey(const char16_t* key)
{
    CString link;
    link.LoadString(CString(key).GetNativeString());
    if (CktHostApplication* host = m_pApplication->GetHostApplication())
        host->OpenUrl(link);
}

void CktApplicationCommandBinder::OnOpenHomePage()
{
    OpenLinkOfKey(u"IDS_CORVANE_LINK");
}

void CktApplicationCommandBinder::OnOpenSupportPage()
{
    OpenLinkOfKey(u"IDS_TECHNICAL_SUPPORT_PAGE");
}

void CktApplicationCommandBinder::OnCheckForUpdates()
{
    CString identifier;
    if (!CktVersionInfo::GetInfoValue(CString(u"CorvaneProductIdentifier"), identifier))
        return;
    CString link;
    // The resource text is the format itself, so each translation must keep one placeholder that
    // fits the native string passed here.
    link.Format(CString::StringFromResource(CFSTR("IDS_CHECK_UPDATES_LINK")), identifier.GetNativeString());
    if (CktHostApplication* host = m_pApplication->GetHostApplication())
        host->OpenUrl(link);
}

void CktApplicationCommandBinder::OnUpdateAlwaysEnabled(CCmdUI* commandUi)
{
    commandUi->Enable(true);
}

void CktApplicationCommandBinder::OnUpdateCheckForUpdates(CCmdUI* commandUi)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // The null test comes first, so missing options disable the item.
    commandUi->Enable(options != nullptr && options->CanUserUpdate());
}
