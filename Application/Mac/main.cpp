// ThoughtLoom: runs the start-up steps of the application, loads the options, cleans up and shuts
// down again; the map window comes later.
#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktVersionInfo.h"

#include <CoreFoundation/CFString.h>

#include <cstdio>

namespace ThoughtLoomMain {

// The options are saved whenever they change.
void SaveOptions(CktEvent*, void*)
{
    if (CktApplicationOptions* options = CktApplication::GetOptions())
        options->Save();
}

}  // namespace ThoughtLoomMain

int main()
{
    CktApplication* application = CktApplication::Instance();
    if (!application->Startup(CktApplication::kRunModeApplication)) {
        CString message;
        message.Format(CString::StringFromResource(CFSTR("IDS_STARTUP_FAILED")), CFSTR("the XML service did not start"));
        std::fprintf(stderr, "%s\n", message.GetUTF8().c_str());
        return 1;
    }
    CktVersionInfo versionInfo;
    CktApplicationOptions* options = CktApplication::GetOptions();
    options->InitializeRegistryRoot(versionInfo);
    options->Load();
    application->GetEventPublisher()->Subscribe(nullptr, &ThoughtLoomMain::SaveOptions, kEventApplicationOptionsModified);
    application->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
    application->DeleteTemporaryAttachmentFiles();

    CString message;
    message.Format(CString::StringFromResource(CFSTR("IDS_STARTUP_DONE")), versionInfo.GetProductVersion().GetNativeString());
    std::printf("%s\n", message.GetUTF8().c_str());

    application->GetEventPublisher()->Unsubscribe(nullptr, &ThoughtLoomMain::SaveOptions);
    application->PurgeXml();
    application->Stop(CktApplication::kRunModeApplication);
    application->Shutdown(CktApplication::kRunModeApplication);
    return 0;
}
