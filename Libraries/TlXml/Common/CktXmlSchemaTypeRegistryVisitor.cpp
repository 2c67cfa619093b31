/*
 * Empty default operations, so a visitor overrides just the kinds of type map it handles and
 * passes over the rest.
 */
#include "CktXmlSchemaTypeRegistryVisitor.h"

CktXmlSchemaTypeRegistryVisitor::~CktXmlSchemaTypeRegistryVisitor() = default;

void CktXmlSchemaTypeRegistryVisitor::VisitGenericTypeMap(const CktXmlSchemaTypeMap&) {}

void CktXmlSchemaTypeRegistryVisitor::VisitComplexTypeMap(const CktXmlSchemaComplexTypeMap&) {}

void CktXmlSchemaTypeRegistryVisitor::VisitSimpleTypeMap(const CktXmlSchemaSimpleTypeMap&) {}
