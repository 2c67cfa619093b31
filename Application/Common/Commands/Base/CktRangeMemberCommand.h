// A range property command with typed access to the attributes of its working copy: getters
// answer the merged value (or its default), setters and resets mark the copy for writing back.
#pragma once

#include "CktRangePropertyCommand.h"

#include <type_traits>
#include <utility>

template <class TProperty>
class CktRangeMemberCommand : public CktRangePropertyCommand<TProperty> {
    using Base = CktRangePropertyCommand<TProperty>;

public:
    using Base::Base;

protected:
    template <auto Member>
    using MemberValue = std::remove_cvref_t<decltype((std::declval<TProperty&>().*Member).Get())>;

    // A value-initialised value when no object of the range can hold the property.
    template <auto Member>
    MemberValue<Member> GetMember()
    {
        TProperty* property = this->GetWorkingProperty();
        return property != nullptr ? (property->*Member).Get() : MemberValue<Member>{};
    }
    template <auto Member>
    void SetMember(const MemberValue<Member>& value)
    {
        if (auto* member = this->EditWorkingValue(Member))
            member->SetValue(value);
    }
    template <auto Member>
    void SetMemberDefault()
    {
        if (auto* member = this->EditWorkingValue(Member))
            member->SetDefault();
    }
    template <auto Member>
    bool IsMemberDefault()
    {
        TProperty* property = this->GetWorkingProperty();
        return property == nullptr || (property->*Member).IsDefault();
    }
};
