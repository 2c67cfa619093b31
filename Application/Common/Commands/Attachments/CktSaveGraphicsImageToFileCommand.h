// Writes a picture to a file in a picture type. The file is written beside the target and
// renamed over it, so that a file the user chose to replace is replaced whole or not at all.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktGraphicsImage;

class CktSaveGraphicsImageToFileCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktSaveGraphicsImageToFileCommand)
public:
    // The picture is not owned.
    CktSaveGraphicsImageToFileCommand(CktGraphicsImage* picture, CktDocument* document);
    ~CktSaveGraphicsImageToFileCommand() override;

    void SetPath(const CString& path) { m_path = path; }
    // A type identifier; empty writes the picture's own bytes.
    void SetFileType(const CString& type) { m_fileType = type; }
    bool IsSaved() const { return m_saved; }

    bool CanExecute() override;
    // Throws CFileException when the file cannot be written.
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktGraphicsImage* m_pPicture;
    CString m_path;
    CString m_fileType;
    bool m_saved = false;
};
