// ThoughtLoom: the desktop program.
#include "OktApplicationDelegate.h"

int main(int argc, char** argv)
{
    OktApplicationDelegate delegate;
    return delegate.Run(argc, argv);
}
