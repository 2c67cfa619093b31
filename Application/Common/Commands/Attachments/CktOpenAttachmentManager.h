// The temporary files of a document's opened attachments. An attachment opens as a copy in a
// private folder of the document (made with mkdtemp, mode 0700, inside the application's own
// temporary folder) under the last component of its name; the copy's modification time is kept,
// so that a copy edited in another program is read back into the map before the map is saved.
// The folder goes with the document; one that cannot be deleted is recorded for the next start.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <cstdint>
#include <map>

class CktDocument;
class CktEvent;
class CktTopic;

class CktOpenAttachmentManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktOpenAttachmentManager)
public:
    explicit CktOpenAttachmentManager(CktDocument* document);
    ~CktOpenAttachmentManager() override;

    // The document's manager, made on first use and kept by the document; null without one.
    static CktOpenAttachmentManager* Get(CktDocument* document);

    // Writes the attachment's copy unless it exists, then opens the copy; false when nothing
    // was opened.
    bool OpenAttachment(CktTopic* topic, uint32_t index);
    // Forgets the attachment's copy and deletes it.
    void CloseAttachment(CktTopic* topic, uint32_t index);
    CString GetOpenedFilePath(CktTopic* topic, uint32_t index) const;
    bool IsAttachmentOpened(CktTopic* topic, uint32_t index) const;
    bool HasOpenedAttachments(CktTopic* topic) const;
    // A copy changed since it was written or last read back.
    bool HasModifiedAttachments() const;
    // Reads every changed copy back into its attachment, one undo step each; copies of read-only
    // attachments are only noted.
    void CheckModifiedAttachments();
    void DeleteTempFiles();
    const CString& GetTempFolderPath() const { return m_tempFolder; }

    // The start-up clean-up of folders recorded by an earlier run.
    static void DeleteLeftoverTempFolders();
    // The attachment's name as a file name: its last component; empty for "", "." and "..".
    static CString SafeFileName(const CString& name);
    static CString MakeAttachmentKey(CktTopic* topic, uint32_t index);
    // The topic and index of a key; null topic and -1 when either is gone.
    CktTopic* ParseAttachmentKey(const CString& key, int32_t& index) const;

private:
    static void OnBeforeStored(CktEvent* event, void* context);
    // The private folder, made on first use; empty when it cannot be made.
    CString GetTempFolder();
    void RegisterFolderForDeletion();

    CktDocument* m_pDocument;
    CString m_tempFolder;
    // Attachment key to the path of its copy.
    std::map<CString, CString> m_openedFiles;
    // Path of a copy to its modification time in nanoseconds.
    std::map<CString, int64_t> m_fileTimes;
};
