/*
 * Keeps an opened attachment as a copy on disk and carries edits of that copy back into the
 * document. OpenAttachment writes the copy into a private folder, notes its path and modification
 * time in two maps, and passes the path to a hyperlink command. Before the document is stored, an
 * event leads to CheckModifiedAttachments, which compares the times and runs a modify command for
 * a changed copy. The first map is keyed by topic and attachment ids, the second by the path found
 * in the first, so the two must be kept in step.
 */
#include "CktOpenAttachmentManager.h"

#include "CktApplication.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktAttachmentsPermissionsCommand.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktFilePathHyperlink.h"
#include "CktModifyAttachmentCommand.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktPathUtilities.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "SECRegistry.h"

#include <CoreFoundation/CFString.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktOpenAttachmentManager, CObject)

namespace CktOpenAttachmentFiles {

// The modification time in nanoseconds; -1 when the path is no regular file.
int64_t ModificationTime(const CString& path)
{
    struct stat info {};
    // lstat does not follow links, so a link put in place of the copy counts as no regular file
    // and gives -1.
    if (::lstat(path.GetUTF8().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// Writes every byte to a new file; false, with the file removed, on any failure.
bool WriteNewFile(const std::string& path, const unsigned char* bytes, size_t count, bool readOnly)
{
    // O_EXCL makes open fail when anything, a link included, already has this name, so no existing
    // file is overwritten. Mode 0600 keeps the copy to this user.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    // One call to write may take only part of the bytes, so the loop goes on from written; an
    // interrupted call is repeated.
    while (written < count) {
        const ssize_t step = ::write(fd, bytes + written, count - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            break;
        written += static_cast<size_t>(step);
    }
    // Write permission is dropped after the last byte, and a failure to drop it counts as a failed
    // write.
    const bool whole = written == count && (!readOnly || ::fchmod(fd, 0400) == 0);
    if (::close(fd) != 0 || !whole) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// The application's temporary folder, made 0700 when missing; empty when it is not a folder of
// this user's (a link or someone else's folder is never used).
std::string OwnTemporaryRoot()
{
    const std::string root = CktApplication::GetApplicationTemporaryFolder().GetUTF8();
    ::mkdir(root.c_str(), 0700);
    // mkdir may have failed just because the folder exists, so lstat decides; it does not follow
    // links, so a link is not taken for a folder.
    struct stat info {};
    if (::lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return std::string();
    return root;
}

// A file name cut to what a file system takes (255 bytes, less room for the number that makes a
// copy's name unique), keeping a short extension; cut between characters.
CString ShortenedFileName(const CString& name)
{
    constexpr size_t kLongestName = 240;
    constexpr size_t kLongestExtension = 32;
    const std::string whole = name.GetUTF8();
    if (whole.size() <= kLongestName)
        return name;
    const size_t dot = whole.rfind('.');
    // The 32 bytes include the dot. A leading dot starts no extension, and a longer ending is cut
    // like the rest of the name.
    const std::string extension =
        dot != std::string::npos && dot > 0 && whole.size() - dot <= kLongestExtension ? whole.substr(dot) : std::string();
    // A 300-byte name ending in .jpeg leaves 235 bytes for the stem, 240 in all.
    size_t cut = kLongestName - extension.size();
    // UTF-8 continuation bytes have 10 as their top bits; stepping back to a lead byte drops the
    // split character whole.
    while (cut > 0 && (static_cast<unsigned char>(whole[cut]) & 0xC0) == 0x80)
        --cut;
    return CString((whole.substr(0, cut) + extension).c_str());
}

}  // namespace CktOpenAttachmentFiles

CktOpenAttachmentManager::CktOpenAttachmentManager(CktDocument* document) : m_pDocument(document)
{
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktOpenAttachmentManager::OnBeforeStored, kEventBeforeDocumentStored);
}

CktOpenAttachmentManager::~CktOpenAttachmentManager()
{
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktOpenAttachmentManager::OnBeforeStored);
    DeleteTempFiles();
}

CktOpenAttachmentManager* CktOpenAttachmentManager::Get(CktDocument* document)
{
    if (document == nullptr)
        return nullptr;
    if (document->GetOpenAttachmentManager() == nullptr)
        document->SetOpenAttachmentManager(new CktOpenAttachmentManager(document));
    return static_cast<CktOpenAttachmentManager*>(document->GetOpenAttachmentManager());
}

void CktOpenAttachmentManager::OnBeforeStored(CktEvent*, void* context)
{
    static_cast<CktOpenAttachmentManager*>(context)->CheckModifiedAttachments();
}

CString CktOpenAttachmentManager::SafeFileName(const CString& name)
{
    CString normalized = CktPathUtilities::NormalizedPath(name, CktPathUtilities::kKeepTrailingChar);
    CktPathUtilities::StripTrailingSlash(&normalized);
    // In docs/plan.txt the slash is at 4, so Mid(5) leaves plan.txt; without a slash the whole
    // name is used.
    const int slash = normalized.ReverseFind(CString(u"/"));
    const CString last = slash < 0 ? normalized : normalized.Mid(static_cast<unsigned>(slash + 1));
    // Joined to the folder, these would name the folder itself or its parent instead of a file in
    // it.
    if (last.IsEmpty() || last == u"." || last == u"..")
        return CString();
    return CktOpenAttachmentFiles::ShortenedFileName(last);
}

CString CktOpenAttachmentManager::MakeAttachmentKey(CktTopic* topic, uint32_t index)
{
    CktAttachmentGroupProperty* group = topic != nullptr ? topic->FindAttachmentGroupProperty() : nullptr;
    CktAttachmentDataProperty* attachment = group != nullptr ? group->GetAttachment(index) : nullptr;
    if (attachment == nullptr)
        return CString();
    // The key holds the attachment's id and not its index, so it still fits after another
    // attachment is removed and the indexes shift.
    return static_cast<CString>(topic->GetObjectId()) + CString(u"\n") +
           static_cast<CString>(attachment->m_attachmentId.GetValue());
}

CktTopic* CktOpenAttachmentManager::ParseAttachmentKey(const CString& key, int32_t& index) const
{
    index = -1;
    const int lineFeed = key.Find(CString(u"\n"));
    // With a one-character topic id the line feed is at 1 and the attachment id starts at 2; a key
    // that ends at the line feed is turned down.
    if (lineFeed < 0 || lineFeed + 1 >= key.GetLength() || m_pDocument == nullptr)
        return nullptr;
    auto* topic = dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(CktId(key.Left(static_cast<unsigned>(lineFeed)))));
    if (topic == nullptr)
        return nullptr;
    const CString identity = key.Mid(static_cast<unsigned>(lineFeed + 1));
    CktAttachmentGroupProperty* group = topic->FindAttachmentGroupProperty();
    const uint32_t count = group != nullptr ? group->GetAttachmentCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (static_cast<CString>(group->GetAttachment(i)->m_attachmentId.GetValue()).Compare(identity) == 0) {
            index = static_cast<int32_t>(i);
            break;
        }
    }
    // The topic is returned even when none of its attachments has the id; index is then still -1,
    // so callers must test both.
    return topic;
}

CString CktOpenAttachmentManager::GetTempFolder()
{
    // m_tempFolder is set only after mkdtemp succeeds, so a failed attempt is made again at the
    // next call.
    if (m_tempFolder.IsEmpty()) {
        const std::string root = CktOpenAttachmentFiles::OwnTemporaryRoot();
        if (root.empty())
            return CString();
        CString prefix;
        prefix.LoadString(CFSTR("IDS_ATTACHMENT_TEMP_SUBFOLDER"));
        CktPathUtilities::RemoveInvalidCharsFromFolderName(prefix);
        std::string pattern = root + "/" + (prefix.IsEmpty() ? std::string("Attachments") : prefix.GetUTF8()) + "-XXXXXX";
        // mkdtemp writes the unique name into pattern itself, replacing the six X, so pattern
        // holds the real path only after the call.
        if (::mkdtemp(pattern.data()) == nullptr)
            return CString();
        m_tempFolder = CString(pattern.c_str());
    }
    return m_tempFolder;
}

bool CktOpenAttachmentManager::OpenAttachment(CktTopic* topic, uint32_t index)
{
    const CString key = MakeAttachmentKey(topic, index);
    // A non-empty key proves that the topic, its group and the attachment exist, which the
    // untested pointers further down rely on.
    if (key.IsEmpty())
        return false;
    CString path;
    const auto opened = m_openedFiles.find(key);
    // A copy that was deleted meanwhile gives -1 and is written anew under the same key.
    if (opened != m_openedFiles.end() && CktOpenAttachmentFiles::ModificationTime(opened->second) >= 0) {
        path = opened->second;
    } else {
        CktAttachmentDataProperty* attachment = topic->FindAttachmentGroupProperty()->GetAttachment(index);
        const CString name = SafeFileName(attachment->m_fileName.GetValue());
        const CString folder = GetTempFolder();
        if (name.IsEmpty() || folder.IsEmpty())
            return false;
        path = CktPathUtilities::GetUniqueFilename(CktPathUtilities::AppendToPath(folder, name));
        CktAttachmentsPermissionsCommand permissions(m_pDocument, topic);
        const CktXmlByteArray& bytes = attachment->GetData();
        if (!CktOpenAttachmentFiles::WriteNewFile(path.GetUTF8(), bytes.GetData(), bytes.GetCount(), permissions.IsReadOnly()))
            return false;
        // This time is what CheckModifiedAttachments compares with, so it is read after the last
        // write and before another program gets the file.
        m_fileTimes[path] = CktOpenAttachmentFiles::ModificationTime(path);
        m_openedFiles[key] = path;
    }
    std::unique_ptr<CktFilePathHyperlink> link(CktFilePathHyperlink::Create(CString(), path, CString()));
    CktOpenHyperlinkCommand open(m_pDocument, link.get());
    CktCommand::ProcessInDocument(&open);
    return true;
}

void CktOpenAttachmentManager::CloseAttachment(CktTopic* topic, uint32_t index)
{
    const auto opened = m_openedFiles.find(MakeAttachmentKey(topic, index));
    if (opened == m_openedFiles.end())
        return;
    const CString path = opened->second;
    m_openedFiles.erase(opened);
    m_fileTimes.erase(path);
    // A copy that is already gone is no failure; for other errors the whole folder is recorded for
    // later deletion.
    if (::unlink(path.GetUTF8().c_str()) != 0 && errno != ENOENT)
        RegisterFolderForDeletion();
}

CString CktOpenAttachmentManager::GetOpenedFilePath(CktTopic* topic, uint32_t index) const
{
    const auto opened = m_openedFiles.find(MakeAttachmentKey(topic, index));
    return opened != m_openedFiles.end() ? opened->second : CString();
}

bool CktOpenAttachmentManager::IsAttachmentOpened(CktTopic* topic, uint32_t index) const
{
    return !GetOpenedFilePath(topic, index).IsEmpty();
}

bool CktOpenAttachmentManager::HasOpenedAttachments(CktTopic* topic) const
{
    CktAttachmentGroupProperty* group = topic != nullptr ? topic->FindAttachmentGroupProperty() : nullptr;
    if (group == nullptr)
        return false;
    for (uint32_t i = 0; i < group->GetAttachmentCount(); ++i) {
        if (IsAttachmentOpened(topic, i))
            return true;
    }
    return false;
}

bool CktOpenAttachmentManager::HasModifiedAttachments() const
{
    for (const auto& [key, path] : m_openedFiles) {
        const auto known = m_fileTimes.find(path);
        if (CktOpenAttachmentFiles::ModificationTime(path) != (known != m_fileTimes.end() ? known->second : 0))
            return true;
    }
    return false;
}

void CktOpenAttachmentManager::CheckModifiedAttachments()
{
    for (const auto& [key, path] : m_openedFiles) {
        const int64_t now = CktOpenAttachmentFiles::ModificationTime(path);
        if (now == m_fileTimes[path])
            continue;
        int32_t index = -1;
        CktTopic* topic = ParseAttachmentKey(key, index);
        if (topic == nullptr || index < 0)
            continue;
        CktAttachmentsPermissionsCommand permissions(m_pDocument, topic);
        // A deleted copy, with now at -1, has nothing to read back, so its attachment keeps its
        // data.
        if (!permissions.IsReadOnly() && now >= 0) {
            CktModifyAttachmentCommand modify(m_pDocument, topic, static_cast<uint32_t>(index));
            modify.SetFilePath(path);
            CktCommand::ProcessInDocument(&modify);
        }
        // now was taken before the copy was read, so a save by another program during the read
        // gives a different time and is found at the next check.
        m_fileTimes[path] = now;
    }
}

void CktOpenAttachmentManager::DeleteTempFiles()
{
    if (!m_tempFolder.IsEmpty()) {
        std::error_code error;
        // The error_code form reports a failure without throwing, which matters because the
        // destructor comes through here.
        std::filesystem::remove_all(std::filesystem::path(m_tempFolder.GetUTF8()), error);
        if (error) {
            for (const auto& [key, path] : m_openedFiles)
                ::unlink(path.GetUTF8().c_str());
            RegisterFolderForDeletion();
        }
    }
    m_openedFiles.clear();
    m_fileTimes.clear();
}

void CktOpenAttachmentManager::RegisterFolderForDeletion()
{
    if (m_tempFolder.IsEmpty())
        return;
    SECRegistry registry;
    CString recorded;
    registry.GetStringValue(u"ToBeDeletedFiles", recorded);
    // Each entry ends with a line feed: a recorded /a without one gets it first, so that /b does
    // not run on into the same entry.
    if (!recorded.IsEmpty() && recorded.Right(1) != u"\n")
        recorded += u'\n';
    recorded += m_tempFolder + CString(u"\n");
    registry.SetStringValue(u"ToBeDeletedFiles", recorded);
}

void CktOpenAttachmentManager::DeleteLeftoverTempFolders()
{
    CktApplication::Instance()->DeleteTemporaryAttachmentFiles();
}
