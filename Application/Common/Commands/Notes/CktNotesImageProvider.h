// Serves the pictures of notes by their "tlnotes" URLs while a topic's notes are converted: the
// topic in process is set for the conversion, and a request
// "tlnotes://<image key>.<notes reference>" answers the bytes of that notes entry of the topic.
// Only the map's own notes entries are served; nothing else is read.
#pragma once

#include <string>
#include <vector>

class CktTopic;

class CktNotesImageProvider {
public:
    // Sets the topic in process for its lifetime (under the lock), and clears it after.
    class Scope {
    public:
        explicit Scope(CktTopic* topic);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static CktTopic* GetTopicInProcess();
    // Whether the URL's scheme is "tlnotes", in any case.
    static bool CanHandle(const std::string& url);
    // The bytes and the MIME type ("image/<type>") of the picture the URL names; for a type the
    // view cannot draw, the entry's alternate rendition as "image/png" when it has one. False
    // when there is no topic in process or the URL is short or names no entry with bytes.
    static bool GenerateData(const std::string& url, std::vector<unsigned char>& bytes, std::string& mimeType);
};
