/*
 * Anchors the virtual destructor through which schemas are deleted polymorphically.
 */
#include "CktXmlSchema.h"

CktXmlSchema::~CktXmlSchema() = default;
