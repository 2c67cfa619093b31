// Reading and writing one horizontal/vertical pair of typed values over the objects of a range
// (the selection): for each object the member that applies to it (IsHorizontal) is read or
// written through that typed value's own operations, so its own default source and customizer
// stay in force. Objects that do not hold the property are skipped; none is made here.
//
//   CktDataModelGrowthRelatedDualAttributeHelper<EktSubTopicShape, kDefaultSourceStyle,
//       CktSubTopicShapeAttribute> helper(range, shapeName, horizontalName, verticalName, true);
//   helper.SetValue(kSubTopicShapeOval);
//   helper.Apply();
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDataModelValueProperty.h"
#include "CktTopic.h"
#include "CktXmlDirectNode.h"
#include "CktXmlName.h"

#include <type_traits>

// Calls the operation with the typed value as the typed class it is, whatever its default
// source; false when it is none of them.
template <typename T, class A, int S = 0>
struct CktDataModelDualValueAccess {
    template <class Operation>
    static bool Visit(CktDataModelDirectValueBase* base, Operation&& operation)
    {
        using Value = CktDataModelDirectValueWithDefault<T, static_cast<EktDefaultSource>(S), A>;
        if (auto* value = dynamic_cast<Value*>(base)) {
            operation(*value);
            return true;
        }
        if constexpr (S < kDefaultSourceAncestorsThenParentStyle)
            return CktDataModelDualValueAccess<T, A, S + 1>::Visit(base, operation);
        else
            return false;
    }
};

template <typename T, EktDefaultSource N, class A>
class CktDataModelDualAttributeHelperWithDefault {
public:
    CktDataModelDualAttributeHelperWithDefault(CktDataModelRange* range, const CktXmlName& propertyName,
                                               const CktXmlName& horizontalName, const CktXmlName& verticalName)
        : m_pObjects(range->CreateDataModelObjectCollection()),
          m_propertyName(propertyName),
          m_horizontalName(horizontalName),
          m_verticalName(verticalName)
    {
    }
    virtual ~CktDataModelDualAttributeHelperWithDefault() { delete m_pObjects; }
    CktDataModelDualAttributeHelperWithDefault(const CktDataModelDualAttributeHelperWithDefault&) = delete;
    CktDataModelDualAttributeHelperWithDefault& operator=(const CktDataModelDualAttributeHelperWithDefault&) = delete;

    // The typed value of the attribute in the object's value property of that name; null when
    // the object holds no such property.
    static CktDataModelDirectValueBase* FindActiveDirectValue(CktXmlElement* object, const CktXmlName& propertyName,
                                                              const CktXmlName& attributeName)
    {
        for (POSITION pos = object->GetFirstChildPosition(); pos != nullptr;) {
            CktXmlNode* node = object->GetNextChild(pos);
            if (!node->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
                continue;
            auto* property = static_cast<CktDataModelValueProperty*>(node);
            if (property->GetName() != propertyName)
                continue;
            for (uint32_t i = 0; i < property->GetDataModelDirectValueCount(); ++i) {
                CktDataModelDirectValueBase* value = property->GetDataModelDirectValue(i);
                auto* member = dynamic_cast<CktXmlDirectNode*>(value);
                if (member != nullptr && member->GetName() == attributeName)
                    return value;
            }
        }
        return nullptr;
    }

    // Gathers the applying member of every object; the last object that holds the property
    // decides.
    void Initialize()
    {
        m_default = true;
        m_write = false;
        m_restore = false;
        for (POSITION pos = m_pObjects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = m_pObjects->GetNext(pos);
            CktDataModelDirectValueBase* found =
                FindActiveDirectValue(object, m_propertyName, IsHorizontal(object) ? m_horizontalName : m_verticalName);
            CktDataModelDualValueAccess<T, A>::Visit(found, [this](auto& value) {
                m_value = value.Get();
                m_default = value.IsDefault();
                CktDataModelDirectValueBase* source = value.GetDefaultDataModelDirectValue();
                if (value.IsNull())
                    m_defaultValue = value.Get();
                else if (source != nullptr)
                    m_defaultValue = *static_cast<const T*>(source->GetEffectiveValueStorage());
            });
        }
    }

    const T& GetValue() const { return m_value; }
    const T& GetDefaultValue() const { return m_defaultValue; }
    bool IsDefault() const { return m_default; }

    // The requests Apply carries out.
    void SetValue(const T& value)
    {
        m_value = value;
        m_write = true;
        m_restore = false;
    }
    void RestoreDefault()
    {
        m_restore = true;
        m_write = false;
    }

    // Writes the value, or restores the defaults, on the applying member of every object.
    virtual void Apply()
    {
        if (!m_write && !m_restore)
            return;
        for (POSITION pos = m_pObjects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = m_pObjects->GetNext(pos);
            CktDataModelDirectValueBase* found =
                FindActiveDirectValue(object, m_propertyName, IsHorizontal(object) ? m_horizontalName : m_verticalName);
            CktDataModelDualValueAccess<T, A>::Visit(found, [this](auto& value) {
                if (m_restore)
                    value.SetDefault();
                else
                    value.SetValue(m_value);
            });
        }
    }

    // Whether the horizontal member applies to the object.
    virtual bool IsHorizontal(CktDataModelObject* object) = 0;

protected:
    CktDataModelObjectCollection* m_pObjects;
    CktXmlName m_propertyName;
    CktXmlName m_horizontalName;
    CktXmlName m_verticalName;
    T m_value{};
    T m_defaultValue{};
    bool m_default = true;
    bool m_write = false;
    bool m_restore = false;
};

// The pair chosen by the topic's growth: the topic rule (the topic's own shape and margins) or
// the sub-topics rule (how it arranges its sub-topics). Objects that are no topics take the
// horizontal member.
template <typename T, EktDefaultSource N, class A>
class CktDataModelGrowthRelatedDualAttributeHelper : public CktDataModelDualAttributeHelperWithDefault<T, N, A> {
public:
    CktDataModelGrowthRelatedDualAttributeHelper(CktDataModelRange* range, const CktXmlName& propertyName,
                                                 const CktXmlName& horizontalName, const CktXmlName& verticalName,
                                                 bool topicRule)
        : CktDataModelDualAttributeHelperWithDefault<T, N, A>(range, propertyName, horizontalName, verticalName),
          m_topicRule(topicRule)
    {
    }

    bool IsHorizontal(CktDataModelObject* object) override
    {
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            return true;
        auto* topic = static_cast<CktTopic*>(object);
        return m_topicRule ? topic->IsNonSubTopicsAttributesHorizontal() : topic->IsSubTopicsAttributesHorizontal();
    }

private:
    bool m_topicRule;
};
