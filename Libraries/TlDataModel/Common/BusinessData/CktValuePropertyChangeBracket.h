// Groups the changes made inside a value property (a table, an attribute box) into one change:
// Open reports the property's change begun and mutes the notifications that its typed values
// and child elements pass up, until the matching Close reports the change ended. Brackets
// nest: an inner pair neither reports nor ends the outer change, so however many edits lie
// between the outermost Open and Close, the host hears one change and records one undo step.
//
// The owning property routes its BeforeValuePropertyModified and AfterValuePropertyModified
// through PassesOn:
//
//   void BeforeValuePropertyModified() override
//   {
//       if (m_changeBracket.PassesOn())
//           CktDataModelValueProperty::BeforeValuePropertyModified();
//   }
#pragma once

#include <cstdint>

class CktDataModelValueProperty;

class CktValuePropertyChangeBracket {
public:
    explicit CktValuePropertyChangeBracket(CktDataModelValueProperty* property) : m_pProperty(property) {}
    CktValuePropertyChangeBracket(const CktValuePropertyChangeBracket&) = delete;
    CktValuePropertyChangeBracket& operator=(const CktValuePropertyChangeBracket&) = delete;

    void Open();
    // A Close without an Open is ignored.
    void Close();
    // False while a bracket is open.
    bool PassesOn() const { return m_depth == 0; }
    uint32_t GetDepth() const { return m_depth; }
    // For a property that goes back to its pool.
    void Reset() { m_depth = 0; }

private:
    CktDataModelValueProperty* m_pProperty;
    uint32_t m_depth = 0;
};
