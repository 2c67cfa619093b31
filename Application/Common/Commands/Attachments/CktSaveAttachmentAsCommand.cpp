/*
 * Copies the bytes of one attachment into a temporary file and moves that file to the destination
 * path. The path must be set before the command can run. Failures are not thrown; they show only
 * in GetSucceeded, which turns true after the rename.
 */
#include "CktSaveAttachmentAsCommand.h"

#include "CktAttachmentCommands.h"
#include "CktAttachmentDataProperty.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"

#include <CoreFoundation/CFString.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSaveAttachmentAsCommand, CktCommand)

CktSaveAttachmentAsCommand::CktSaveAttachmentAsCommand(CktDocument* document, CktTopic* topic, uint32_t index)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(topic), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SAVE_ATTACHMENT_AS"));
}

CktSaveAttachmentAsCommand::~CktSaveAttachmentAsCommand() = default;

bool CktSaveAttachmentAsCommand::CanExecute()
{
    return CktAttachmentCommands::Find(m_pTopic, m_index) != nullptr && !m_destination.IsEmpty();
}

void CktSaveAttachmentAsCommand::Execute()
{
    m_firstFlag = false;
    CktAttachmentDataProperty* attachment = CktAttachmentCommands::Find(m_pTopic, m_index);
    if (attachment == nullptr || m_destination.IsEmpty())
        return;
    const CktXmlByteArray& bytes = attachment->GetData();
    const std::string target = m_destination.GetUTF8();
    // The temporary file shares the target's folder because rename works only within one file
    // system. mkstemp fills in the six X characters in place, so the string then holds the real
    // name.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return;
    size_t written = 0;
    const size_t count = bytes.GetCount();
    while (written < count) {
        const ssize_t step = ::write(fd, bytes.GetData() + written, count - written);
        // An interrupted write is tried again, and a short one just advances: 60 of 100 bytes
        // taken leaves 40 for the next round.
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            break;
        written += static_cast<size_t>(step);
    }
    // The file gets the usual mode of a new file, never the execute bits.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkstemp creates the file with mode 0600, so the mode is widened here: a mask of 022 gives
    // 0644. fsync comes before the rename, so that the target name is not moved to data still
    // waiting to be written.
    const bool whole = written == count && ::fchmod(fd, 0666 & ~mask) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !whole || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return;
    }
    m_firstFlag = true;
}
