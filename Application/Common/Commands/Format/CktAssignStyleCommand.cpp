/*
 * Replaces the style group of a document's map with one read from XML text or from a file. Execute
 * picks ApplyXml when m_xml has text and ApplyFile otherwise; ApplyFile sends an archive through
 * ReadFromArchive, and both file kinds end in ReadStyle, which parses, verifies and hands over the
 * style. m_succeeded carries the outcome, and Reporter supplies the host that receives errors.
 * Afterwards Execute runs the structure growth command if the new style changed the growth
 * direction.
 */
#include "CktAssignStyleCommand.h"

#include "CFile.h"
#include "CktApplyStructureGrowthCommand.h"
#include "CktDataModelLibUtilities.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktDataModelVerificationException.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktNewOpenCommandDocumentStorageHost.h"
#include "CktStructureProperty.h"
#include "CktStyle.h"
#include "CktStyleGroupProperty.h"
#include "CktStyleSheetUndo.h"
#include "CktTemplatePackage.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlNodeOwner.h"
#include "CktZipArchive.h"
#include "CktZipException.h"
#include "CktZipFile.h"
#include "TlXmlConstants.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAssignStyleCommand, CktCommand)

CktAssignStyleCommand::CktAssignStyleCommand(CktDocument* document, const CString& path)
    : CktCommand(document), CktObjectModelCommand(this), m_path(path)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ASSIGN_STYLE"));
}

CktAssignStyleCommand::~CktAssignStyleCommand()
{
    // Only the host made by Reporter is deleted here; one given through SetReportHost stays with
    // its caller.
    delete dynamic_cast<CktNewOpenCommandDocumentStorageHost*>(m_ownHost);
}

bool CktAssignStyleCommand::CanExecute()
{
    return m_pDocument != nullptr && !m_pDocument->IsMapPartDocument();
}

int32_t CktAssignStyleCommand::GetGrowthDirection(CktDocument* document)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    if (style == nullptr)
        return -1;
    return static_cast<int32_t>(style->GetStructureProperty()->m_structureGrowthDirection.GetValue());
}

void CktAssignStyleCommand::Execute()
{
    // Read before the style is replaced, because the old direction is gone from the map
    // afterwards.
    const int32_t growth = GetGrowthDirection(m_pDocument);
    {
        // The inner block ends this object's lifetime before the directions are compared, so the
        // growth command runs outside it.
        const CktStyleSheetUndo undo(m_pDocument);
        if (!m_xml.IsEmpty())
            ApplyXml();
        else
            ApplyFile();
    }
    if (GetGrowthDirection(m_pDocument) != growth) {
        CktApplyStructureGrowthCommand structure(m_pDocument);
        CktCommand::ProcessInDocument(&structure);
    }
}

CktDocumentStorageHost* CktAssignStyleCommand::Reporter()
{
    // The caller's host wins. Otherwise one is created on the first error and kept for later ones.
    if (m_reportHost != nullptr)
        return m_reportHost;
    if (m_ownHost == nullptr)
        m_ownHost = new CktNewOpenCommandDocumentStorageHost(true, false, CString(), false);
    return m_ownHost;
}

void CktAssignStyleCommand::ApplyXml()
{
    try {
        CktXmlNodeOwner<CktXmlElement> root(
            CktXmlElement::ReadFromXmlString(m_pDocument->GetContext(), m_xml, SchemaValidationFullChecking, nullptr));
        auto* group = dynamic_cast<CktStyleGroupProperty*>(root.get());
        m_succeeded = group != nullptr;
        // The document receives the group through release, so root no longer owns it. An element
        // of another type stays with root.
        if (group != nullptr)
            m_pDocument->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(root.release()));
    } catch (...) {
        m_succeeded = false;
    }
}

