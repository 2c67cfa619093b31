// Shared pieces of the XML layer's tests: a started domain with one context per test, an
// element class that records its hooks, and element classes with content models.
#pragma once

#include "CString.h"
#include "CktXmlAttributeMarkerMap.h"
#include "CktXmlAttributeNameMap.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlElement.h"
#include "CktXmlNodeList.h"
#include "CktXmlSchemaTypeMap.h"
#include "TlXmlClassStatics.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

class CktXmlContext;
class CktXmlDomain;

namespace TlXmlTest {

extern const char16_t TestNamespaceUri[];

// A name in the test namespace, or without namespace.
CktXmlName Name(const char16_t* local);
CktXmlName LocalName(const char16_t* local);
std::string Utf8(const CString& text);
std::string Utf8(const char16_t* text);
// "A", "@a", "#text", "#comment", "#pi", "marker" or "open".
std::string Label(const CktXmlSimpleNode* node);
// The labels of an element's whole child list, markers included.
std::string ChildLabels(const CktXmlElement* element);
// The local names of an element's attributes, in map order.
std::string AttributeLabels(const CktXmlElement* element);

// A builder that loads nothing and asks for nothing.
class NullContextBuilder : public CktXmlContextBuilder {
public:
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext*) override {}
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>&) override {}
};

// The domain every test shares (started once), and a fresh context per test with every pool
// purged and all garbage freed.
CktXmlDomain* SharedDomain();
class XmlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Every pool purged and all garbage freed.
    static void FreeNodeMemory();

    CktXmlContext* m_pContext = nullptr;
};

// The hooks an element heard, as "label.Hook(argument)".
extern std::vector<std::string> g_hookLog;
// While set, recording elements only count their hooks here instead (a walk along a long chain
// then makes no text per hook).
extern bool g_countHooksOnly;
extern size_t g_hooksCounted;
// The marker argument of the last OnAfterAddNode of a model element.
extern CktXmlMarker* g_lastAddMarker;

// A mixed-content element that records its hooks.
class CktTestRecordingElement : public CktXmlElement {
    DECLARE_XML_SCHEMA_CLASS(CktTestRecordingElement, CktXmlElement, CktXmlSchemaTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktTestRecordingElement)
protected:
    void Log(const char* hook, const CktXmlSimpleNode* argument = nullptr) const;
    void OnBeforeInitialize() override;
    void OnAfterInitialize() override;
    void OnBeforeCreate() override;
    void OnAfterCreate() override;
    void OnBeforeDelete() override;
    void OnBeforeFree() override;
    void OnAfterResurrect() override;
    void OnBeforeCloneTo() override;
    void OnAfterCloneTo(CktXmlSimpleNode* clone) override;
    void OnBeforeCloneFrom(CktXmlSimpleNode* source) override;
    void OnAfterCloneFrom(CktXmlSimpleNode* source) override;
    void OnBeforeDetachedFromParent(CktXmlElement* parent) override;
    void OnAfterDetachedFromParent(CktXmlElement* parent) override;
    void OnBeforeAttachedToParent(CktXmlElement* parent) override;
    void OnAfterAttachedToParent(CktXmlElement* parent) override;
    void OnBeforeDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnAfterDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnBeforeAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnBeforeAddNode(CktXmlNode* node, CktXmlMarker* marker) override;
    void OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker) override;
    void OnBeforeRemoveNode(CktXmlNode* node) override;
    void OnAfterRemoveNode(CktXmlNode* node) override;
    void OnBeforeAddAttribute(CktXmlAttribute* attribute) override;
    void OnAfterAddAttribute(CktXmlAttribute* attribute) override;
    void OnBeforeRemoveAttribute(CktXmlAttribute* attribute) override;
    void OnAfterRemoveAttribute(CktXmlAttribute* attribute) override;
};

// A content model: template markers and attribute declarations.
struct TestModel {
    CktXmlNodeList markers;
    CktXmlAttributeMarkerMap attributes;
    CktXmlAttributeNameMap attributeNames;
    // A model given back after the last test.
    static TestModel* Make();
    // Appends a particle; maxOccurs 255 is unbounded.
    void AddParticle(const CktXmlName& name, uint8_t minOccurs = 0, uint8_t maxOccurs = 255,
                     const CktXmlSchemaTypeMap* typeMap = nullptr);
    void AddAttribute(const CktXmlName& name, bool required, const CString& defaultText = CString(),
                      const CktXmlSchemaTypeMap* typeMap = nullptr);
};

// Element-only elements whose types keep a content model of markers:
// (A, B, C) with attributes "a" (required, default "1"), "b" (required), "c" (optional, default "x");
// (A, B, A); (A min 2, B); and (P0, P1, ..., P129), wider than a head run can be kept for.
#define TLXML_DECLARE_MODEL_ELEMENT(ClassName)                                  \
    class ClassName : public CktXmlElement {                                    \
        DECLARE_XML_SCHEMA_CLASS(ClassName, CktXmlElement, CktXmlSchemaTypeMap) \
        DECLARE_XML_ELEMENT_FACTORY(ClassName)                                  \
    public:                                                                     \
        static TestModel& Model();                                              \
        bool HasMarkers() const override { return true; }                       \
        bool HasAttributeMarkers() const override { return true; }              \
        bool CreatesRequiredNodes() const override { return true; }             \
        const CktXmlNodeList* GetMarkers() const override { return &Model().markers; } \
        const CktXmlAttributeMarkerMap* GetAttributeMarkers() const override { return &Model().attributes; } \
        const CktXmlAttributeNameMap* GetAttributeNames() const override { return &Model().attributeNames; } \
                                                                                \
    protected:                                                                  \
        void OnAfterAddNode(CktXmlNode*, CktXmlMarker* marker) override { g_lastAddMarker = marker; } \
    };

TLXML_DECLARE_MODEL_ELEMENT(CktTestAbcElement)
TLXML_DECLARE_MODEL_ELEMENT(CktTestAbaElement)
TLXML_DECLARE_MODEL_ELEMENT(CktTestTwoAElement)
TLXML_DECLARE_MODEL_ELEMENT(CktTestWideElement)

// A plain pooled element class of mixed content, without hooks.
class CktTestPooledElement : public CktXmlElement {
    DECLARE_XML_SCHEMA_CLASS(CktTestPooledElement, CktXmlElement, CktXmlSchemaTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktTestPooledElement)
};

}  // namespace TlXmlTest
