// Gives a map the style sheet of a style document file (a style archive or a raw style
// document). Failures leave the map's sheet as it was and are reported through the storage
// host; the success flag tells whether a style was read and applied.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CFile;
class CktDataModelReadingWritingContext;
class CktDocumentStorageHost;

class CktAssignStyleCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAssignStyleCommand)
public:
    CktAssignStyleCommand(CktDocument* document, const CString& path);
    ~CktAssignStyleCommand() override;

    // Not for a map part.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    bool IsSucceeded() const { return m_succeeded; }
    // Where failures are reported; without one, a host that shows them to the user.
    void SetReportHost(CktDocumentStorageHost* host) { m_reportHost = host; }

    // The growth direction of the map's structure, or -1 without a map.
    static int32_t GetGrowthDirection(CktDocument* document);

private:
    void ApplyXml();
    void ApplyFile();
    void ReadFromArchive(CFile* file);
    void ReadStyle(CFile* file, CktDataModelReadingWritingContext* readingContext);
    CktDocumentStorageHost* Reporter();

    CString m_path;
    CString m_xml;
    CFile* m_file = nullptr;
    bool m_succeeded = false;
    CktDocumentStorageHost* m_reportHost = nullptr;
    CktDocumentStorageHost* m_ownHost = nullptr;
};
