#include <Carbon/Files.h>
