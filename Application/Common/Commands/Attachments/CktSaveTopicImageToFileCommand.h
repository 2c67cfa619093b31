// Saves one picture of the primary selected topic to a file: its notes mark, its picture, its
// task marks or one of its icons.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktGraphicsImage;
class CktTopic;

class CktSaveTopicImageToFileCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktSaveTopicImageToFileCommand)
public:
    // Picture kinds: 0 none, 1 the notes mark, 2 the ink of the topic's text, 3 the topic's
    // picture (else its ink sketch), 4 the task priority, 5 the task completion, 6 the icon at
    // the index, 7 the business data picture.
    enum : uint32_t { kNone = 0, kNotes = 1, kInk = 2, kPicture = 3, kPriority = 4, kCompletion = 5, kIcon = 6, kBusinessData = 7 };

    CktSaveTopicImageToFileCommand(CktDocument* document, uint32_t kind, int32_t iconIndex);
    ~CktSaveTopicImageToFileCommand() override;

    void SetPath(const CString& path) { m_path = path; }
    void SetFileType(const CString& type) { m_fileType = type; }
    const CString& GetFileType() const { return m_fileType; }
    bool IsSaved() const { return m_saved; }
    // The picture of the kind; null when the topic has none.
    CktGraphicsImage* GetPicture() const;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktTopic* m_pTopic = nullptr;
    uint32_t m_kind;
    int32_t m_iconIndex;
    CString m_path;
    CString m_fileType;
    bool m_saved = false;
};
