/*
 * Defines the destructor of TlDataOffer, with the default behaviour.
 */
#include "AppKit/TlDataOffer.h"

TlDataOffer::~TlDataOffer() = default;
