/*
 * Builds the prompt's message from the map's name, gives the modal dialog a callback that tests
 * typed text through the PasswordDialog, and turns the outcome into 1 or 0.
 */
#include "CktMacPasswordPrompt.h"

#include "OktRecoveryStore.h"
#include "PasswordDialog.h"

#include <AppKit/TlPasswordDialog.h>
#include <CoreFoundation/CFString.h>

int CktMacPasswordPrompt::Run(PasswordDialog& dialog, CString& password, bool& remember)
{
    CString message;
    // A recovered map is named as the user knows it, not by its copy.
    const CString name(OktRecoveryStore::MapNameOfCopy(dialog.GetPath().GetUTF8()).c_str());
    message.Format(CString::StringFromResource(CFSTR("IDS_PASSWORD_PROMPT")), name.GetNativeString());
    // Typed text stays in a local until it is accepted, so a cancelled prompt leaves the caller's
    // password as it was.
    std::string typed;
    const bool accepted = TlPasswordDialog::Run(
        nullptr, message.GetUTF8(), CString::StringFromResource(CFSTR("IDS_PASSWORD_REMEMBER")).GetUTF8(),
        CString::StringFromResource(CFSTR("IDS_PASSWORD_NO_CORRECT_PASSWORD_MSG")).GetUTF8(),
        [&dialog](const std::string& text) { return dialog.TestPassword(CString(text.c_str())); }, typed, remember);
    if (!accepted)
        return 0;
    password = CString(typed.c_str());
    return 1;
}
