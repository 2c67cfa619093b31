// A range command on one attribute of one value property: getters read the range's merged
// value, setters and resets change the working copy. Run without a setter it applies the value
// that its command state remembers for the document.
#pragma once

#include "CktCommandStateManager.h"
#include "CktDocument.h"
#include "CktRangeMemberCommand.h"

template <class TProperty, auto Member, class TState>
class CktRememberedValueRangeCommand : public CktRangeMemberCommand<TProperty> {
    using Base = CktRangeMemberCommand<TProperty>;

public:
    using Value = typename Base::template MemberValue<Member>;

    CktRememberedValueRangeCommand(CktDocument* document, const CktXmlName& propertyName) : Base(document, propertyName) {}
    CktRememberedValueRangeCommand(CktDocument* document, CktDataModelRange* range, const CktXmlName& propertyName)
        : Base(document, range, propertyName)
    {
    }
    CktRememberedValueRangeCommand(CktDocument* document, CktDataModelObject* object, const CktXmlName& propertyName)
        : Base(document, object, propertyName)
    {
    }

    void Execute() override
    {
        if (m_useRememberedValue && this->GetWorkingProperty() != nullptr) {
            if (auto* state = GetState())
                SetValue(state->GetValue());
        }
        Base::Execute();
    }

    bool IsUsingRememberedValue() const { return m_useRememberedValue; }

protected:
    Value GetValue() { return this->template GetMember<Member>(); }
    void SetValue(Value value)
    {
        m_useRememberedValue = false;
        this->template SetMember<Member>(value);
    }
    void SetValueDefault()
    {
        m_useRememberedValue = false;
        this->template SetMemberDefault<Member>();
    }
    bool IsValueDefault() { return this->template IsMemberDefault<Member>(); }
    TState* GetState()
    {
        if (this->m_pDocument == nullptr || this->m_pDocument->GetCommandStateManager() == nullptr)
            return nullptr;
        return static_cast<TState*>(this->m_pDocument->GetCommandStateManager()->GetCommandState(TState::GetThisClass()));
    }

    bool m_useRememberedValue = true;
};
