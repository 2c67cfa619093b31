// The child operations of the map model's objects and groups: a child made on first request
// on the host's context, a child replaced (the one held before is deleted), a child taken out
// for the caller.
#pragma once

#include "CktMapModelContext.h"
#include "CktXmlDirectElement.h"

class CktDocumentChildren {
public:
    template <class TOwner, class TProperty>
    static TProperty* GetOrMake(TOwner* owner, CktXmlDirectElement<TProperty>& member)
    {
        if (TProperty* property = member.GetTypedElement())
            return property;
        TProperty* property = TProperty::New(CktMapModelNewNodeContext(owner->GetHost(), owner->GetContext()));
        member.SetTypedElement(property);
        return property;
    }

    // False, and nothing changes, when the given child is the one held.
    template <class TProperty>
    static bool Replace(CktXmlDirectElement<TProperty>& member, TProperty* property)
    {
        TProperty* held = member.GetTypedElement();
        if (held == property)
            return false;
        member.SetTypedElement(property);
        if (held != nullptr)
            held->Delete();
        return true;
    }

    // The child, made first when absent, taken out of the owner.
    template <class TProperty>
    static TProperty* Detach(CktDataModelObject* owner, CktXmlDirectElement<TProperty>& member)
    {
        TProperty* property = GetOrMake(owner, member);
        member.SetTypedElement(nullptr);
        return property;
    }
};
