// Carries the properties of a map document between the document and the properties dialog:
// read at construction into plain fields, written back by Execute where they differ. Only the
// hide-map-version-number flag is an undoable change. The modify password is taken as typed,
// stored only as a salted hash and never read back.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktDocumentPropertyCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktDocumentPropertyCommand)
public:
    CktDocumentPropertyCommand(CktDocument* document, bool useStoredStatistics);
    ~CktDocumentPropertyCommand() override;

    // A new modify password (empty: none); written at Execute as a hash, then forgotten.
    void SetModifyPassword(const CString& password);
    // Whether the document is protected against modification.
    bool IsModifyProtected() const { return m_modifyProtected; }
    // Whether the last run changed the document.
    bool GetResult() const { return m_result; }

    // Map documents (not map parts) only.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CTime m_lastModified;
    CTime m_created;
    CTime m_printed;
    CTime m_accessed;
    CString m_title;
    CString m_subject;
    CString m_company;
    CString m_manager;
    CString m_category;
    CString m_keywords;
    CString m_comments;
    CString m_hyperlinkBase;
    bool m_hyperlinksAbsolute = false;
    bool m_includePreview = false;
    bool m_trackChanges = false;
    bool m_hideMapVersionNumber = false;
    bool m_autoSpelling = false;
    bool m_saveAlternateImages = false;
    CString m_authorName;
    CString m_authorEmail;
    CString m_creator;
    CString m_lastModifiedBy;
    CString m_lastModifiedByEmail;
    uint32_t m_topicCount = 0;
    uint32_t m_wordCount = 0;
    uint32_t m_hyperlinkCount = 0;
    uint32_t m_majorVersion = 0;
    CString m_language;
    CString m_folder;
    CString m_documentPath;
    CString m_fileName;
    int32_t m_fileSize = -1;
    bool m_useStoredStatistics;

private:
    void Read();
    // Whether a topic links to a file by a relative path, which the document's folder rebases.
    bool HasRelativeFileLinks() const;

    CString m_modifyPassword;
    bool m_modifyPasswordSet = false;
    bool m_modifyProtected = false;
    bool m_result = false;
};
