#include "CktScriptObject.h"

#include "CktCommand.h"
#include "CktDataModelObject.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"

#include <memory>
#include <typeinfo>

CktScriptObject::~CktScriptObject()
{
    FlushCache();
}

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
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (const auto& [key, value] : pending) {
        SetProperty(key, value, reply);
    }
}

void CktScriptObject::DeleteModelObject()
{
    CktDataModelObject* object = GetModelObject();
    CktDocument* document = GetDocument();
    if (object == nullptr || document == nullptr) {
        return;
    }
    auto command = std::make_unique<CktDeleteCommand>(document, object, false);
    CktCommand::ProcessInDocument(command.get());
    ModelObjectDeleted();
    m_deleted = true;
    FlushCache();
}

void CktScriptObject::ApplyPropertiesFromCommand(const CktScriptRecord& record, CktScriptReply* reply)
{
    for (const auto& [key, value] : record) {
        CktScriptReply ignored;
        if (!SetProperty(key, value, &ignored)) {
            reply->SetError(EktScriptError::PropertiesNotApplied);
            return;
        }
    }
}

void CktScriptObject::ApplyProperties(const CktScriptRecord& record)
{
    for (const auto& [key, value] : record) {
        CktScriptReply ignored;
        if (!SetProperty(key, value, &ignored)) {
            return;
        }
    }
}
