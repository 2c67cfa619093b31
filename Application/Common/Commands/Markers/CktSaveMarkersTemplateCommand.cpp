/*
 * Writes the document's legend to a marker-set file. The constructor settles folder and file name,
 * filling in empty ones, so GetPath gives the target before Execute runs. Execute looks for an
 * existing file, copies the legend into a temporary document with CktCopyMarkersCommand and stores
 * that document. IsSaved reports on the latest run.
 */
#include "CktSaveMarkersTemplateCommand.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAutoDocument.h"
#include "CktCopyMarkersCommand.h"
#include "CktDataModelLibUtilities.h"
#include "CktDocument.h"
#include "CktPathUtilities.h"

#include <CoreFoundation/CFString.h>

#include <sys/stat.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSaveMarkersTemplateCommand, CktCommand)

CktSaveMarkersTemplateCommand::CktSaveMarkersTemplateCommand(CktDocument* document, const CString& folder, const CString& fileName)
    : CktCommand(document), CktObjectModelCommand(this), m_folder(folder), m_fileName(fileName)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKERS_LIST"));
    if (m_folder.IsEmpty() && CktApplication::GetOptions() != nullptr)
        m_folder = CktApplication::GetOptions()->GetTemplatesDirectory();
    if (m_fileName.IsEmpty() && document != nullptr)
        m_fileName = document->GetTitle();
    // Cleaned after the title is filled in, since a title may hold characters that a file name
    // cannot, and before the default name, which steps in when nothing is left.
    m_fileName = MakeSafeFileName(m_fileName);
    if (m_fileName.IsEmpty())
        m_fileName.LoadString(CFSTR("IDS_DEFAULT_MARKERS_TEMPLATE_NAME"));
    const CString extension =
        CString(u".") + CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(kDocumentTypeMarkersSetArchive, false, false);
    // Checked first, so that a name given with its extension does not get it twice.
    if (!CktPathUtilities::HasExtension(m_fileName, extension))
        m_fileName += extension;
}

CktSaveMarkersTemplateCommand::~CktSaveMarkersTemplateCommand() = default;

CString CktSaveMarkersTemplateCommand::MakeSafeFileName(const CString& name)
{
    CString safe;
    for (int index = 0; index < name.GetLength(); ++index) {
        const char16_t unit = name.GetAt(index);
        // Drops control characters and the two separators: "Plans: a/b" becomes "Plans ab".
        if (unit >= 0x20 && unit != 0x7F && unit != u'/' && unit != u':')
            safe += unit;
    }
    // Trimmed before the test for dots, so that ".." with spaces around it is caught too.
    safe.Trim();
    if (safe == u"." || safe == u"..")
        safe.Empty();
    return safe;
}

CString CktSaveMarkersTemplateCommand::GetPath() const
{
    CString folder = m_folder;
    // Works on a copy, because the slash is added in place and this method is const.
    CktPathUtilities::AssureTrailingSlash(&folder);
    return folder + m_fileName;
}

bool CktSaveMarkersTemplateCommand::CanExecute()
{
    return m_pDocument != nullptr && !m_pDocument->IsMapPartDocument();
}

void CktSaveMarkersTemplateCommand::Execute()
{
    m_saved = false;
    if (!CanExecute() || m_folder.IsEmpty())
        return;
    const CString path = GetPath();
    struct stat existing {};
    // A result of 0 means that something stands at the path, be it a file or a folder; it is
    // reported and nothing is written.
    if (!m_overwriteAllowed && ::stat(path.GetUTF8().c_str(), &existing) == 0) {
        CString text;
        text.LoadString(CFSTR("IDS_ERROR_MARKERS_LIST_EXISTS"));
        CktCopyMarkersCommand::ReportError(text + CString(u" ") + path);
        return;
    }
    // The legend goes through a new marker-set document whose own processor records the copy,
    // so this document records nothing.
    CktAutoDocument list(kDocumentTypeMarkersSetArchive, CString());
    CktDocument* temporary = list.GetDocument();
    if (temporary == nullptr)
        return;
    CktCopyMarkersCommand copy(temporary, m_pDocument);
    CktCommand::Process(&copy);
    // Without a finished copy nothing is stored, so no file appears that lacks the legend.
    m_saved = copy.IsCopied() && list.StoreAs(path);
}
