/*
 * Stores the handler and gives the URL and string reads empty bodies; reading a file is left to a
 * derived class.
 */
#include "CktXmlSimpleReader.h"

CktXmlSimpleReader::CktXmlSimpleReader(CktXmlSimpleContentHandler* handler) : m_pContentHandler(handler) {}

CktXmlSimpleReader::~CktXmlSimpleReader() = default;

void CktXmlSimpleReader::ReadFromUrl(const CString&, bool) {}

void CktXmlSimpleReader::ReadFromXmlString(const CString&, bool) {}
