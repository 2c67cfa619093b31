// The inspector's attachments list: the attachment titles of the selected topic, with buttons
// to add files, remove the selected attachments, open one and save one as a file. Every button
// runs the command the menus run, on the document in front.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
class CktDocument;
class CktTopic;

class OktAttachmentController {
public:
    struct Controls {
        GtkWidget* list = nullptr;
        GtkWidget* add = nullptr;
        GtkWidget* remove = nullptr;
        GtkWidget* open = nullptr;
        GtkWidget* saveAs = nullptr;
    };
    using DocumentResolver = std::function<CktDocument*()>;

    OktAttachmentController(const Controls& controls, DocumentResolver document);
    ~OktAttachmentController();
    OktAttachmentController(const OktAttachmentController&) = delete;
    OktAttachmentController& operator=(const OktAttachmentController&) = delete;

    // The save destination for a suggested name; empty when cancelled. A modal file chooser
    // unless a test sets it.
    static std::string (*s_chooseDestination)(GtkWidget* parent, const std::string& suggested);

    // The titles the list shows; enabled when they are one topic's. The selection is kept while
    // the titles stay the same.
    void SetContent(const std::vector<std::string>& titles, bool enabled);
    const std::vector<std::string>& GetArrangedObjects() const { return m_titles; }
    std::vector<uint32_t> GetSelectionIndexes() const;
    void SetSelectionIndexes(const std::vector<uint32_t>& indexes);
    bool HasSelection() const { return !GetSelectionIndexes().empty(); }
    bool HasMultipleSelection() const { return GetSelectionIndexes().size() > 1; }
    bool CanOpenAttachment() const { return GetSelectionIndexes().size() == 1; }

    // The titles without prefix of the topic's attachments, at most 15.
    static std::vector<std::string> AttachmentTitles(CktDocument* document, CktTopic* topic);

    void InsertAttachment();
    // Each selected attachment, from the last up, as its own undo step.
    void RemoveAttachment();
    void OpenAttachment();
    void AttachmentSaveAs();

private:
    CktTopic* SelectedTopic(CktDocument* document) const;
    void UpdateButtons();

    Controls m_controls;
    DocumentResolver m_document;
    std::vector<std::string> m_titles;
    bool m_enabled = false;
    bool m_filling = false;
};
