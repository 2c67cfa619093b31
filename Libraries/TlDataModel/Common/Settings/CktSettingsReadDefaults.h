// The value a document setting takes after reading when the document lacks its attribute. It
// is stored without the change protocol: completing what was read is no change of the
// document. The attribute then exists and is written with the document.
#pragma once

#include "CktXmlDirectAttribute.h"

#include <type_traits>

template <typename T, class A, class B>
void CktStoreReadDefault(CktXmlDirectAttribute<T, A, B>& value, const std::type_identity_t<T>& initial)
{
    if (value.IsNull())
        value.SetValue(initial);
}
