// A value property holding an XHTML fragment (the rich text of notes) as the bytes of unparsed
// XML: the reader captures the element's content into the fragment memory file and the writer
// copies it back between the element's tags.
#pragma once

#include "CktDataModelValueProperty.h"
#include "TlXmlClassStatics.h"

class CFile;
class CktXmlMemoryFile;

class CktDataModelXhtmlDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelXhtmlDataProperty, CktDataModelValueProperty)
public:
    CktDataModelXhtmlDataProperty();
    ~CktDataModelXhtmlDataProperty() override;

    // The fragment, made on first use.
    CktXmlMemoryFile* GetFragmentMemoryFile() override;
    const char16_t* GetFragmentEncoding() override;
    bool HasFragment() override;

    // True without a fragment or with an empty one.
    bool IsEmpty() override;
    void SetFrom(CktDataModelValueProperty* other) override;

    // Forgets the fragment; one change of the property.
    virtual void Empty();
    // Checks the file against the context's schemas, then takes its whole content as the
    // fragment; one change of the property. A failed check leaves the fragment as it was and
    // its exception reaches the caller.
    virtual void ReadXhtmlFromFile(CFile* file);
    // Writes the fragment's bytes to the file.
    virtual void WriteXhtmlToFile(CFile* file);

protected:
    void OnBeforeDelete() override;

private:
    void DeleteFragmentMemoryFile();

    CktXmlMemoryFile* m_pFragmentFile = nullptr;
};
