// A map-view header that a utility must not see.
#pragma once
