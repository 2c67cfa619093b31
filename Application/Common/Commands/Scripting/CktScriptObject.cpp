/*
 * Shared behaviour of the script wrappers, built on the few virtual methods each kind supplies.
 * GetModelObject leads to the document, the identifier and equality; SetProperty is the single way
 * in for replayed settings and for whole records. Deferred settings wait in m_pending until
 * ApplyCache or ApplyCacheTo sends them through SetProperty. After a successful deletion the
 * object pointer is dropped, m_deleted is set and the pending list is emptied, so the wrapper no
 * longer waits for an object.
 */
#include "CktScriptObject.h"

#include "CktColorCommand.h"
#include "CktColorUtilities.h"
#include "CktCommand.h"
#include "CktDataModelObject.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktId.h"
#include "CktTopic.h"

#include <memory>
#include <typeinfo>

CktScriptObject::~CktScriptObject()
{
    FlushCache();
}

// Null also when the object exists but its host is not a CktDocument, which is why subclasses test
// the object and the document separately.
CktDocument* CktScriptObject::GetDocument() const
{
    CktDataModelObject* object = GetModelObject();
    return object != nullptr ? dynamic_cast<CktDocument*>(object->GetHost()) : nullptr;
}

std::string CktScriptObject::GetUniqueId() const
{
    CktDataModelObject* object = GetModelObject();
    if (object == nullptr || !object->HasObjectId()) {
        return {};
    }
    return CktScripting::UniqueIdText(object->GetObjectId());
}

// The dynamic types must match exactly. Two different wrappers without an object are unequal,
// though each still equals itself.
bool CktScriptObject::IsScriptingEqualTo(const CktScriptObject& other) const
{
    if (&other == this) {
        return true;
    }
    return typeid(other) == typeid(*this) && GetModelObject() != nullptr && GetModelObject() == other.GetModelObject();
}

void CktScriptObject::CacheSetting(const std::string& key, const CktScriptValue& value)
{
    m_pending.emplace_back(key, value);
}

// A refused setting does not stop the ones after it.
void CktScriptObject::ApplyCacheTo(CktScriptObject* target, CktScriptReply* reply) const
{
    // A copy: a setter may defer again when the target is still not in a map.
    const auto pending = m_pending;
    for (const auto& [key, value] : pending) {
        target->SetProperty(key, value, reply);
    }
}

void CktScriptObject::ApplyCache(CktScriptReply* reply)
{
    // The list is moved out before the loop, so a setter that defers again appends to the emptied
    // m_pending without disturbing the iteration, and that setting stays cached.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (const auto& [key, value] : pending) {
        SetProperty(key, value, reply);
    }
}

// With no object or no document there is nothing to delete: the result is true and m_deleted keeps
// its value.
bool CktScriptObject::DeleteModelObject(CktScriptReply* reply)
{
    CktDataModelObject* object = GetModelObject();
    CktDocument* document = GetDocument();
    if (object == nullptr || document == nullptr) {
        return true;
    }
    // Gathered before the command runs, because the object may be gone afterwards. The later check
    // looks the id up and compares pointers without dereferencing the old one; an object without
    // an id is taken as deleted.
    const bool central = object == document->GetCentralTopic();
    const bool identified = object->HasObjectId();
    const CktId id = identified ? object->GetObjectId() : CktId();
    auto command = std::make_unique<CktDeleteCommand>(document, object, false);
    CktCommand::ProcessInDocument(command.get());
    // The delete command leaves the central topic and objects locked against removal alone.
    if (identified && document->FindDataModelObjectById(id) == object) {
        if (reply != nullptr) {
            reply->SetError(central ? EktScriptError::CentralTopicNotDeletable : EktScriptError::NotDeleted);
        }
        return false;
    }
    ModelObjectDeleted();
    m_deleted = true;
    FlushCache();
    return true;
}

void CktScriptObject::ApplyPropertiesFromCommand(const CktScriptRecord& record, CktScriptReply* reply)
{
    for (const auto& [key, value] : record) {
        // Takes the setter's own error, so the caller sees PropertiesNotApplied instead of the
        // detailed reason.
        CktScriptReply ignored;
        if (!SetProperty(key, value, &ignored)) {
            reply->SetError(EktScriptError::PropertiesNotApplied);
            return;
        }
    }
}

// A refusal goes unreported but still ends the loop, so the keys after it are not applied.
void CktScriptObject::ApplyProperties(const CktScriptRecord& record)
{
    for (const auto& [key, value] : record) {
        CktScriptReply ignored;
        if (!SetProperty(key, value, &ignored)) {
            return;
        }
    }
}

bool CktScriptObject::IsColorValue(const CktScriptValue& value, bool fill, CktScriptReply* reply)
{
    uint32_t code = 0;
    SktScriptColor color;
    if (CktScripting::ColorOf(value, &color)
        || (CktScripting::CodeOf(value, &code) && (code == CktScripting::kAuto || code == CktScripting::kNone))) {
        return true;
    }
    reply->SetError(fill ? EktScriptError::UnexpectedFillColor : EktScriptError::UnexpectedLineColor);
    return false;
}

// Expects a value that IsColorValue accepted: whatever is neither a colour nor kAuto falls to the
// last branch and sets colour 0, the way "None" is stored.
void CktScriptObject::RunColorSetting(CktDocument* document, CktDataModelObject* object, bool fill,
                                      const CktScriptValue& value)
{
    CktColorCommand command(document, object);
    uint32_t code = 0;
    if (const auto* color = std::get_if<SktScriptColor>(&value)) {
        const uint32_t packed =
            CktColorUtilities::PackedColorFromComponents(color->m_red, color->m_green, color->m_blue, color->m_alpha);
        fill ? command.SetFillColor(packed) : command.SetLineColor(packed);
    } else if (CktScripting::CodeOf(value, &code) && code == CktScripting::kAuto) {
        fill ? command.SetFillColorDefault() : command.SetLineColorDefault();
    } else {
        fill ? command.SetFillColor(0) : command.SetLineColor(0);
    }
    CktCommand::ProcessInDocument(&command);
}
