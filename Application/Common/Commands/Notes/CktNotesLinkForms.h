// The forms of a link in notes: as stored in the XHTML (an a element's href and name) and as the
// notes editor holds it ("tltopic://" + escaped topic-link address + "?name=" + escaped topic
// name, "tlfile://" + file path, any other URL unchanged), and what the editor shows and opens
// for it.
#pragma once

#include <string>

class CktDocument;
class CktHyperlink;

class CktNotesLinkForms {
public:
    // The editor's link of a stored href and name attribute (empty when there is none).
    static std::string ToEditor(const std::string& href, const std::string& name);
    // The stored href and name of an editor link; the name is empty except for topic links.
    static void FromEditor(const std::string& link, std::string& href, std::string& name);

    // The tooltip over a link: the path of a file link, the topic name of a topic link, the
    // unescaped address of a mail link, any other link as it is.
    static std::string Tooltip(const std::string& link);
    // What a click on the link hands to the open-hyperlink command: the quoted, unescaped
    // address of a file or topic link; empty for any other link, which opens as a URL.
    static std::string OpenAddress(const std::string& link);
    // The link a click opens, for the open-hyperlink command, so that a notes link opens under
    // the rules of every other link; null for a text that is no link. The caller owns it.
    static CktHyperlink* CreateHyperlink(CktDocument* document, const std::string& link);

    static bool IsTopicLink(const std::string& link);
    static bool IsFileLink(const std::string& link);
};
