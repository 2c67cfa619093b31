// A header of the map view's own folder, which comes after its states.
#pragma once
