// The zoom factor of a map view, by which sizes that keep their size on screen are divided.
#pragma once

class CktView;

namespace CktMapViewZoom {
// The view's zoom factor; 1.0 without a view or a stored zoom, or for a zoom that is not
// positive.
float GetZoomFactor(CktView* view);
}
