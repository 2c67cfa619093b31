// Changes one default of the map's style sheet: the default element of a property in the
// defaults group of a kind and level. The command edits a detached copy and writes it back in
// one change when it executes. Building the command changes nothing in the document: a default
// element that the group lacks is made when the command executes, inside its record.
#pragma once

#include "CktCommand.h"
#include "CktXmlName.h"
#include "EktStyleDefaults.h"

#include <cstdint>
#include <type_traits>
#include <utility>

class CktDataModelValueProperty;
class CktDefaultsGroupProperty;
class CktXmlSchemaTypeMap;

class CktStyleCommand : public CktCommand {
public:
    // Levels of the sub-topic kinds above 4 (and no level) edit the level-4 group.
    CktStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, const char16_t* defaultName,
                    const CktXmlSchemaTypeMap* type);
    // The default element that stands for the index (a relationship end).
    CktStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, const char16_t* defaultName,
                    const CktXmlSchemaTypeMap* type, uint32_t index);
    ~CktStyleCommand() override;

    bool CanExecute() override;
    void Execute() override;

    EktStyleDefaults GetStyleDefaults() const { return m_kind; }
    uint32_t GetLevel() const { return m_level; }
    // The copy being edited; null when the style has no group for the kind and level.
    CktDataModelValueProperty* GetReflector() const { return m_pReflector; }

protected:
    template <class TProperty>
    TProperty* Edit() const
    {
        return static_cast<TProperty*>(m_pReflector);
    }
    CktDefaultsGroupProperty* FindGroup() const;

    // Typed access to an attribute of the copy; a value-initialised value without a copy.
    template <class TProperty, auto Member>
    auto GetMember() const -> std::remove_cvref_t<decltype((std::declval<TProperty&>().*Member).Get())>
    {
        TProperty* property = Edit<TProperty>();
        return property != nullptr ? (property->*Member).Get() : decltype(GetMember<TProperty, Member>()){};
    }
    template <class TProperty, auto Member, class TValue>
    void SetMember(const TValue& value)
    {
        if (TProperty* property = Edit<TProperty>())
            (property->*Member).SetValue(value);
    }
    template <class TProperty, auto Member>
    void SetMemberDefault()
    {
        if (TProperty* property = Edit<TProperty>())
            (property->*Member).SetDefault();
    }
    template <class TProperty, auto Member>
    bool IsMemberDefault() const
    {
        TProperty* property = Edit<TProperty>();
        return property == nullptr || (property->*Member).IsDefault();
    }

private:
    void Initialize(const char16_t* defaultName, const CktXmlSchemaTypeMap* type);
    CktDataModelValueProperty* FindDefault(CktDefaultsGroupProperty* group) const;

    CktDataModelValueProperty* m_pReflector = nullptr;
    EktStyleDefaults m_kind;
    uint32_t m_level;
    CktXmlName m_defaultName;
    const CktXmlSchemaTypeMap* m_pType = nullptr;
    bool m_indexed = false;
    uint32_t m_index = 0;
    // The group lacked the default: the copy stands alone until the command executes.
    bool m_detached = false;
};
