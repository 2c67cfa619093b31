/*
 * Maps string-keyed script properties of a boundary onto the application's commands. Reading
 * builds a command on the boundary and asks it for the current value without processing it;
 * writing checks the value, sets it on a command and processes that in the document. Colours may
 * be set before there is a boundary: they are cached, and SetBoundary applies them. Once the
 * boundary is deleted the pointer is null, and the methods then report an error or return an empty
 * result.
 */
#include "CktScriptBoundary.h"

#include "CktBoundary.h"
#include "CktBoundaryShapeCommand.h"
#include "CktColorCommand.h"
#include "CktCommand.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktInsertTopicCommand.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineWidthCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktScriptTopic.h"
#include "CktTopic.h"

static const uint32_t kScriptBoundaryDashPrefix = CktScripting::MakeCode("Dp  ");
static const uint32_t kScriptBoundaryShapePrefix = CktScripting::MakeCode("Bs  ");

CktDataModelObject* CktScriptBoundary::GetModelObject() const
{
    return m_pBoundary;
}

void CktScriptBoundary::SetBoundary(CktBoundary* boundary, CktScriptReply* reply)
{
    // Assigned before the cache is applied, because SetProperty stores a colour again instead of
    // applying it while the boundary is null. A null boundary leaves the cached colours waiting.
    m_pBoundary = boundary;
    if (m_pBoundary != nullptr) {
        ApplyCache(reply);
    }
}

