// A property that holds other properties (the style and its defaults groups, the notes,
// attachment, business-data and view groups of objects). It has no "Dirty" of its own but
// passes the dirty-tracking operations and verification on to its children, drops its empty
// optional children before it is written, and passes the invalidation of cached defaults down.
#pragma once

#include "CktDataModelGroupPropertyInternal.h"
#include "CktDataModelProperty.h"

class CktDataModelGroupProperty : public CktDataModelProperty, public CktDataModelGroupPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelGroupProperty, CktDataModelProperty)
public:
    CktDataModelGroupProperty();
    ~CktDataModelGroupProperty() override;

    // True when every child property is empty; other children are not looked at.
    bool IsEmpty() override;
    bool IsDirtyPropagatedToObject() override;
    void Verify(EktDataModelVerification kind) override;
    void ResetDirtyAndGenBitsets() override;
    void AddBaseline() override;
    void RenewDirty() override;
    // Each child takes the bitset of the other group's child of the same name and array index
    // and is then marked dirty; a child without a partner keeps its bitset.
    void InitializeDirtyFromProperty(CktDataModelProperty* other) override;

    // CktDataModelGroupPropertyInternal
    void InvalidateDefaultsCacheForGroup(CktDataModelValueProperty* changed) override;

protected:
    // Deletes the empty children that the content model lets be absent.
    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;
};
