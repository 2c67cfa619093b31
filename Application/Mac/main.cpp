// ThoughtLoom: runs the start-up steps of the application, loads the options, cleans up and shuts
// down again; the map window comes later.
#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktVersionInfo.h"
#include "FirstRunHandler.h"

#include <CoreFoundation/CFString.h>
#include <Foundation/CktWorker.h>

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
    FirstRunHandler::DoFirstRunTasks();
    application->GetEventPublisher()->Subscribe(nullptr, &ThoughtLoomMain::SaveOptions, kEventApplicationOptionsModified);
    application->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
    application->DeleteTemporaryAttachmentFiles();

    CString message;
    message.Format(CString::StringFromResource(CFSTR("IDS_STARTUP_DONE")), versionInfo.GetProductVersion().GetNativeString());
    std::printf("%s\n", message.GetUTF8().c_str());

    // The setup tasks end before the application does; a task cut short leaves the flag set.
    CktWorker::RunPendingCompletions(60.0);
    application->GetEventPublisher()->Unsubscribe(nullptr, &ThoughtLoomMain::SaveOptions);
    application->PurgeXml();
    application->Stop(CktApplication::kRunModeApplication);
    application->Shutdown(CktApplication::kRunModeApplication);
    return 0;
}
