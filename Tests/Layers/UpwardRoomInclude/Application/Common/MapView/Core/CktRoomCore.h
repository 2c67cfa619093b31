// A header of the map view's core, which its states may see.
#pragma once
