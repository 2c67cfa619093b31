/*
 * Turns files on disk into attachments of the last selected topic. Execute checks the summed file
 * sizes, then calls AddOne for the single path or for the listed paths in turn. AddOne reads a
 * file into m_bytes and passes the topic to ExecuteOnObject, which copies the bytes, name, size
 * and dates into a new attachment. m_firstFlag carries the outcome between them: set at the start,
 * cleared by a failure, and read at the end to decide on ReportFailure.
 */
#include "CktAddAttachmentFromFileCommand.h"

#include "CktApplication.h"
#include "CktAttachmentCommands.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktAttachmentsPermissionsCommand.h"
#include "CktHostApplication.h"
#include "CktModifyAttachmentCommand.h"
#include "CktPathUtilities.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "SECFileSystem.h"

#include <CoreFoundation/CFString.h>

#include <cstring>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddAttachmentFromFileCommand, CktObjectCollectionCommand)

CktAddAttachmentFromFileCommand::CktAddAttachmentFromFileCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_ADD_ATTACHMENT_COMMAND_NAME"));
    // The permission is sampled once, through a temporary command, so a later change of the
    // topic's flag is not noticed by this object.
    m_readOnly = CktAttachmentsPermissionsCommand(document, GetLastTopic()).IsReadOnly();
}

CktAddAttachmentFromFileCommand::CktAddAttachmentFromFileCommand(CktDocument* document, CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_ADD_ATTACHMENT_COMMAND_NAME"));
    m_readOnly = CktAttachmentsPermissionsCommand(document, GetLastTopic()).IsReadOnly();
}

CktAddAttachmentFromFileCommand::~CktAddAttachmentFromFileCommand() = default;

bool CktAddAttachmentFromFileCommand::CanExecuteIgnoringReadOnly()
{
    return GetLastTopic() != nullptr && CktObjectCollectionCommand::CanExecute();
}

bool CktAddAttachmentFromFileCommand::CanExecute()
{
    return !m_readOnly && CanExecuteIgnoringReadOnly();
}

bool CktAddAttachmentFromFileCommand::CheckAvailableMemory(double totalBytes)
{
    // 400,000,000 bytes give 4,000,000,000 and pass; 429,496,730 bytes give 4,294,967,300 and
    // fail. The product is formed in double, so it cannot wrap round as a 32-bit integer would.
    return totalBytes * 10.0 < 4294967295.0;
}

void CktAddAttachmentFromFileCommand::ReportFailure()
{
    if (!m_showErrors)
        return;
    CktHostApplication* host = CktApplication::Instance()->GetHostApplication();
    if (host == nullptr)
        return;
    CString text;
    text.LoadString(CFSTR("IDS_ATTACHMENT_CANNOT_INSERT_ATTACHMENT"));
    host->MessageBox(text, CktHostApplication::kMessageBoxWarning);
}

void CktAddAttachmentFromFileCommand::Execute()
{
    m_firstFlag = true;
    SECFileSystem files;
    if (m_checkSize) {
        double total = 0;
        unsigned long long size = 0;
        if (!m_filePath.IsEmpty()) {
            // A file whose size cannot be read adds nothing to the total; AddOne decides later
            // whether it can be used.
            if (files.GetFileSize(m_filePath, size))
                total = static_cast<double>(size);
        } else {
            for (const CString& path : m_filePaths) {
                if (!path.IsEmpty() && files.GetFileSize(path, size))
                    total += static_cast<double>(size);
            }
        }
        if (!CheckAvailableMemory(total)) {
            m_firstFlag = false;
            ReportFailure();
            return;
        }
        // A passed check is not repeated when this object runs again, while a failed one leaves
        // the flag set.
        m_checkSize = false;
    }
    // A single path takes precedence: while m_filePath is set, the list is ignored.
    if (!m_filePath.IsEmpty()) {
        AddOne();
    } else {
        for (const CString& path : m_filePaths) {
            if (path.IsEmpty())
                continue;
            // AddOne and ExecuteOnObject take their file from m_filePath, so the list is fed
            // through it one path at a time.
            m_filePath = path;
            AddOne();
            if (!m_firstFlag)
                break;
        }
        // Emptied so that another run goes through the list again instead of taking the last file
        // as a single path.
        m_filePath.Empty();
    }
    if (!m_firstFlag)
        ReportFailure();
}

void CktAddAttachmentFromFileCommand::AddOne()
{
    m_fileName = CktPathUtilities::FileWithExtensionFromFilename(m_filePath);
    SECFileSystem files;
    CktTopic* topic = GetLastTopic();
    // A missing topic, a folder, an unreadable file and an empty file all count as failures.
    if (topic == nullptr || !files.FileExists(m_filePath) || files.DirectoryExists(m_filePath)
        || !CktModifyAttachmentCommand::ReadWholeFile(m_filePath, m_bytes) || m_bytes.empty()) {
        m_firstFlag = false;
        m_bytes.clear();
        return;
    }
    ExecuteOnObject(topic);
    m_bytes.clear();
}

void CktAddAttachmentFromFileCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    // m_bytes is filled only while AddOne runs, so a call from elsewhere adds no attachment.
    if (topic == nullptr || m_bytes.empty())
        return;
    CktXmlByteArray data;
    data.SetCount(m_bytes.size());
    std::memcpy(data.GetData(), m_bytes.data(), m_bytes.size());
    CktAttachmentGroupProperty* group = topic->GetAttachmentGroupProperty();
    CktAttachmentDataProperty* attachment = group->CreateNewAttachment();
    attachment->SetData(data);
    attachment->m_type.SetValue(kAttachmentTypeFile);
    attachment->m_fileName.SetValue(m_fileName);
    attachment->m_fileSize.SetValue(static_cast<float>(m_bytes.size()));
    SECFileSystem files;
    CTime created;
    CTime modified;
    if (files.GetFileCreateTime(m_filePath, created))
        attachment->m_fileCreated.SetValue(CktAttachmentCommands::DocumentDateOfFileDate(created));
    if (files.GetFileModifyTime(m_filePath, modified))
        attachment->m_fileModified.SetValue(CktAttachmentCommands::DocumentDateOfFileDate(modified));
    // The new attachment is taken to be the last of the group: with three present the index is 2.
    // After several files it is the index of the last one added.
    m_newIndex = group->GetAttachmentCount() - 1;
}
