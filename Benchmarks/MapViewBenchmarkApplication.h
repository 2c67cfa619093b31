// The application of the map-view benchmarks, started once in a temporary home of its own.
#pragma once

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktVersionInfo.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace MapViewBenchmarkSupport {

// Keeps the process-wide CktApplication running while this object lives. The constructor points
// the environment at a temporary folder, starts the application and then loads its options; the
// destructor shuts it down before deleting the folder.
class Application {
public:
    Application()
    {
        char folder[] = "/tmp/tlmapviewXXXXXX";
        if (mkdtemp(folder) != nullptr)
            m_home = folder;
        // The variables are set before Startup, so that whatever it looks up through them lands in
        // the temporary folder.
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home + "/data").c_str(), 1);
        setenv("LC_ALL", "C", 1);
        CktApplication::Instance()->Startup(CktApplication::kRunModeApplication);
        CktApplication::GetOptions()->InitializeRegistryRoot(CktVersionInfo());
        CktApplication::GetOptions()->Load();
    }
    ~Application()
    {
        CktApplication* application = CktApplication::Instance();
        application->PurgeXml();
        application->Stop(CktApplication::kRunModeApplication);
        application->Shutdown(CktApplication::kRunModeApplication);
        // With an error code, remove_all reports file errors there and does not throw them out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }

private:
    std::string m_home;
};

}  // namespace MapViewBenchmarkSupport
