// The class pattern of the XML layer for the test classes of the data-model tests.
#pragma once

#include "CObject.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "DataModelTestSupport.h"
#include "TlXmlClassStatics.h"

#include <CoreFoundation/CFString.h>

// A test class in the test namespace, its run-time class registered under recordName: the name of
// the class it stands for when it is a stand-in for a class of the model made elsewhere.
#define TLDM_IMPLEMENT_STAND_IN_CLASS(ClassName, BaseClassName, recordName, typeName)                          \
    CObject* ClassName::CreateObject() { return new ClassName; }                                            \
    const CRuntimeClass ClassName::class##ClassName = {__CFStringMakeConstantString(recordName),            \
                                                       static_cast<int32_t>(sizeof(ClassName)),             \
                                                       &BaseClassName::class##BaseClassName,                \
                                                       &ClassName::CreateObject};                           \
    static const bool s_registered##ClassName = (CRuntimeClass::RegisterClass(&ClassName::class##ClassName), true); \
    const CktXmlName ClassName::xmlTypeName##ClassName{CString(TlDataModelTest::TestNamespaceUri), CString(typeName)}; \
    CktXmlSchemaComplexTypeMap ClassName::xmlSchemaTypeMap##ClassName(ClassName::xmlTypeName##ClassName,     \
                                                                      &ClassName::class##ClassName,         \
                                                                      XmlElementNodeTypeToRegister);        \
    const CktXmlSchemaTypeMap* ClassName::GetThisSchemaTypeMap() { return &xmlSchemaTypeMap##ClassName; }   \
    const CktXmlName& ClassName::GetXmlTypeName() const { return xmlTypeName##ClassName; }                  \
    const CktXmlSchemaTypeMap* ClassName::GetSchemaTypeMap() const { return &xmlSchemaTypeMap##ClassName; } \
    IMPLEMENT_XML_ELEMENT_FACTORY(ClassName)
