// The child operations of the map model's objects and groups: a child made on first request
// on the host's context, a child kept without a member and found when asked, a child replaced
// (the one held before is deleted), a child taken out for the caller, the view group of a view
// index, and insertion into a list by index.
#pragma once

#include "CktMapModelContext.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlMarker.h"
#include "CktXmlName.h"

#include <cstdint>

// Defines the function that gives the name of a child kept without a member (see FindChild),
// in the application's namespace, made once.
#define TL_DOCUMENT_CHILD_NAME(Function, localName)                                                  \
    const CktXmlName& Function()                                                                   \
    {                                                                                              \
        static const CktXmlName name(CString(TlXmlStaticText(ThoughtLoomApplicationNamespaceUri)), \
                                     CString(TlXmlStaticText(localName)));                         \
        return name;                                                                               \
    }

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

    // A child few owners hold has no member, which would cost every owner its size: it is the
    // first element of its name and class in its particle's run (without a content model,
    // anywhere among the children), as a member would bind it; null when there is none.
    template <class TProperty>
    static TProperty* FindChild(const CktXmlElement* owner, const CktXmlName& name)
    {
        if (!owner->GetNodeList().MayHoldElementNamed(name))
            return nullptr;
        const CktXmlElement::CktChildRun run = owner->FindRun(name);
        if (!run.held && owner->HoldsMarkers())
            return nullptr;
        const CktXmlNode* end = run.end;
        for (CktXmlNode* node = run.held ? owner->GetRunHead(run) : owner->GetNodeList().GetHead();
             node != nullptr && node != end; node = node->GetNextNode()) {
            if (node->IsTypedElement() && static_cast<CktXmlElement*>(node)->GetName() == name
                && node->IsKindOf(TProperty::GetThisClass()))
                return static_cast<TProperty*>(node);
        }
        return nullptr;
    }

    // The same child, made in its particle's place when absent.
    template <class TProperty, class TOwner>
    static TProperty* GetOrMakeChild(TOwner* owner, const CktXmlName& name)
    {
        if (TProperty* property = FindChild<TProperty>(owner, name))
            return property;
        TProperty* property = TProperty::New(CktMapModelNewNodeContext(owner->GetHost(), owner->GetContext()));
        property->SetName(name);
        owner->AddElement(property);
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

    // The view group of a view index, or null when there is none and none is asked for. One
    // made for a view starts as a copy of the group of the lowest index that has one.
    template <class TOwner, class TGroup>
    static TGroup* GetOrMakeViewGroup(TOwner* owner, CktXmlDirectElementArray<TGroup>& groups, uint32_t viewIndex, bool create)
    {
        TGroup* group = groups.GetTypedElementAt(viewIndex);
        if (group != nullptr || !create)
            return group;
        for (uint32_t index = 0; index < groups.GetCount() && group == nullptr; ++index) {
            if (TGroup* model = groups.GetTypedElementAt(index))
                group = static_cast<TGroup*>(model->Clone());
        }
        if (group == nullptr)
            group = TGroup::New(CktMapModelNewNodeContext(owner->GetHost(), owner->GetContext()));
        groups.SetTypedElementAt(viewIndex, group);
        return group;
    }

    // Insertion into a list by index. Before index 0 is first, before LastListIndex or past the
    // end is last; after the last index is last, after LastListIndex or past the end is first.
    static constexpr uint32_t LastListIndex = 0xFFFFFFFF;

    template <class TElement>
    static void InsertBefore(CktXmlDirectElementList<TElement>& list, uint32_t index, TElement* element)
    {
        if (index == 0) {
            list.AddHeadTypedElement(element);
            return;
        }
        if (index != LastListIndex) {
            if (POSITION position = list.FindIndex(index)) {
                list.InsertTypedElementBefore(position, element);
                return;
            }
        }
        list.AddTailTypedElement(element);
    }

    template <class TElement>
    static void InsertAfter(CktXmlDirectElementList<TElement>& list, uint32_t index, TElement* element)
    {
        // The last index of an empty list is LastListIndex: the element is then the only one.
        if (index == list.GetCount() - 1) {
            list.AddTailTypedElement(element);
            return;
        }
        if (index != LastListIndex) {
            if (POSITION position = list.FindIndex(index)) {
                list.InsertTypedElementAfter(position, element);
                return;
            }
        }
        list.AddHeadTypedElement(element);
    }
};
