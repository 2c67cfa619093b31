// One horizontal/vertical pair of attributes over the objects of a range, read on first use:
// each object uses the member its growth picks, unless an orientation is forced on the
// accessor. It remembers whether a value was set or a reset asked for, and applies either.
#pragma once

#include "CktDataModelDualAttributeHelperWithDefault.h"

#include <optional>

template <typename T, EktDefaultSource N, class A>
class CktDualValueAccessor : public CktDataModelGrowthRelatedDualAttributeHelper<T, N, A> {
    using Base = CktDataModelGrowthRelatedDualAttributeHelper<T, N, A>;

public:
    CktDualValueAccessor(CktDataModelRange* range, const CktXmlName& propertyName, const CktXmlName& horizontalName,
                         const CktXmlName& verticalName, bool topicRule)
        : Base(range, propertyName, horizontalName, verticalName, topicRule)
    {
    }

    const T& Get()
    {
        Read();
        return this->GetValue();
    }
    bool IsValueDefault()
    {
        Read();
        return this->IsDefault();
    }
    void Set(const T& value)
    {
        Read();
        this->SetValue(value);
        m_modified = true;
        m_reset = false;
    }
    void Reset()
    {
        Read();
        this->RestoreDefault();
        m_reset = true;
        m_modified = false;
    }
    bool IsModified() const { return m_modified; }
    bool IsReset() const { return m_reset; }
    void ForceOrientation(bool horizontal) { m_forced = horizontal; }

    bool IsHorizontal(CktDataModelObject* object) override { return m_forced.has_value() ? *m_forced : Base::IsHorizontal(object); }

private:
    void Read()
    {
        if (m_initialized)
            return;
        m_initialized = true;
        this->Initialize();
    }

    std::optional<bool> m_forced;
    bool m_initialized = false;
    bool m_modified = false;
    bool m_reset = false;
};
