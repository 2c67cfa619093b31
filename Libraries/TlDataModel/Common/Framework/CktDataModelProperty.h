// The base of every property of a document object: an element under an object or a group
// property. It knows its containing object and group, the host it reports to and the phase
// of its life, and keeps the per-baseline "Dirty" bitset by whose rules a change marks the
// property and its object dirty.
#pragma once

#include "CktBitset.h"
#include "CktDataModelPropertyInternal.h"
#include "CktXmlTypedComplexElement.h"
#include "EktDataModelVerification.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktDataModelHost;
class CktDataModelObject;
class CktXmlSchemaComplexTypeMap;

class CktDataModelProperty : public CktXmlTypedComplexElement, public CktDataModelPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelProperty, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    // "Dirty", the bitset of changed parts every property and object may carry. Made on first
    // use, not when the library loads: the writer orders attributes by when their names were
    // first interned, and names made at load would take an order that depends on the build.
    static const CktXmlName& DirtyAttributeXmlName();

    // The phase of the property's life; only an ordinary property marks itself dirty.
    enum EktPhase : uint8_t {
        kPhaseFree = 0,
        kPhaseOrdinary = 1,
        kPhaseCreating = 2,
        kPhaseReading = 3,
        kPhaseWriting = 4,
        kPhaseCloningSource = 5,
        kPhaseCloningTarget = 6,
        kPhaseDeleting = 7
    };

    CktDataModelProperty();
    ~CktDataModelProperty() override;

    // The host of the property's context.
    CktDataModelHost* GetHost() const;
    // False without a containing object, else the object's IsInMap.
    bool IsInMap(bool checkDocument);
    // 0 without an own bitset or while "Dirty" is absent.
    CktBitset GetDirtyBitset();
    // With an own bitset "Dirty" is made present with 0 when absent; without, it is removed.
    void InitializeDirty();
    EktPhase GetPhase() const { return m_phase; }
    bool IsDirtyPresent() const;
    // Transient properties clear the mark in their constructors.
    void SetAlwaysSerializable(bool serializable) { m_alwaysSerializable = serializable; }

    // The nearest ancestor object, kept after the first walk; a walk that meets an element
    // that is neither object nor property ends with null.
    virtual CktDataModelObject* GetContainingObject();
    // The parent element when it is a group property.
    virtual CktDataModelProperty* GetContainingGroupProperty();
    virtual bool IsEmpty();
    // Marking this property dirty also marks its containing object.
    virtual bool IsDirtyPropagatedToObject();
    // The property keeps its own "Dirty" bitset.
    virtual bool HasDirtyBitset();
    // A change of this value property invalidates every default cache of the objects below.
    virtual bool IsInvalidatingAllDefaultsCaches();
    virtual void Verify(EktDataModelVerification kind);
    virtual void ResetDirtyAndGenBitsets();
    virtual bool IsSerializable(CObject* context);
    // The writer leaves out a property that is not serialisable for its context object.
    bool IsWrittenWith(CktXmlNodeWritingContext* context) override;
    // Properties located by content rather than by array index.
    virtual bool IsMatching();
    virtual bool Match(CktDataModelProperty* candidate);
    virtual void AfterMatchCreated(CktDataModelProperty* model);
    // Attributes of core names are no content.
    virtual bool IsCoreAttributeName(const CktXmlName& name);

    // CktDataModelPropertyInternal
    void AddBaseline() override;
    void MarkDirty() override;
    void RenewDirty() override;
    void InitializeDirtyFromProperty(CktDataModelProperty* other) override;

protected:
    void OnBeforeInitialize() override;
    void OnAfterInitialize() override;
    void OnBeforeCreate() override;
    void OnAfterCreate() override;
    void OnBeforeRead(CktXmlNodeReadingContext* context) override;
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;
    void OnAfterWrite(CktXmlNodeWritingContext* context) override;
    void OnBeforeCloneTo() override;
    void OnAfterCloneTo(CktXmlSimpleNode* clone) override;
    void OnBeforeCloneFrom(CktXmlSimpleNode* source) override;
    void OnAfterCloneFrom(CktXmlSimpleNode* source) override;
    void OnBeforeDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnBeforeDelete() override;
    void OnBeforeFree() override;
    void OnAfterResurrect() override;

    // "Dirty" is kept by its attribute alone; absent reads as 0.
    CktBitset GetDirtyValue() const;
    void SetDirtyValue(CktBitset value);
    void RemoveDirty();

private:
    EktPhase m_phase = kPhaseFree;
    bool m_alwaysSerializable = true;

protected:
    // A value property's own small fields, in the room beside the phase that would else be
    // padding (a derived class cannot place its fields there).
    uint8_t m_modificationLevel = 0;
    bool m_droppedAsEmpty = false;

private:
    CktDataModelObject* m_pContainingObject = nullptr;
};
