#include "OktCommandExceptionReporter.h"

#include "CFileException.h"
#include "CMemoryException.h"
#include "CString.h"
#include "CktNewOpenCommandDocumentStorageHost.h"
#include "OktExceptionDialogController.h"

#include <CoreFoundation/CFString.h>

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
