// The base of the scripting objects: a thin wrapper of one document object that it never owns.
// A wrapper made before its document object exists keeps the properties set on it and applies
// them, in order, when it receives the object; every change runs as one command.
#pragma once

#include "CktScriptingBase.h"

#include <string>
#include <utility>
#include <vector>

class CktDataModelObject;
class CktDocument;

// The elements of a model collection in order.
template <class TCollection>
auto CktScriptList(TCollection* collection)
{
    std::vector<decltype(collection->GetHead())> list;
    if (collection != nullptr) {
        for (auto position = collection->GetHeadPosition(); position != nullptr;) {
            list.push_back(collection->GetNext(position));
        }
    }
    return list;
}

// A property record: keys and values in the order they are applied.
using CktScriptRecord = std::vector<std::pair<std::string, CktScriptValue>>;

class CktScriptObject {
public:
    virtual ~CktScriptObject();

    // The wrapped object; null while the wrapper is not in a map or after it deleted the object.
    virtual CktDataModelObject* GetModelObject() const = 0;
    bool IsInMap() const { return GetModelObject() != nullptr; }
    // The document whose object tree holds the wrapped object, or null.
    CktDocument* GetDocument() const;
    // The unique identifier text of the wrapped object; empty without one.
    std::string GetUniqueId() const;
    // The other is this wrapper, or a wrapper of the same kind over the same object.
    bool IsScriptingEqualTo(const CktScriptObject& other) const;
    // The kind of wrapper ("topic", "boundary" ...).
    virtual const char* GetKindName() const = 0;

    // Reads a property; false (with an error on the reply) when the key is unknown.
    virtual bool GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply) = 0;
    // Writes a property; false (with an error on the reply) when the key or value is refused.
    virtual bool SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply) = 0;

    // Defers a setting until the wrapper is in a map.
    void CacheSetting(const std::string& key, const CktScriptValue& value);
    size_t GetCachedCount() const { return m_pending.size(); }
    // Replays the deferred settings on a target in order, then (ApplyCache) forgets them.
    void ApplyCacheTo(CktScriptObject* target, CktScriptReply* reply) const;
    void ApplyCache(CktScriptReply* reply);
    void FlushCache() { m_pending.clear(); }

    // Deletes the wrapped object through a delete command; the wrapper then has no object. False,
    // with the reason, when the object stays (the central topic, an object locked against removal).
    bool DeleteModelObject(CktScriptReply* reply = nullptr);
    // The wrapper deleted its object: settings are refused, not cached.
    bool WasDeleted() const { return m_deleted; }
    // Applies a record of a creating request; the first refused key stops it with error 6, the
    // keys before it stay applied.
    void ApplyPropertiesFromCommand(const CktScriptRecord& record, CktScriptReply* reply);
    // The same, ignoring refusals.
    void ApplyProperties(const CktScriptRecord& record);

protected:
    // Whether a value is a colour, "Auto" or "None"; error 6 with the line or fill colour's
    // message when not.
    static bool IsColorValue(const CktScriptValue& value, bool fill, CktScriptReply* reply);
    // Sets the fill or line colour of the object through a colour command.
    static void RunColorSetting(CktDocument* document, CktDataModelObject* object, bool fill,
                                const CktScriptValue& value);
    // The wrapper forgets its object after deleting it.
    virtual void ModelObjectDeleted() = 0;

private:
    std::vector<std::pair<std::string, CktScriptValue>> m_pending;
    bool m_deleted = false;
};