void CktAssignStyleCommand::ApplyFile()
{
    CFile* file = m_file;
    std::unique_ptr<CFile> opened;
    // A file in m_file is used as it is. Otherwise the path is opened here, and the unique_ptr
    // frees the file object on every way out.
    if (file == nullptr) {
        if (m_path.IsEmpty() || !CktTemplatePackage::HasStyleDocumentExtension(m_path))
            return;
        opened = std::make_unique<CFile>();
        m_succeeded = opened->Open(m_path.GetUTF16Ptr(), CFile::modeRead | CFile::shareDenyNone);
        if (!m_succeeded)
            return;
        file = opened.get();
    }
    // Provisional only: the branches below and ReadStyle settle the final value.
    m_succeeded = true;
    // The type comes from the file name, even when m_file supplies the data.
    const EktDocumentType type = CktDataModelLibUtilities::GetDocumentTypeFromFileName(m_path);
    if (type == kDocumentTypeStyleArchive) {
        ReadFromArchive(file);
    } else if (type == kDocumentTypeStyleRaw) {
        // A raw document has no archive behind it, so the context gets null where ReadFromArchive
        // passes its archive.
        CktDataModelReadingWritingContext readingContext(nullptr, nullptr);
        ReadStyle(file, &readingContext);
    } else {
        // A file that holds no style applies nothing and says so.
        m_succeeded = false;
        Reporter()->ReportStorageError(m_path, CktDocumentStorageHost::kStorageErrorRootNotSupported, 0);
    }
    // Only a file opened here is closed here; one supplied in m_file stays open.
    if (opened != nullptr)
        opened->Close();
}

void CktAssignStyleCommand::ReadFromArchive(CFile* file)
{
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    try {
        archive.Load(file);
    } catch (const CktZipException& e) {
        Reporter()->ReportZipError(m_path, e);
    }
    // Document.xml is tried first, then the name "Document." followed by the extension of a raw
    // style document.
    CktZipFile* entry = archive.FindFile(CString(u"Document.xml"));
    if (entry == nullptr) {
        const CString raw = CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(kDocumentTypeStyleRaw, false, false);
        entry = archive.FindFile(CString(u"Document.") + raw);
    }
    if (entry == nullptr || entry->IsClosed()) {
        m_succeeded = false;
        Reporter()->ReportStorageError(m_path, CktDocumentStorageHost::kStorageErrorInnerDocumentNotFound, 0);
        return;
    }
    CktDataModelReadingWritingContext readingContext(&archive, nullptr);
    ReadStyle(entry, &readingContext);
    entry->Close();
}

void CktAssignStyleCommand::ReadStyle(CFile* file, CktDataModelReadingWritingContext* readingContext)
{
    // Stays false until the style has been parsed and verified.
    m_succeeded = false;
    CktXmlNodeOwner<CktXmlElement> root;
    try {
        // Parsing starts at the beginning, wherever a supplied file was left positioned.
        file->SeekToBegin();
        root.reset(CktXmlElement::ReadFromFile(m_pDocument->GetContext(), file, CString(XmlAutoEncoding),
                                               SchemaValidationFullChecking, readingContext));
        auto* style = dynamic_cast<CktStyle*>(root.get());
        // The cast gives null both for a missing root and for a root of another class. The message
        // names the expected class and the found one, which is empty when there is no root. The
        // exception is caught below, so this is reported like other XML errors.
        if (style == nullptr) {
            CString format;
            format.LoadString(CFSTR("IDS_XML_ERROR_FORMAT"));
            const std::string expected = CString(CktStyle::classCktStyle.m_className).GetUTF8();
            const std::string found = root != nullptr ? CString(root->GetRuntimeClass()->m_className).GetUTF8() : std::string();
            CString message;
            message.Format(format, expected.c_str(), found.c_str());
            throw CktXmlException(message);
        }
        // Verification comes before the hand-over, so a style that fails it throws while the map
        // still has its old sheet.
        style->Verify(kDataModelVerificationClipRead);
        // Set before the hand-over, which is why each handler below clears the flag again.
        m_succeeded = true;
        m_pDocument->SetStyleGroupProperty(style->DetachStyleGroupProperty());
    } catch (const CktXmlException& e) {
        m_succeeded = false;
        Reporter()->ReportXmlError(m_path, e);
    } catch (const CktZipException& e) {
        m_succeeded = false;
        Reporter()->ReportZipError(m_path, e);
    } catch (const CktDataModelVerificationException&) {
        m_succeeded = false;
        Reporter()->ReportDataModelError(m_path, CString());
    }
}
