/*
 * Answers the application's requests about open documents from the document controller's list, and
 * hands dialogs and addresses to the classes and desktop services that show them. Documents are
 * passed out as their internal documents, with null for a path that does not open or an index past
 * the end.
 */
#include "CktMacApplication.h"

#include "CktMessageBox.h"
#include "OktDocumentController.h"
#include "OktExceptionDialogController.h"
#include "OktMapDocument.h"

#include <gio/gio.h>

#include <string>

CktDocument* CktMacApplication::OpenDocument(const CString& url)
{
    std::string path = url.GetUTF8();
    if (path.rfind("file://", 0) == 0) {
        GFile* file = g_file_new_for_uri(path.c_str());
        char* local = g_file_get_path(file);
        // GIO answers null for a file without a local path; the empty string then leads to the
        // null answer below.
        path = local != nullptr ? local : "";
        g_free(local);
        g_object_unref(file);
    }
    if (path.empty())
        return nullptr;
    OktMapDocument* document = m_controller->OpenPath(path);
    return document != nullptr ? document->GetInternalDocument() : nullptr;
}

uint32_t CktMacApplication::GetDocumentCount()
{
    return static_cast<uint32_t>(m_controller->GetDocuments().size());
}

CktDocument* CktMacApplication::GetDocument(uint32_t index)
{
    const auto& documents = m_controller->GetDocuments();
    return index < documents.size() ? documents[index]->GetInternalDocument() : nullptr;
}

void CktMacApplication::ShowExceptionDialog(const CString& caption, const CString& description)
{
    OktExceptionDialogController::ShowExceptionDialog(caption, description);
}

int32_t CktMacApplication::MessageBox(const CString& text, uint32_t flags)
{
    return CktMessageBox::Show(text, flags);
}

int32_t CktMacApplication::OpenUrl(const CString& url)
{
    const std::string address = url.GetUTF8();
    if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, nullptr))
        return kOpenUrlSucceeded;
    // Tell "no program for it" from other failures: a scheme without a handler, or a file that
    // is there but that no program opens. A missing file just fails.
    char* scheme = g_uri_parse_scheme(address.c_str());
    // The scheme is null when the text has none, and both branches below are then skipped, which
    // leaves the plain failure.
    const bool isFile = scheme != nullptr && g_ascii_strcasecmp(scheme, "file") == 0;
    bool noApplication = false;
    if (scheme != nullptr && !isFile) {
        GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme);
        noApplication = handler == nullptr;
        if (handler != nullptr)
            g_object_unref(handler);
    } else if (isFile) {
        GFile* file = g_file_new_for_uri(address.c_str());
        if (g_file_query_exists(file, nullptr)) {
            // A handler found here comes with a reference that has to be given back.
            GAppInfo* handler = g_file_query_default_handler(file, nullptr, nullptr);
            noApplication = handler == nullptr;
            if (handler != nullptr)
                g_object_unref(handler);
        }
        g_object_unref(file);
    }
    g_free(scheme);
    return noApplication ? kOpenUrlNoApplication : kOpenUrlFailed;
}
