// The first start of a user: the setup archives of the bundle are unpacked into the library
// folder on worker threads, then the library folder names are localized. The stored flag
// "InstallUserDataInProgress" is true from the first task's start until every task has ended.
// All members and state belong to the main thread, except the thread functions.
#pragma once

#include "CString.h"

#include <cstdint>

class FirstRunHandler {
public:
    // What an unpacking did.
    struct ExpandResult {
        bool readable = false;   // the archive was read whole
        uint32_t written = 0;    // files and folders made
        uint32_t refused = 0;    // entries with an absolute name, "..", a link or bad data
    };

    static void DoFirstRunTasks();
    // Starts the unpacking when the templates folder is missing or the flag is stored true.
    static void ExpandSetupFiles();
    static void ExpandArchive(const CString& archive, const CString& destination);
    static void LocalizeLibraryFolderNames();

    // Writes the entries of the zip archive at archivePath under destination, and nowhere else:
    // names are relative, without "." or ".." components, and links are never made or followed
    // inside the destination. Each file is written whole under a temporary name first.
    static ExpandResult ExpandArchiveInto(const CString& archivePath, const CString& destination);

    static void ResetTaskCount();
    static void IncrementTaskCount();
    static void DecrementTaskCount();
    static int32_t GetTaskCount();
    static bool IsLocalizationStarted();

private:
    static void ExpandArchiveThread(const CString& archive, const CString& destination);
    static void LocalizeLibraryFolderNamesThread(const CString& library);
};
