// The application's documents: new untitled maps, opening files (a file already open is
// brought to the front, never opened twice), reverting, closing with the save prompt.
#pragma once

#include "OktRecoveredMapController.h"
#include "OktRecoveryStore.h"

#include <memory>
#include <string>
#include <vector>

class CktDocument;
class OktMapDocument;

class OktDocumentController {
public:
    OktDocumentController();
    ~OktDocumentController();
    OktDocumentController(const OktDocumentController&) = delete;
    OktDocumentController& operator=(const OktDocumentController&) = delete;

    // A new untitled map in its window, from the new-document template; null when it could not
    // be made.
    OktMapDocument* NewDocument();
    // A new untitled map in its window, copied from the template; null when it could not be read.
    OktMapDocument* NewDocumentFromTemplate(const std::string& templatePath);
    // The template of new maps: the one the options name; when that file is missing, the
    // program's own copy of the standard template (with a warning when the options named a
    // file). Empty when there is none.
    static std::string NewDocumentTemplatePath(bool warn);
    // The standard template of the user's templates folder.
    static std::string StandardTemplatePath();
    // The warning of a missing template (message, informative text); tests replace it.
    static int (*s_runAlert)(const std::string& message, const std::string& information);
    // The document of the file in its window; null when it could not be opened. A style file
    // ("tlas") opens the standard template as a new untitled map instead.
    OktMapDocument* OpenPath(const std::string& path);
    // Asks for files and opens them.
    void OpenDocument();
    // Does what was chosen for a recovery copy: opens the recovered map (as the map's own file
    // when it has one), or the original with or without the recovered map, or nothing.
    void OpenRecovered(const OktRecoveryStore::Entry& entry, OktRecoveredMapController::Action action);
    // Offers the recovery copies that a program which stopped unexpectedly left behind in the
    // recovered-maps window and does what was chosen; false when there were none.
    bool OfferRecoveredMaps();
    // Replaces the document by its file read again; on failure reports it and keeps the window.
    bool RevertDocument(OktMapDocument* document);
    // Closes the document when it may close (the save prompt, unless not asked for); answers
    // whether it closed.
    bool CloseDocument(OktMapDocument* document, bool ask = true);
    // Closes every document, asking for each edited one; false when the user kept one open.
    bool CloseAll();

    const std::vector<std::unique_ptr<OktMapDocument>>& GetDocuments() const { return m_documents; }
    OktMapDocument* FindDocumentForPath(const std::string& path) const;
    OktMapDocument* FindDocument(CktDocument* document) const;
    // The document whose window is active, else the last opened.
    OktMapDocument* GetCurrentDocument() const;

private:
    static int RunAlert(const std::string& message, const std::string& information);
    void Add(std::unique_ptr<OktMapDocument> document);

    std::vector<std::unique_ptr<OktMapDocument>> m_documents;
};
