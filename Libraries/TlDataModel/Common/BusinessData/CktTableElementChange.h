// Changes of one attribute of an element inside a value property, each reported to that
// property as one change. The value is stored even when it is the one held already.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"

namespace TlTableElementChange {

template <class TMember, class TValue>
void Set(const CktDataModelValuePropertyChildElement& element, TMember& member, const TValue& value)
{
    element.BeforeModified();
    member.SetValue(value);
    element.AfterModified();
}

template <class TMember>
void SetNull(const CktDataModelValuePropertyChildElement& element, TMember& member)
{
    element.BeforeModified();
    member.SetNull(true);
    element.AfterModified();
}

}  // namespace TlTableElementChange
