// Reaches the stand-in of XercesDefs.hpp, which stops the build.
#include <xercesc/util/XercesDefs.hpp>
