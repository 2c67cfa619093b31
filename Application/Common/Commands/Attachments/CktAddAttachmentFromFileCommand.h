// Adds files as attachments of the last selected topic. A file becomes an attachment only once
// it was read whole; several files stop at the first that fails, keeping those added before.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>
#include <string>
#include <vector>

class CktAddAttachmentFromFileCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddAttachmentFromFileCommand)
public:
    explicit CktAddAttachmentFromFileCommand(CktDocument* document);
    CktAddAttachmentFromFileCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    ~CktAddAttachmentFromFileCommand() override;

    void SetFilePath(const CString& path) { m_filePath = path; }
    void SetFilePaths(const std::vector<CString>& paths) { m_filePaths = paths; }
    void SetShowErrors(bool show) { m_showErrors = show; }
    bool GetSucceeded() const { return m_firstFlag; }
    uint32_t GetNewIndex() const { return m_newIndex; }

    // False when the topic's attachments are read-only.
    bool CanExecute() override;
    bool CanExecuteIgnoringReadOnly();
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

    // Fails when ten times the total is 4294967295 bytes or more.
    static bool CheckAvailableMemory(double totalBytes);

private:
    void AddOne();
    void ReportFailure();

    bool m_showErrors = false;
    bool m_readOnly = false;
    bool m_checkSize = true;
    CString m_filePath;
    CString m_fileName;
    std::string m_bytes;
    std::vector<CString> m_filePaths;
    uint32_t m_newIndex = 0;
};
