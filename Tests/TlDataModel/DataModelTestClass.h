// The class pattern of the XML layer for the test classes of the data-model tests.
#pragma once

#include "CObject.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "DataModelTestSupport.h"
#include "TlXmlClassStatics.h"

// A test class in the test namespace, its run-time class registered under recordName: the name of
// the class it stands for when it is a stand-in for a class of the model made elsewhere.
#define TLDM_IMPLEMENT_STAND_IN_CLASS(ClassName, recordName, typeName)                                  \
    IMPLEMENT_XML_SCHEMA_CLASS_NAMED(ClassName, recordName, CktXmlSchemaComplexTypeMap,                     \
                                     XmlElementNodeTypeToRegister, TlDataModelTest::TestNamespaceUri, typeName) \
    IMPLEMENT_XML_ELEMENT_FACTORY(ClassName)
