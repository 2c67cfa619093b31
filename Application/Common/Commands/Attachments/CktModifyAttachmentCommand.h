// Reads a file whole into an attachment with its size and modification time; one undo step.
// The attachment stays as it was when the file cannot be read.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTopic;

class CktModifyAttachmentCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktModifyAttachmentCommand)
public:
    CktModifyAttachmentCommand(CktDocument* document, CktTopic* topic, uint32_t index);
    ~CktModifyAttachmentCommand() override;

    void SetFilePath(const CString& path) { m_filePath = path; }
    const CString& GetFileName() const { return m_fileName; }
    bool GetSucceeded() const { return m_firstFlag; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // The whole file, or false when it is no regular file or cannot be read to its end.
    static bool ReadWholeFile(const CString& path, std::string& bytes);

private:
    CktTopic* m_pTopic;
    uint32_t m_index;
    CString m_filePath;
    CString m_fileName;
    float m_fileSize = 0;
    CTime m_modified;
    CTime m_created;
};
