// "TextLabels": the ordered text labels of a topic, tied to the legend's text-label markers by
// name only. A name occurs once as long as labels are added through AddTextLabel (a list read
// from a file is taken as it is). Every change of the list is one change of the property.
#pragma once

#include "CString.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktTextLabel;

class CktTextLabelsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabelsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextLabelsProperty();
    ~CktTextLabelsProperty() override;

    uint32_t GetTextLabelsCount() const { return m_textLabels.GetCount(); }
    // The empty string when there is no label at the index.
    CString GetTextLabelNameAt(uint32_t index) const;
    bool HasTextLabel(const CString& name) const;
    // The index of the first label of the name; 0 when there is none (test with HasTextLabel).
    uint32_t GetTextLabelIndex(const CString& name) const;
    // A name already present returns the index given and changes nothing. Otherwise the label
    // is inserted at the index (appended when the index is past the end) or appended, and its
    // index is returned.
    uint32_t AddTextLabel(const CString& name, bool insert, uint32_t index);
    void RemoveTextLabelAt(uint32_t index);
    void RemoveAllTextLabels();
    // The other's labels, cloned.
    void SetFrom(CktDataModelValueProperty* other) override;

protected:
    CktXmlDirectElementArray<CktTextLabel> m_textLabels;

private:
    // False when no label has the name.
    bool FindTextLabel(const CString& name, uint32_t& index) const;
    void DeleteAllTextLabels();
};
