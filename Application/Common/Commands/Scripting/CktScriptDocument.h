// A map document as scripts reach it: its central topic, its topics in walk order (floating
// topics, relationship callouts and summary topics included), lookup by unique identifier and the
// code of its kind.
#pragma once

#include "CktScriptingBase.h"

#include <cstdint>
#include <string>
#include <vector>

class CktDataModelObject;
class CktDocument;
class CktRelationship;
class CktTopic;

class CktScriptDocument {
public:
    explicit CktScriptDocument(CktDocument* document) : m_pDocument(document) {}

    // Null when the document has no map or no central topic.
    CktTopic* GetCentralTopic() const;
    std::vector<CktTopic*> GetTopics() const;
    // The topic at a 0-based position of the walk; null for a negative index or one past the end.
    CktTopic* GetTopicAtIndex(int64_t index) const;
    // The topic with that identifier; null with error -1728 when none (or no topic) has it.
    CktTopic* GetTopicWithUniqueId(const std::string& text, CktScriptReply* reply) const;
    // The relationship with that identifier anywhere in the map; null with error -1728 when none
    // (or no relationship) has it.
    CktRelationship* GetRelationshipWithUniqueId(const std::string& text, CktScriptReply* reply) const;
    // The document's descriptive texts by key: "Author", "EmailAddress", "Subject", "Comments",
    // "Category", "Keywords", "ManagerName", "Company" and "UrlBase". No value when the text is
    // empty; false for another key.
    bool GetDescriptionText(const std::string& key, CktScriptValue* value) const;
    // The map is saved with a preview picture.
    bool StoresPreviewImage() const;
    // "TLap", "TLat", "TLas", "TLmp" or "TLrk"; 0 for any other kind.
    uint32_t GetDocumentType() const;
    // Neither a map part nor a style, and the visibility style shows task information.
    bool ShowsTaskInformation() const;

    // The active view's zoom in percent, rounded; 0 without a view.
    int32_t GetZoomLevel() const;
    // "ZmM1" fits the map, "ZmM2" the selection, 10..400 is a percentage; anything else is
    // refused with error 6 and changes nothing.
    bool Zoom(int64_t mode, CktScriptReply* reply);
    // Selects every topic, relationship and boundary of the map in the active view.
    void SelectAll();
    void DeselectAll();
    // The active view's selected topics, boundaries and relationships, in selection order.
    std::vector<CktDataModelObject*> GetSelection() const;
    // Adds the objects to the active view's selection, in order.
    void Select(const std::vector<CktDataModelObject*>& objects);

private:
    CktDocument* m_pDocument;
};
