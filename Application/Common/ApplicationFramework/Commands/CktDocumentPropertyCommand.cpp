/*
 * Copies a document's properties into plain fields at construction and writes the edited ones back
 * in Execute. The constructor calls Read once, so the fields show the document as it was then, and
 * a caller changes them before Execute. Execute compares field and stored value property by
 * property and sets only what differs. The title, the counts, the print and access dates, the file
 * name and the file size are read but not written back. A new modify password takes its own path:
 * SetModifyPassword holds it until Execute passes it to the property that hashes it.
 */
#include "CktDocumentPropertyCommand.h"

#include "CktCategoryProperty.h"
#include "CktCommentsOptionsProperty.h"
#include "CktCompanyProperty.h"
#include "CktCrossPlatformOptionsProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDescriptionProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentPathProperty.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktHostDocument.h"
#include "CktHyperlinkOptionsProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktKeywordsProperty.h"
#include "CktLanguageProperty.h"
#include "CktModifiedProtectedProperty.h"
#include "CktPreviewOptionsProperty.h"
#include "CktStatisticsProperty.h"
#include "CktStoredValue.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"
#include "CktVisibilityStyleProperty.h"

#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFString.h>

#include <sys/stat.h>

#include <memory>
#include <string>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDocumentPropertyCommand, CktCommand)

CktDocumentPropertyCommand::CktDocumentPropertyCommand(CktDocument* document, bool useStoredStatistics)
    : CktCommand(document), CktObjectModelCommand(this), m_useStoredStatistics(useStoredStatistics)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DOCUMENTPROP"));
    // Read branches on m_useStoredStatistics, which the initializer list has set by now.
    Read();
}

CktDocumentPropertyCommand::~CktDocumentPropertyCommand()
{
    m_modifyPassword.Empty();
}

void CktDocumentPropertyCommand::SetModifyPassword(const CString& password)
{
    m_modifyPassword = password;
    // An empty password is a valid request, so the text alone cannot tell whether one was given.
    m_modifyPasswordSet = true;
}

namespace CktDocumentPropertyCommandSupport {

// The file's status, or false when it cannot be read.
bool StatFile(const CString& path, struct stat& status)
{
    return !path.IsEmpty() && ::stat(path.GetUTF8().c_str(), &status) == 0;
}

// "maps/2/Plan" gives "Plan"; a path without a slash comes back whole, and one that ends in a
// slash gives an empty string.
CString LastPart(const CString& path)
{
    const std::string text = path.GetUTF8();
    const size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? path : CString(text.substr(slash + 1).c_str());
}

// Writes the value when it differs from the stored one or none is stored.
template <class TValue, class TField>
void WriteIfDifferent(TValue& value, const TField& field)
{
    // A missing value counts as different from every field, so even false or 0 is stored the first
    // time.
    if (value.IsNull() || !(value.GetValue() == field))
        value.SetValue(field);
}

template <class TValue>
void WriteTextIfDifferent(TValue& value, const CString& field)
{
    // Here a missing value and an empty field count as equal, so a text that was never set stays
    // without a value. Clearing a text that has a value stores the empty string, not null.
    if (value.IsNull() ? !field.IsEmpty() : !(value.GetValue() == field))
        value.SetValue(field);
}

}  // namespace CktDocumentPropertyCommandSupport

