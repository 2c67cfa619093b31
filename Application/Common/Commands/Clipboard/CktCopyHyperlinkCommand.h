// Puts the hyperlink of the active view's primary topic on the clipboard: its URL form, and its
// cached name as text when it has one. The map stays as it is.
#pragma once

#include "CktCommand.h"

class CktClipboard;
class CktTopic;

class CktCopyHyperlinkCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktCopyHyperlinkCommand)
public:
    explicit CktCopyHyperlinkCommand(CktDocument* document);
    ~CktCopyHyperlinkCommand() override;

    // A primary topic with a hyperlink.
    bool CanExecute() override;
    void Execute() override;

    // Copies the topic's link; false when there is none. The cut command shares it.
    static bool CopyLinkOf(CktDocument* document, CktTopic* topic);
    static CktTopic* GetLinkedPrimaryTopic(CktDocument* document);
};
