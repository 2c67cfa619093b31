/*
 * Defaults the virtual destructor; the controller pointer held is not deleted.
 */
#include "CktMapViewCalloutLineRenderer.h"

CktMapViewCalloutLineRenderer::~CktMapViewCalloutLineRenderer() = default;
