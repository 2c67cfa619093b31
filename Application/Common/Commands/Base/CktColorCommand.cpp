/*
 * Reads and edits line and fill colours through the working property that the range command base
 * supplies. Getters read that property directly, so HasColorProperty must hold before they are
 * called, while setters go through EditWorkingValue. The two fill setters first ask
 * CanSetFillColor, which checks the edit restrictions of each object in the range; line colours
 * have no such check.
 */
#include "CktColorCommand.h"

#include "CktColorProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktEditRestrictionsCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktColorCommand, CktRangeCommand)

CktColorCommand::CktColorCommand(CktDocument* document)
    : CktRangePropertyCommand(document, ApplicationName(ColorElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLOR"));
}

CktColorCommand::CktColorCommand(CktDocument* document, CktDataModelRange* range)
    : CktRangePropertyCommand(document, range, ApplicationName(ColorElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLOR"));
}

CktColorCommand::CktColorCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangePropertyCommand(document, object, ApplicationName(ColorElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLOR"));
}

CktColorCommand::~CktColorCommand() = default;

namespace CktColorCommandSupport {

// The style default that an object without its own value shows.
template <class TValue>
uint32_t StyleDefault(TValue& value)
{
    // The storage is read as a uint32_t, so this fits only colour values held that way. No default
    // gives 0, which a caller cannot tell from a default that is itself 0.
    CktDataModelDirectValueBase* fallback = value.GetDefaultDataModelDirectValue();
    return fallback != nullptr ? *static_cast<const uint32_t*>(fallback->GetEffectiveValueStorage()) : 0;
}

}  // namespace CktColorCommandSupport

uint32_t CktColorCommand::GetLineColor() { return GetWorkingProperty()->m_lineColor.Get(); }

uint32_t CktColorCommand::GetDefaultLineColor()
{
    CktColorProperty* fallback = GetDefaultProperty();
    return fallback != nullptr ? CktColorCommandSupport::StyleDefault(fallback->m_lineColor) : 0;
}

void CktColorCommand::SetLineColor(uint32_t color) { EditWorkingValue(&CktColorProperty::m_lineColor)->SetValue(color); }
void CktColorCommand::SetLineColorDefault() { EditWorkingValue(&CktColorProperty::m_lineColor)->SetDefault(); }
bool CktColorCommand::IsLineColorDefault() { return GetWorkingProperty()->m_lineColor.IsDefault(); }

uint32_t CktColorCommand::GetFillColor() { return GetWorkingProperty()->m_fillColor.Get(); }

uint32_t CktColorCommand::GetDefaultFillColor()
{
    CktColorProperty* fallback = GetDefaultProperty();
    return fallback != nullptr ? CktColorCommandSupport::StyleDefault(fallback->m_fillColor) : 0;
}

bool CktColorCommand::CanSetFillColor()
{
    if (!HasColorProperty())
        return false;
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        // One locked object refuses the whole range. The test looks at a single bit: a mask of 5
        // (4 + 1) refuses, a mask of 3 does not.
        const uint32_t mask = CktEditRestrictionsCommand::GetRestrictionMask(m_pDocument, objects->GetNext(pos));
        if ((mask & CktEditRestrictionsCommand::kFillColorLocked) != 0)
            return false;
    }
    return true;
}

void CktColorCommand::SetFillColor(uint32_t color)
{
    // A refusal is silent, so a caller that needs to know must ask CanSetFillColor itself.
    if (CanSetFillColor())
        EditWorkingValue(&CktColorProperty::m_fillColor)->SetValue(color);
}

void CktColorCommand::SetFillColorDefault()
{
    // Going back to the default also changes the fill, so it respects the same lock.
    if (CanSetFillColor())
        EditWorkingValue(&CktColorProperty::m_fillColor)->SetDefault();
}

bool CktColorCommand::IsFillColorDefault() { return GetWorkingProperty()->m_fillColor.IsDefault(); }