void CktDocumentPropertyCommand::Read()
{
    CktDocumentGroupProperty* group = m_pDocument != nullptr ? m_pDocument->GetDocumentGroupProperty() : nullptr;
    // Without a document or its group the fields keep their initial values, such as -1 for the
    // file size.
    if (group == nullptr)
        return;
    using CktDocumentPropertyCommandSupport::StatFile;
    const CString path = m_pDocument->GetPath();
    struct stat status {};
    const bool readable = StatFile(path, status);
    CktDateTimeStampsProperty* stamps = group->GetDateTimeStampsProperty();
    // The modification date comes from the document's own stamps, yet it is taken only when the
    // file can be read.
    if (readable) {
        m_lastModified = CktStoredValue(stamps->m_lastModified);
        // File times count seconds from 1970 and CFAbsoluteTime counts them from 2001, 978307200
        // seconds later. A st_atime of 978307260 thus becomes 60.0, one minute into 2001.
        m_accessed = CTime(static_cast<double>(status.st_atime) - kCFAbsoluteTimeIntervalSince1970);
    }
    m_created = CktStoredValue(stamps->m_created);
    if (stamps->m_created.IsNull() && readable)
        m_created = CTime(static_cast<double>(status.st_ctime) - kCFAbsoluteTimeIntervalSince1970);
    m_printed = CktStoredValue(stamps->m_printed);
    m_fileSize = readable ? static_cast<int32_t>(status.st_size) : -1;
    // Live counting also fetches the title from the central topic. With stored statistics the
    // title is not read and the counts are those last saved in the statistics property.
    if (!m_useStoredStatistics) {
        if (CktTopic* central = m_pDocument->GetCentralTopic()) {
            m_title = central->GetTextProperty()->GetPlainText();
            CktTextProperty::RemoveCarriageReturns(m_title);
        }
        m_topicCount = m_pDocument->GetTopicCount();
        m_wordCount = m_pDocument->GetWordCount();
        m_hyperlinkCount = m_pDocument->GetHyperlinkCount();
    } else {
        CktStatisticsProperty* statistics = group->GetStatisticsProperty();
        m_topicCount = CktStoredValue(statistics->m_numberOfTopics);
        m_wordCount = CktStoredValue(statistics->m_numberOfWords);
        m_hyperlinkCount = CktStoredValue(statistics->m_numberOfHyperlinks);
    }
    m_subject = CktStoredValue(group->GetDescriptionProperty()->m_subject);
    m_comments = CktStoredValue(group->GetDescriptionProperty()->m_comments);
    m_company = CktStoredValue(group->GetCreatorCompanyProperty()->m_name);
    m_manager = CktStoredValue(group->GetManagerProperty()->m_userName);
    m_category = CktStoredValue(group->GetCategoryProperty()->m_name);
    m_keywords = CktStoredValue(group->GetKeywordsProperty()->m_keywords);
    m_modifyProtected = group->GetModifiedProtectedProperty()->IsProtected();
    CktHyperlinkOptionsProperty* links = group->GetHyperlinkOptionsProperty();
    m_hyperlinkBase = CktStoredValue(links->m_baseUrl);
    m_hyperlinksAbsolute = CktStoredValue(links->m_defaultToAbsolute);
    m_includePreview = CktStoredValue(group->GetPreviewOptionsProperty()->m_includeDocumentPreview);
    m_trackChanges = CktStoredValue(group->GetCommentsOptionsProperty()->m_trackChanges);
    m_hideMapVersionNumber = CktStoredValue(group->GetVisibilityStyleProperty()->m_hideMapVersionNumber);
    m_autoSpelling = CktStoredValue(group->GetDocumentSpellingOptionsProperty()->m_autoSpellingEnabled);
    m_saveAlternateImages = CktStoredValue(group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages);
    m_authorName = CktStoredValue(group->GetAuthorProperty()->m_userName);
    m_authorEmail = CktStoredValue(group->GetAuthorProperty()->m_userEmail);
    m_creator = CktStoredValue(group->GetCreatorProperty()->m_userName);
    m_lastModifiedBy = CktStoredValue(group->GetLastModificatorProperty()->m_userName);
    m_lastModifiedByEmail = CktStoredValue(group->GetLastModificatorProperty()->m_userEmail);
    m_majorVersion = CktStoredValue(group->GetVersionProperty()->m_major);
    m_language = group->GetLanguageProperty()->GetLanguageCode();
    // This is the document's present folder, while m_documentPath below is the one stored in the
    // document, so the two can differ.
    m_folder = m_pDocument->GetFolder();
    m_documentPath = CktStoredValue(group->GetDocumentPathProperty()->m_documentPath);
    CktHostDocument* host = m_pDocument->GetHostDocument();
    m_fileName = host != nullptr ? host->GetDisplayName() : CString();
    // The host's display name comes first; the last part of the path stands in when there is no
    // host or its name is empty.
    if (m_fileName.IsEmpty())
        m_fileName = CktDocumentPropertyCommandSupport::LastPart(path);
}

bool CktDocumentPropertyCommand::CanExecute()
{
    return m_pDocument != nullptr && !m_pDocument->IsMapPartDocument();
}

