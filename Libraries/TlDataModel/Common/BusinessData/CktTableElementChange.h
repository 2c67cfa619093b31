// Changes of one attribute of an element inside a value property, each reported to that
// property as one change. The value is stored even when it is the one held already. And the
// child of a single-element member, made in the given context on first request (not reported).
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectElement.h"

class CktXmlContext;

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

template <class T>
T* GetOrMake(CktXmlDirectElement<T>& member, CktXmlContext* context)
{
    if (T* child = member.GetTypedElement())
        return child;
    T* child = T::New(context);
    member.SetTypedElement(child);
    return child;
}

}  // namespace TlTableElementChange