bool CktScriptBoundary::GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply)
{
    CktDocument* document = GetDocument();
    // Cached colours cannot be read back: before a boundary is set, reading any key ends here with
    // an error.
    if (m_pBoundary == nullptr || document == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (key == "fillColor" || key == "lineColor") {
        CktColorCommand command(document, m_pBoundary);
        *value = key == "fillColor" ? CktScriptTopic::ColorValue(command.IsFillColorDefault(), command.GetFillColor())
                                    : CktScriptTopic::ColorValue(command.IsLineColorDefault(), command.GetLineColor());
    } else if (key == "lineDash") {
        // The enumerator is built from the same prefix and offset that SetProperty uses to decode
        // it, so a value read here can be written back. The shape follows the same rule.
        CktLineDashStyleCommand command(document, m_pBoundary);
        *value = SktScriptCode{CktScripting::EnumFromValue(kScriptBoundaryDashPrefix, command.GetLineDashStyle(), 1)};
    } else if (key == "lineWidth") {
        CktLineWidthCommand command(document, m_pBoundary);
        *value = command.GetLineWidth();
    } else if (key == "shape") {
        CktBoundaryShapeCommand command(document, m_pBoundary);
        *value = SktScriptCode{CktScripting::EnumFromValue(kScriptBoundaryShapePrefix, command.GetBoundaryShape(), 1)};
    } else if (key == "callout") {
        // A boundary without a summary topic is no error; the script gets the empty value.
        CktTopic* callout = GetCallout();
        *value = callout != nullptr ? CktScriptValue(CktScriptTopic(callout).GetUniqueId()) : CktScriptValue();
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    return true;
}

bool CktScriptBoundary::SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply)
{
    const bool color = key == "fillColor" || key == "lineColor";
    double number = 0;
    uint32_t code = 0;
    // The first chain only checks, and the second one acts. A bad key or value is thus refused
    // before anything is cached or any command runs, and number and code carry the converted value
    // across.
    if (color) {
        if (!IsColorValue(value, key == "fillColor", reply)) {
            return false;
        }
    } else if (key == "lineDash" || key == "shape") {
        if (!CktScripting::CodeOf(value, &code)) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
        const bool dash = key == "lineDash";
        if (!CktScripting::IsEnumerator(dash ? kScriptBoundaryDashPrefix : kScriptBoundaryShapePrefix, code, 1, 1,
                                        dash ? 8 : 11)) {
            reply->SetError(EktScriptError::UnknownValue, key);
            return false;
        }
    } else if (key == "lineWidth") {
        // Zero is accepted as a width; a negative number gets the same error as a value that is
        // not a number.
        if (!CktScripting::NumberOf(value, &number) || number < 0) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
    } else if (key == "callout") {
        if (!std::holds_alternative<std::monostate>(value)) {
            reply->SetError(EktScriptError::BoundaryCalloutNotSettable);
            return false;
        }
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    CktDocument* document = GetDocument();
    if (m_pBoundary == nullptr || document == nullptr) {
        // Only the colours wait for the boundary; the other settings need it.
        if (color && !WasDeleted() && m_pBoundary == nullptr) {
            CacheSetting(key, value);
            return true;
        }
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (color) {
        RunColorSetting(document, m_pBoundary, key == "fillColor", value);
    } else if (key == "lineDash") {
        CktLineDashStyleCommand command(document, m_pBoundary);
        command.SetLineDashStyle(
            static_cast<EktLineDashStyle>(CktScripting::ValueFromEnum(kScriptBoundaryDashPrefix, code, 1)));
        CktCommand::ProcessInDocument(&command);
    } else if (key == "shape") {
        CktBoundaryShapeCommand command(document, m_pBoundary);
        command.SetBoundaryShape(
            static_cast<EktBoundaryShape>(CktScripting::ValueFromEnum(kScriptBoundaryShapePrefix, code, 1)));
        CktCommand::ProcessInDocument(&command);
    } else if (key == "lineWidth") {
        CktLineWidthCommand command(document, m_pBoundary);
        command.SetLineWidth(static_cast<float>(number));
        CktCommand::ProcessInDocument(&command);
    } else if (CktTopic* callout = GetCallout()) {
        CktDeleteCommand command(document, callout, false);
        CktCommand::ProcessInDocument(&command);
    }
    return true;
}

CktTopic* CktScriptBoundary::GetTopic() const
{
    return m_pBoundary != nullptr ? m_pBoundary->GetContainingTopic() : nullptr;
}

CktTopic* CktScriptBoundary::GetCallout() const
{
    return m_pBoundary != nullptr ? m_pBoundary->GetSummaryTopic() : nullptr;
}

std::vector<CktRelationship*> CktScriptBoundary::GetRelationships() const
{
    return m_pBoundary != nullptr ? CktScriptList(m_pBoundary->GetRelationships()) : std::vector<CktRelationship*>();
}

// The list is fetched anew on each call, so an index noted before an earlier removal may name
// another relationship afterwards.
void CktScriptBoundary::RemoveRelationshipAtIndex(int64_t index)
{
    const std::vector<CktRelationship*> relationships = GetRelationships();
    if (index < 0 || static_cast<uint64_t>(index) >= relationships.size() || GetDocument() == nullptr) {
        return;
    }
    CktDeleteCommand command(GetDocument(), relationships[static_cast<size_t>(index)], false);
    CktCommand::ProcessInDocument(&command);
}

CktTopic* CktScriptBoundary::CreateCallout(const CktScriptRecord& record, CktScriptReply* reply)
{
    // Returns null without an error here, whereas an existing callout does set one.
    if (m_pBoundary == nullptr || GetDocument() == nullptr) {
        return nullptr;
    }
    if (GetCallout() != nullptr) {
        reply->SetError(EktScriptError::BoundaryHasCallout);
        return nullptr;
    }
    CktInsertTopicCommand command(GetDocument(), m_pBoundary);
    command.m_mode = CktInsertTopicCommand::kCallout;
    command.SetSelectNewTopic(false);
    CktCommand::ProcessInDocument(&command);
    // The new topic is known only after the command has been processed; if none was made, the
    // result is null and the record is not applied.
    CktTopic* created = command.GetNewTopic();
    if (created != nullptr) {
        // Property errors are gathered in a separate reply and reported as one callout error. The
        // callout is kept and returned even then, so a caller must read the reply as well as the
        // pointer.
        CktScriptReply failures;
        CktScriptTopic(created).ApplyPropertiesFromCommand(record, &failures);
        if (failures.HasError()) {
            reply->SetError(EktScriptError::CalloutPropertiesNotApplied);
        }
    }
    return created;
}