bool CktDocumentPropertyCommand::HasRelativeFileLinks() const
{
    // The collection is created for this call and owned by it. The walk stops at the first
    // relative link, since one is enough to need the folder.
    std::unique_ptr<CktDataModelObjectCollection> topics(
        m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    for (POSITION pos = topics->GetHeadPosition(); pos != nullptr;) {
        auto* topic = static_cast<CktTopic*>(topics->GetNext(pos));
        CktHyperlinkProperty* link = topic->GetHyperlinkProperty();
        if (link == nullptr || link->m_url.IsNull())
            continue;
        const std::string url = link->m_url.GetValue().GetUTF8();
        const size_t colon = url.find(':');
        const bool hasScheme = colon != std::string::npos && colon > 1 && url.find('/') > colon;
        // "notes/plan.txt" counts as relative, "/notes/plan.txt" does not.
        if (!url.empty() && !hasScheme && url[0] != '/')
            return true;
    }
    return false;
}

void CktDocumentPropertyCommand::Execute()
{
    m_result = false;
    // Repeats the test of CanExecute, so running the command without asking first still leaves a
    // map part unchanged.
    if (m_pDocument == nullptr || m_pDocument->IsMapPartDocument())
        return;
    CktDocumentGroupProperty* group = m_pDocument->GetDocumentGroupProperty();
    if (group == nullptr)
        return;
    using CktDocumentPropertyCommandSupport::WriteIfDifferent;
    using CktDocumentPropertyCommandSupport::WriteTextIfDifferent;
    CktDateTimeStampsProperty* stamps = group->GetDateTimeStampsProperty();
    // A time of 0.0 means that no date is given; the stored date then stays as it is. The creation
    // date below follows the same rule.
    if (m_lastModified.GetTime() != 0.0 && CktStoredValue(stamps->m_lastModified).GetTime() != m_lastModified.GetTime())
        stamps->m_lastModified.SetValue(m_lastModified);
    if (m_created.GetTime() != 0.0 && CktStoredValue(stamps->m_created).GetTime() != m_created.GetTime())
        stamps->m_created.SetValue(m_created);
    WriteTextIfDifferent(group->GetDescriptionProperty()->m_subject, m_subject);
    WriteTextIfDifferent(group->GetCreatorCompanyProperty()->m_name, m_company);
    WriteTextIfDifferent(group->GetManagerProperty()->m_userName, m_manager);
    WriteTextIfDifferent(group->GetCategoryProperty()->m_name, m_category);
    WriteTextIfDifferent(group->GetKeywordsProperty()->m_keywords, m_keywords);
    WriteTextIfDifferent(group->GetDescriptionProperty()->m_comments, m_comments);
    if (m_modifyPasswordSet) {
        // Hashed by the property; the typed text is forgotten at once.
        m_result = group->GetModifiedProtectedProperty()->SetPassword(m_modifyPassword);
        // Read again from the property so that IsModifyProtected answers for the new state.
        m_modifyProtected = group->GetModifiedProtectedProperty()->IsProtected();
        m_modifyPassword.Empty();
        // Cleared together with the text; otherwise a second Execute would pass the emptied
        // password on as a new one.
        m_modifyPasswordSet = false;
    }
    CktHyperlinkOptionsProperty* links = group->GetHyperlinkOptionsProperty();
    // An empty base is stored as no value at all, where WriteTextIfDifferent would replace an
    // existing one with an empty string. The null test avoids a needless change when there is
    // none.
    if (m_hyperlinkBase.IsEmpty()) {
        if (!links->m_baseUrl.IsNull())
            links->m_baseUrl.SetNull();
    } else {
        WriteTextIfDifferent(links->m_baseUrl, m_hyperlinkBase);
    }
    WriteIfDifferent(links->m_defaultToAbsolute, m_hyperlinksAbsolute);
    WriteIfDifferent(group->GetPreviewOptionsProperty()->m_includeDocumentPreview, m_includePreview);
    WriteIfDifferent(group->GetCommentsOptionsProperty()->m_trackChanges, m_trackChanges);
    // WriteIfDifferent would store false over a flag without a value and so make an undoable
    // change where nothing differs. The comparison below treats the two as equal.
    CktVisibilityStyleProperty* visibility = group->GetVisibilityStyleProperty();
    // An undone change leaves the flag without a value, which reads as false.
    if (CktStoredValue(visibility->m_hideMapVersionNumber) != m_hideMapVersionNumber)
        visibility->m_hideMapVersionNumber.SetValue(m_hideMapVersionNumber);
    WriteIfDifferent(group->GetDocumentSpellingOptionsProperty()->m_autoSpellingEnabled, m_autoSpelling);
    WriteIfDifferent(group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages, m_saveAlternateImages);
    // One field drives both image flags. Read takes it from m_saveAlternateImages alone, so a
    // chart preview flag that differs is brought into line here.
    WriteIfDifferent(group->GetCrossPlatformOptionsProperty()->m_saveChartPreviewImages, m_saveAlternateImages);
    WriteTextIfDifferent(group->GetAuthorProperty()->m_userName, m_authorName);
    WriteTextIfDifferent(group->GetAuthorProperty()->m_userEmail, m_authorEmail);
    WriteTextIfDifferent(group->GetCreatorProperty()->m_userName, m_creator);
    WriteIfDifferent(group->GetVersionProperty()->m_major, m_majorVersion);
    if (!(group->GetLanguageProperty()->GetLanguageCode() == m_language))
        group->GetLanguageProperty()->SetLanguageCode(m_language);
    // The folder is kept only where relative file links need it to be rebased.
    CktDocumentPathProperty* documentPath = group->GetDocumentPathProperty();
    // While a topic links to "notes/plan.txt" the folder is stored; once the last such link is
    // gone, the next run finds an empty folder and sets the stored path to null.
    const CString folder = HasRelativeFileLinks() ? m_pDocument->GetFolder() : CString();
    if (folder.IsEmpty()) {
        if (!documentPath->m_documentPath.IsNull())
            documentPath->m_documentPath.SetNull();
    } else {
        WriteTextIfDifferent(documentPath->m_documentPath, folder);
    }
    // The field reports what was just decided; a value that a caller put into it is not used.
    m_documentPath = folder;
}
