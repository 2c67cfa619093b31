/*
 * Replaces an attachment's bytes with those of a file and updates its size and dates to match. The
 * constructor copies the attachment's present values into members, Execute overwrites the size and
 * modification time when it has read a file, and then it writes back the members that differ. The
 * attachment is looked up by topic and index each time, so the index must still name the same
 * attachment when Execute runs. GetSucceeded reports the outcome through m_firstFlag.
 */
#include "CktModifyAttachmentCommand.h"

#include "CktAttachmentCommands.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktPathUtilities.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "SECFileSystem.h"

#include <CoreFoundation/CFString.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktModifyAttachmentCommand, CktCommand)

CktModifyAttachmentCommand::CktModifyAttachmentCommand(CktDocument* document, CktTopic* topic, uint32_t index)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(topic), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_ATTACHMENT"));
    if (CktAttachmentDataProperty* attachment = CktAttachmentCommands::Find(topic, index)) {
        m_fileName = attachment->m_fileName.GetValue();
        m_fileSize = attachment->m_fileSize.GetValue();
        m_modified = attachment->m_fileModified.GetValue();
        m_created = attachment->m_fileCreated.GetValue();
    }
}

CktModifyAttachmentCommand::~CktModifyAttachmentCommand() = default;

bool CktModifyAttachmentCommand::CanExecute()
{
    // Tests the name copied by the constructor; the file at m_filePath is not looked at here.
    return CktPathUtilities::DoesFilenameUseOnlyValidCharacters(m_fileName);
}

bool CktModifyAttachmentCommand::ReadWholeFile(const CString& path, std::string& bytes)
{
    bytes.clear();
    // O_NONBLOCK keeps open from waiting on a pipe that has no writer; fstat on the same
    // descriptor then turns away whatever is no regular file.
    const int fd = ::open(path.GetUTF8().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    while (whole) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // After a read error bytes still holds what came before it, so callers must go by the
        // return value.
        if (got < 0)
            whole = false;
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return whole;
}

void CktModifyAttachmentCommand::Execute()
{
    CktAttachmentDataProperty* attachment = CktAttachmentCommands::Find(m_pTopic, m_index);
    if (attachment == nullptr) {
        m_firstFlag = false;
        return;
    }
    SECFileSystem files;
    // With no file at the path the data stays as it is, and the command still succeeds with the
    // values the constructor copied.
    if (files.FileExists(m_filePath) && !files.DirectoryExists(m_filePath)) {
        std::string bytes;
        // The file is read to its end before SetData is called, so a failed read cannot leave half
        // of the new data behind.
        if (!ReadWholeFile(m_filePath, bytes)) {
            m_firstFlag = false;
            return;
        }
        CktXmlByteArray data;
        data.SetCount(bytes.size());
        if (!bytes.empty())
            std::memcpy(data.GetData(), bytes.data(), bytes.size());
        attachment->SetData(data);
        m_fileSize = static_cast<float>(bytes.size());
        CTime modified;
        if (files.GetFileModifyTime(m_filePath, modified))
            m_modified = CktAttachmentCommands::DocumentDateOfFileDate(modified);
    }
    m_firstFlag = true;
    if (attachment->m_fileSize.GetValue() != m_fileSize)
        attachment->m_fileSize.SetValue(m_fileSize);
    if (attachment->m_fileModified.GetValue() != m_modified)
        attachment->m_fileModified.SetValue(m_modified);
    if (attachment->m_fileCreated.GetValue() != m_created)
        attachment->m_fileCreated.SetValue(m_created);
    if (attachment->m_fileName.GetValue() != m_fileName)
        attachment->m_fileName.SetValue(m_fileName);
}
