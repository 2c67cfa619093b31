/*
 * Loads a marker list from a path and hands its legend to CktCopyMarkersCommand, which does the
 * replacing. The path must pass an extension test before the file is opened, and the opened
 * document must be a marker set. m_firstFlag carries the outcome to IsSucceeded and turns true
 * only after a completed copy.
 */
#include "CktAssignMapMarkersCommand.h"

#include "CktAutoDocument.h"
#include "CktCopyMarkersCommand.h"
#include "CktDataModelLibUtilities.h"
#include "CktDocument.h"
#include "CktPathUtilities.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAssignMapMarkersCommand, CktCommand)

CktAssignMapMarkersCommand::CktAssignMapMarkersCommand(CktDocument* document, const CString& path)
    : CktCommand(document), CktObjectModelCommand(this), m_path(path)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKERS_LIST"));
    m_firstFlag = false;
}

CktAssignMapMarkersCommand::~CktAssignMapMarkersCommand() = default;

bool CktAssignMapMarkersCommand::CanExecute()
{
    return m_pDocument != nullptr && !m_pDocument->IsMapPartDocument();
}

void CktAssignMapMarkersCommand::Execute()
{
    m_firstFlag = false;
    bool listFile = false;
    for (const EktDocumentType type : {kDocumentTypeMarkersSetRaw, kDocumentTypeMarkersSetArchive, kDocumentTypeRaw}) {
        const CString extension = CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(type, false, false);
        // The extension comes without its dot, so one is put in front; an empty path matches none
        // of the types.
        listFile = listFile || (!m_path.IsEmpty() && CktPathUtilities::HasExtension(m_path, CString(u".") + extension));
    }
    // Another kind of file ends here unopened, with m_firstFlag still false.
    if (!listFile)
        return;
    // The file is read like any document, through the checks of the document storage; only a
    // marker set counts.
    CktAutoDocument list(m_path, false, false, false, false, false, nullptr, false);
    CktDocument* source = list.GetDocument();
    if (source != nullptr && source->IsMarkersSetDocument()) {
        CktCopyMarkersCommand copy(m_pDocument, source);
        CktCommand::Process(&copy);
        m_firstFlag = copy.IsCopied();
    }
    // Also reached when the copy itself failed; its own message then comes before this one, which
    // names the path.
    if (!m_firstFlag) {
        CString text;
        text.LoadString(CFSTR("IDS_ERROR_MARKERS_LIST_NOT_READ"));
        CktCopyMarkersCommand::ReportError(text + CString(u" ") + m_path);
    }
}
