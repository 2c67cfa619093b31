#include "OktCommandExceptionReporter.h"

#include "CFileException.h"
#include "CMemoryException.h"
#include "CString.h"
#include "CktNewOpenCommandDocumentStorageHost.h"
#include "OktExceptionDialogController.h"

#include <AppKit/TlExceptionGuard.h>
#include <AppKit/TlTimer.h>
#include <CoreFoundation/CFString.h>

#include <cstdio>
#include <exception>

bool OktCommandExceptionReporter::Guard(const std::function<void()>& action)
{
    try {
        action();
    } catch (CException* exception) {
        Report(exception);
        exception->Delete();
        return false;
    }
    return true;
}

void OktCommandExceptionReporter::Report(CException* exception)
{
    if (exception != nullptr && exception->IsKindOf(&CFileException::classCFileException)) {
        auto* file = static_cast<CFileException*>(exception);
        // The words of a file error of a document.
        CktNewOpenCommandDocumentStorageHost host(true, false, CString(), false);
        host.ReportFileError(file->m_fileName, file);
        return;
    }
    const bool memory = exception != nullptr && exception->IsKindOf(&CMemoryException::classCMemoryException);
    OktExceptionDialogController::ShowExceptionDialog(
        CString::StringFromResource(CFSTR("IDS_STORAGE_ERROR")),
        CString::StringFromResource(memory ? CFSTR("IDS_FILE_ERROR_REASON_MEMORY") : CFSTR("IDS_STORAGE_ERROR_UNKNOWN")));
}

void OktCommandExceptionReporter::InstallForMainLoop()
{
    TlExceptionGuard::SetReporter([](const char* where, std::exception_ptr caught) {
        CException* foundation = nullptr;
        const char* what = "an exception";
        try {
            std::rethrow_exception(caught);
        } catch (CException* exception) {
            foundation = exception;
        } catch (const std::exception& exception) {
            what = exception.what();
        } catch (...) {
        }
        std::fprintf(stderr, "ThoughtLoom: %s stopped: %s\n", where, foundation != nullptr ? "a foundation exception" : what);
        // One dialog at a time: a drawing that fails again while the dialog is up is only
        // written down.
        static bool telling = false;
        if (telling) {
            if (foundation != nullptr)
                foundation->Delete();
            return;
        }
        telling = true;
        // Not from inside the callback that failed (it may be a drawing or a click): the
        // dialog's own loop runs once that callback has returned.
        TlTimer::Schedule(0, [foundation] {
            if (foundation != nullptr) {
                Report(foundation);
                foundation->Delete();
            } else {
                OktExceptionDialogController::ShowExceptionDialog(CString::StringFromResource(CFSTR("IDS_ACTION_STOPPED")),
                                                                  CString::StringFromResource(CFSTR("IDS_ACTION_STOPPED_DESCRIPTION")));
            }
            telling = false;
        });
    });
}
