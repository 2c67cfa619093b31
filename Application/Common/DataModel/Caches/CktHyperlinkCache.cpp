/*
 * Gives the link record its runtime class; construction leaves the fields at their defaults.
 */
#include "CktHyperlinkCache.h"

IMPLEMENT_RUNTIME_CLASS(CktHyperlinkCache, CktObjectCache)

CktHyperlinkCache::CktHyperlinkCache() = default;

CktHyperlinkCache::~CktHyperlinkCache() = default;
