// Follows a hyperlink: a web or mail address and a file go to the desktop's default handler
// (through the host application, never a shell); a link to a topic selects it, opening its map
// first when it lies in another one. Files that could run are opened only after a warning.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktBookmarkHyperlink;
class CktFilePathHyperlink;
class CktHyperlink;
class CktTopic;
class CktURLHyperlink;

class CktOpenHyperlinkCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktOpenHyperlinkCommand)
public:
    // The link of the active view's primary topic; none without one.
    explicit CktOpenHyperlinkCommand(CktDocument* document);
    // The link stays the caller's.
    CktOpenHyperlinkCommand(CktDocument* document, CktHyperlink* hyperlink);
    // A link made from a typed or stored address; none for an empty text.
    CktOpenHyperlinkCommand(CktDocument* document, const CString& address);
    ~CktOpenHyperlinkCommand() override;

    bool CanExecute() override { return m_pHyperlink != nullptr; }
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CktHyperlink* GetHyperlink() const { return m_pHyperlink; }
    CktTopic* GetTopic() const { return m_pTopic; }

    // What the kinds call back from their Open.
    void OpenURL(CktURLHyperlink* link);
    void OpenFile(CktFilePathHyperlink* link);
    void OpenTopic(CktBookmarkHyperlink* link);

    // Hands an absolute path to the default handler, after the warning for a file that could
    // run; false when nothing was opened.
    static bool OpenPath(const CString& path);

private:
    static bool OpenAddress(const CString& url);

    CktTopic* m_pTopic = nullptr;
    CktHyperlink* m_pHyperlink = nullptr;
    bool m_ownsHyperlink = false;
};
